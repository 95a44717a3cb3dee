// The player's armies, matches and combat records.
#pragma once

#include "base/ref.h"
#include "network.pb.h"

struct CombatRecordItemData {
  bool IsAttacker() const;

  data::FightHistoryItem serverData;
};

namespace BattleModel {
// Another player has begun, or ended, an attack on the defence map.
void PlayerBeAttacking(const network::PushFightingResponse& push);
void PlayerBeAttacked(const network::PushFoughtResponse& push);

void RequestServer_GetAllCombatRecord();

/// Shows the screen of an attack that was left unfinished, if there is one.
bool CheckUncompletedCombat();

/// Whether another player is attacking the defence map now.
bool BeAttacking();

void RefreshCombatProcess();
/// The record that is being replayed.
Ref<CombatRecordItemData> CurrentReplyData();
Ref<CombatRecordItemData> GetTheMostRecentDefensiveRecord();
const network::PushFightingResponse& BeAttackingData();

/// Refills the free matches.
void UpdateFreeMatchData();

}  // namespace BattleModel
