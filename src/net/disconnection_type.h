// Why a connection was lost. The game manager chooses by it how to reconnect.
#pragma once

#include <string_view>

enum class DisconnectionType {
  EmergencyStart = -16,
  NetworkConnectionChanged_Expection = -15,  ///< The network changed during a launch.
  GameServerDisconnected = -14,              ///< The chat connection follows the game connection down.
  ChatServerTimeout = -13,
  NetworkConnectionChanged = -12,
  Test_NextStepAutoDisconnected = -11,
  Test_NextStepManualDisconnected = -10,
  Test_MaulDisconnectNoRollback = -9,
  Test_MaulDisconnectRollback = -8,
  Test_AutoDisconnect = -7,
  Logout = -6,
  HeartbeatStopped = -5,
  ServerReplyError = -4,
  AutoReconnectTimeout = -3,
  CutBackStageTimeout = -2,  ///< Too long in the background.
  SocketException = -1,      ///< Any close that the socket makes by itself.
  None = 0,
};

/// The value's name.
std::string_view ToString(DisconnectionType type);
std::string_view GetDescription(DisconnectionType type);
bool IsDisconnectionTypeName(std::string_view text);
