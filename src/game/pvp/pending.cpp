/*
 * Supplies definitions without effect for functions of the battle model, the attack report and the
 * mail window: the void ones do nothing, the predicates answer false, and the two that give a
 * record return a default Ref.
 */
#include "base/pending.h"
#include "game/pvp/battle_info_and_mail_ui_ctrl.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/be_attacked_show_model.h"

PENDING void BattleModel::PlayerBeAttacking(const network::PushFightingResponse& push) {}
PENDING void BattleModel::PlayerBeAttacked(const network::PushFoughtResponse& push) {}
PENDING void BattleModel::RequestServer_GetAllCombatRecord() {}

PENDING bool BattleModel::CheckUncompletedCombat() { return {}; }

PENDING void BeAttackedShowModel::CheckNoviceBenfit() {}

PENDING bool BattleModel::BeAttacking() { return {}; }

PENDING void BattleModel::RefreshCombatProcess() {}
PENDING Ref<CombatRecordItemData> BattleModel::CurrentReplyData() { return {}; }
PENDING bool CombatRecordItemData::IsAttacker() const { return false; }

PENDING void BattleInfoAndMailUICtrl::OnShow(BattleInfoAndMailEnum) {}
PENDING const network::PushFightingResponse& BattleModel::BeAttackingData() {
  // Protobuf's shared default message lives as long as the program, so the reference stays valid;
  // a local message would dangle.
  return network::PushFightingResponse::default_instance();
}

PENDING Ref<CombatRecordItemData> BattleModel::GetTheMostRecentDefensiveRecord() { return {}; }
PENDING void BattleModel::UpdateFreeMatchData() {}
