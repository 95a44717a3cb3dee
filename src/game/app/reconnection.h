// What follows a loss of the game connection: a silent or a manual reconnection, a logout or a data repair.
// Each of them runs the launch sequence again.
#pragma once

#include "platform/device.h"

namespace GameMgr {

/// The analytics event for an exception or a lost connection.
inline constexpr int kClientFaultEvent = 10301;

/// Seconds that a silent attempt may take, and attempts in a row.
inline constexpr int AutoReconnectTime = 15;
inline constexpr int AutoReconnectCount = 3;

/// Cleared to let the next manual reconnection start without asking the player.
inline bool shouldShowDisconnectUI = true;
/// The network over which the game connection was made.
inline NetworkReachability previousNetworkReachability = NetworkReachability::NotReachable;

void InitializeGameClient();
/// Once a frame: limits a silent attempt, and notices a change of network.
void UpdateGameClient();

/// Starts the next silent attempt, or gives up and reconnects manually.
void OnGameClientAutoReconnect();
void OnGameClientAutoReconnectCompleted();
void ResetAutoReconnectCount();

/// Stops the game and asks the player. With `rollback`, the changes that the server has not confirmed are dropped.
void OnGameClientManualDisconnent(bool rollback);
void OnGameClientManualReconnect();

/// To log out, close the game connection with `DisconnectionType::Logout`; this follows.
void LogoutAccount();

/// Deletes all that the device keeps but the account itself, and then repairs.
void ClearAllLocalCache();
/// Loads everything from the server again.
void RepairData();

}  // namespace GameMgr
