/*
 * Turns the server's fight history into records seen from the player's side, and holds the one
 * being replayed. A reply replaces the whole list, reloads the ids of the defences already seen
 * and then raises the refresh event. Views by side are copied from that list, and a defence is new
 * while its id is not among the seen ones. A replay converts its record before the scene is
 * entered, because the cards counted from the fight's steps are what the running replay spends.
 */
#include "game/pvp/model/combat_records.h"

#include <algorithm>

#include "framework/player_profile.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/map/model/fighting_scene_model.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"

namespace {

/// Counts one unit onto the card of its monster. All reinforcements share one card.
void CountUnit(CombatCards& cards, CombatUnitType type, int monsterId) {
  // Three joins of creature 7 give one card with both counts at 3; a new card goes to the end.
  auto card = std::ranges::find_if(cards, [&](const auto& other) {
    return other->unitType == type && (type == CombatUnitType::Reinforce || other->monsterId == monsterId);
  });
  if (card == cards.end()) {
    card =
        cards.insert(card, MakeRef<CombatUnitItemData>(CombatUnitItemData{.unitType = type, .monsterId = monsterId}));
  }
  (*card)->remainCount = ++(*card)->maxCount;
}

}  // namespace

Ref<CombatRecordItemData> CombatRecordItemData::ConvertFightHistoryItemToCombatRecordItem(
    const data::FightHistoryItem& item) {
  const auto record = MakeRef<CombatRecordItemData>();
  record->serverData = item;
  // `std::cmp_equal` compares by value even if one id is signed and the other is not.
  record->isAttacker = std::cmp_equal(item.attacker().userid(), PlayerModel::AccountData().userId);
  CombatCards& cards = record->battleLineup;
  // Only the two joining events count; other steps are passed over.
  for (const data::PVPItem& step : item.process()) {
    if (step.event() == data::PVPJoinBattle) CountUnit(cards, CombatUnitType::Creature, step.process().id());
    if (step.event() == data::PVPReinforceBattle) CountUnit(cards, CombatUnitType::Reinforce, step.process().id());
  }
  // The enum puts `Creature` before `Reinforce`; being stable, the sort keeps creatures in the
  // order they first joined.
  std::ranges::stable_sort(cards, {}, &CombatUnitItemData::unitType);
  return record;
}

int CombatRecordItemData::OwnTrophyChange() const {
  const data::PVPUpdateTrophy& change = serverData.updatetrophy();
  return isAttacker ? change.attackerupdatetrophy() : change.defenderupdatetrophy();
}

bool CombatRecordItemData::OwnSideWon() const {
  switch (serverData.result()) {
    case data::AttackResultTypeWin:
      return isAttacker;
    case data::AttackResultTypeFail:
    // A draw goes to the defender, so it is a loss for an attacking player.
    case data::AttackResultTypeDraw:
      return !isAttacker;
    default:
      return OwnTrophyChange() > 0;
  }
}

bool CombatRecordItemData::HasCurrentVersion() const {
  return serverData.version() == TableDataMgr::GetTableDataVersion();
}

namespace BattleModel {
namespace {

CombatRecords combatRecord;
CombatRecords currentCombatRecord;
std::vector<std::string> watchedCombatRecord;
Ref<CombatRecordItemData> currentReplyData;

void ReceiveRecords(const network::ExhibitFightHistoryResponse& reply) {
  combatRecord.clear();
  for (const auto& item : reply.history()) {
    combatRecord.push_back(CombatRecordItemData::ConvertFightHistoryItemToCombatRecordItem(item));
  }
  // Loaded before the event, so that listeners asking `IsNewDefence` see the list that belongs to
  // these records.
  watchedCombatRecord = PlayerProfile::LoadCombatRecord();
  Event_OnCombatRecordRefresh.Raise();
}

}  // namespace

Event<> Event_OnCombatRecordRefresh;

void RequestServer_GetAllCombatRecord() {
  GameMgr::GameNetMgr().Send(cmd::ExhibitFightHistory, OnReply<network::ExhibitFightHistoryResponse>(ReceiveRecords));
}

const CombatRecords& CombatRecord() { return combatRecord; }

const CombatRecords& RefreshCurrentCombatRecord(bool attacker) {
  // Refills one shared list, so a reference from an earlier call now shows this side.
  // `GetTheMostRecentDefensiveRecord` refills it as well.
  currentCombatRecord = combatRecord;
  std::erase_if(currentCombatRecord, [attacker](const auto& record) { return record->IsAttacker() != attacker; });
  // Records with equal times stay in the server's order.
  std::ranges::stable_sort(currentCombatRecord, std::greater{},
                           [](const auto& record) { return record->serverData.finishtimestamp(); });
  return currentCombatRecord;
}

Ref<CombatRecordItemData> GetTheMostRecentDefensiveRecord() {
  const CombatRecords& defences = RefreshCurrentCombatRecord(false);
  return defences.empty() ? nullptr : defences.front();
}

const std::vector<std::string>& WatchedCombatRecord() { return watchedCombatRecord; }

bool IsNewDefence(const CombatRecordItemData& record) {
  return !record.IsAttacker() && std::ranges::count(watchedCombatRecord, record.serverData.id()) == 0;
}

bool HaveNewDefensiveCombatRecord() {
  return std::ranges::any_of(combatRecord, [](const auto& record) { return IsNewDefence(*record); });
}

void WatchDefensiveCombatRrcord() {
  // Rebuilt from the present records, so ids that have left the history do not pile up.
  watchedCombatRecord.clear();
  for (const auto& record : combatRecord) {
    if (!record->IsAttacker()) watchedCombatRecord.push_back(record->serverData.id());
  }
  PlayerProfile::SaveCombatRecord(watchedCombatRecord);
}

Ref<CombatRecordItemData> CurrentReplyData() { return currentReplyData; }

void ReplyCombatRecord(const data::FightHistoryItem& item) {
  // Converted in full before the old record is let go, so `item` may come from the record being
  // replaced.
  currentReplyData = CombatRecordItemData::ConvertFightHistoryItemToCombatRecordItem(item);
}

void EnterTheReplay(BattleType type, const data::FightHistoryItem& item) {
  FightingSceneModel::LoadPvpData(type, &item.defender(), &item.defensivedata(), nullptr);
  BattleSystem::PrepareReplyData(item.process());
  ReplyCombatRecord(item);
  GameMgr::InPVPFightingScene();
}

void ClearHistory() {
  combatRecord.clear();
  currentCombatRecord.clear();
  watchedCombatRecord.clear();
  currentReplyData = nullptr;
}

}  // namespace BattleModel
