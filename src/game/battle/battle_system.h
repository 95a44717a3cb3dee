// Runs the battle that is being fought or watched: opens it over the fight map, drives the simulation, and settles it.
#pragma once

#include <array>
#include <cstdint>

#include "battle/battle_type.h"
#include "data.pb.h"

class BattleUICtrl;
class LogicBattleSystem;
struct LogicBattleSystemData;

enum class BattleProgress {
  None,
  Reconnoiter,  ///< The player looks at the map; the simulation does not step.
  Battle,
  Settlement,  ///< The result is on its way to the server.
  Completed,
};

namespace BattleSystem {

/// The seconds after which a battle between players begins by itself.
inline constexpr float Time_Reconnoiter = 30;
inline constexpr std::array<float, 3> BattleTimeScale{1, 2, 4};

BattleType CurrentType();
BattleProgress CurrentProgress();
/// From the opening of a battle up to its settlement.
bool IsUndecided();
/// An entry of `BattleTimeScale`.
float CurrentTimeScale();
/// Speeds up the simulation and all animation alike.
void SetBattleTimeIndex(int index);
/// Real time since the battle was opened, or since a visit became a friendly match.
std::int64_t ReconnoiterElapsedMs();
/// An unfinished attack is being run again, up to its last recorded item.
bool Recovering();

/// Only while there is a battle.
BattleUICtrl& Hud();
LogicBattleSystem& Logic();
/// Whether the attacker has committed anything.
bool Calculating();
std::int64_t BattleTimerMS();
const LogicBattleSystemData& BattleData();

/// The finger is deploying troops, so it does not pan the map.
inline bool longPress = false;
inline bool dragging = false;

using RecordedItems = google::protobuf::RepeatedPtrField<data::PVPItem>;
/// Either is called before the fight scene is entered.
void PrepareReplyData(const RecordedItems& items);
void PrepareRecoveringData(const RecordedItems& items);

/// When the fight map is ready.
void PrepareBattleScene(BattleType type);
/// Turns a map that was only looked at into a battle.
void ScoutingIsOver(BattleType type);
/// At the first deployment, or after a replay's opening. Later calls do nothing.
void StartBattle();
/// The next speed, and the first after the last.
void ModifyBattleTimescale();
/// The attacker gives up.
void EndTheBattle();
/// Shows the result, unless the base camp is still collapsing.
void CompleteSettlement();
/// Forgets the battle. The units' views go with the map.
void ClearBattleSystem();

}  // namespace BattleSystem
