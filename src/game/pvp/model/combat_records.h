// The player's past attacks and defences, and the one that is being replayed.
#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "battle/battle_type.h"
#include "data.pb.h"
#include "game/pvp/model/combat_unit_item_data.h"

struct CombatRecordItemData {
  static Ref<CombatRecordItemData> ConvertFightHistoryItemToCombatRecordItem(const data::FightHistoryItem& item);

  /// Whether the player was the attacker.
  bool IsAttacker() const { return isAttacker; }
  const data::PlayerData& OtherPlayer() const { return isAttacker ? serverData.defender() : serverData.attacker(); }
  int OwnTrophyChange() const;
  /// Whether the player won the battle: an attack that the record says was won, or a defence that it says held, even
  /// when no trophy moved; a record that says nothing of its result is won when it gained the player trophies.
  bool OwnSideWon() const;
  /// Only then does the simulation take the same course again.
  bool HasCurrentVersion() const;

  data::FightHistoryItem serverData;
  CombatCards battleLineup;  ///< What the attacker deployed; the reinforcement comes last.
  bool isAttacker = false;
};

namespace BattleModel {

using CombatRecords = std::vector<Ref<CombatRecordItemData>>;

extern Event<> Event_OnCombatRecordRefresh;

void RequestServer_GetAllCombatRecord();
/// In the server's order.
const CombatRecords& CombatRecord();
/// Gives the attacks, or the defences, newest first.
const CombatRecords& RefreshCurrentCombatRecord(bool attacker);
/// Empty when there is none.
Ref<CombatRecordItemData> GetTheMostRecentDefensiveRecord();

/// The ids of the defences that the player has seen.
const std::vector<std::string>& WatchedCombatRecord();
bool IsNewDefence(const CombatRecordItemData& record);
bool HaveNewDefensiveCombatRecord();
void WatchDefensiveCombatRrcord();

/// The record that is being replayed.
Ref<CombatRecordItemData> CurrentReplyData();
void ReplyCombatRecord(const data::FightHistoryItem& item);
/// Lays out the record's map and enters the fight scene, as `Replay` or `FencingReply`.
void EnterTheReplay(BattleType type, const data::FightHistoryItem& item);

void ClearHistory();

}  // namespace BattleModel
