/*
 * Keeps the attack armies in two versions, the one the server last gave or confirmed and the one
 * being edited. A refresh turns the owned monsters into cards and trims the stored armies to what
 * is owned. Editing then starts with `EditTheArmy` and a forced `RefreshCurrentLineupUnit`, since
 * the cards count what the chosen army leaves over. Each add or remove changes a card and the army
 * together. A save sends all armies, and only its reply updates the server's version.
 */
#include "game/pvp/model/armies.h"

#include <algorithm>
#include <map>

#include "framework/generic_pool.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/hud/tips.h"
#include "game/map/model/base_camp_model.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"

int ArmyItemData::Capacity() { return PlayerModel::GameData().CurrentLevelTableData()->battleField; }

bool ArmyItemData::IsEmpty() const { return armyUnitList.empty(); }

bool ArmyItemData::IsFull() const { return std::ssize(armyUnitList) >= Capacity(); }

namespace BattleModel {
namespace {

constexpr TextId kNoArmyText{213000062};

using LineupCard = Ref<LineupUnitItemData>;
using MonsterIds = std::vector<int>;

std::array<MonsterIds, kArmyCount> serverBattleArmy;
std::vector<Ref<ArmyItemData>> clientBattleArmy;
Ref<ArmyItemData> currentEditingArmy;

GenericPool<LineupUnitItemData> lineupUnitPool;
/// The same cards by family, highest id first, and by monster id.
std::map<int, std::vector<LineupCard>> lineupUnitDic_1;
std::map<int, LineupCard> lineupUnitDic_2;
std::vector<LineupCard> currentLineupUnit;

bool HasMonstersLeft(const LineupCard& card) { return card->remainCount > 0; }

void StoreServerArmies(const data::BattleArrayData& armies) {
  // Starts from empty armies, so one that the message leaves out does not keep its old monsters.
  serverBattleArmy = {};
  for (int i = 0; i < std::min(armies.list_size(), kArmyCount); ++i) {
    for (const auto& monster : armies.list(i).monsterlist()) serverBattleArmy[i].push_back(monster.monsterid());
  }
}

void RecycleCards() {
  // Walks only this map, since `lineupUnitDic_1` and `currentLineupUnit` hold the same cards, and
  // a second pass would hand them to the pool twice.
  for (const auto& [id, card] : lineupUnitDic_2) {
    card->Clear();
    lineupUnitPool.RecycleInstance(card);
  }
  lineupUnitDic_1.clear();
  lineupUnitDic_2.clear();
  currentLineupUnit.clear();
}

void MakeCards() {
  for (const auto& [id, monsters] : BaseCampModel::MonsterDatasCache()) {
    if (monsters.empty()) continue;
    const LineupCard card = lineupUnitPool.GetInstance();
    card->id = id;
    card->count = card->remainCount = static_cast<int>(monsters.size());
    lineupUnitDic_1[TableDataMgr::GetSingleMapObjectTableData(id)->objectType].push_back(card);
    lineupUnitDic_2[id] = card;
  }
  for (auto& [family, cards] : lineupUnitDic_1) std::ranges::sort(cards, std::greater{}, &LineupUnitItemData::id);
}

/// Each army is capped on its own, so two of them may use the same monsters.
MonsterIds KeepOwned(const MonsterIds& stored) {
  MonsterIds kept;
  for (const int id : stored) {
    const auto card = lineupUnitDic_2.find(id);
    // With two owned, a stored 7, 7, 7 becomes 7, 7; the order of the kept ids stays as it was.
    if (card != lineupUnitDic_2.end() && std::ranges::count(kept, id) < card->second->count) kept.push_back(id);
  }
  return kept;
}

}  // namespace

Event<> Event_OnLineupChanged;

const std::vector<Ref<ArmyItemData>>& ClientBattleArmy() { return clientBattleArmy; }
Ref<ArmyItemData> CurrentEditingArmy() { return currentEditingArmy; }
const std::vector<LineupCard>& CurrentLineupUnit() { return currentLineupUnit; }

void LoadLineupData(const network::GetLoginDataResponse& serverData) {
  StoreServerArmies(serverData.defensive().battlearray());
  clientBattleArmy.clear();
  for (int i = 0; i < kArmyCount; ++i) clientBattleArmy.push_back(MakeRef<ArmyItemData>(ArmyItemData{.index = i}));
}

void ClearLineup() {
  RecycleCards();
  currentEditingArmy = nullptr;
  clientBattleArmy.clear();
  serverBattleArmy = {};
}

void RefreshLineupUnit() {
  RecycleCards();
  MakeCards();
  // An army must be chosen again with `EditTheArmy` before anything that reads the edited one.
  currentEditingArmy = nullptr;
  for (const auto& army : clientBattleArmy) army->armyUnitList = KeepOwned(serverBattleArmy[army->index]);
}

void RefreshCurrentLineupUnit(bool force) {
  if (force) {
    // Counts afresh rather than adjusting: a card of 3 monsters with two in the army ends at 1.
    // The other armies do not lower it.
    for (const auto& [id, card] : lineupUnitDic_2) card->Reset();
    for (const int id : currentEditingArmy->armyUnitList) --lineupUnitDic_2.at(id)->remainCount;
  }
  currentLineupUnit.clear();
  for (const auto& [family, cards] : lineupUnitDic_1) {
    const auto highest = std::ranges::find_if(cards, HasMonstersLeft);
    if (highest != cards.end()) currentLineupUnit.push_back(*highest);
  }
  std::ranges::sort(currentLineupUnit, [](const auto& a, const auto& b) { return CompareCreature(a->id, b->id) > 0; });
}

int CompareCreature(int a, int b) {
  const auto first = TableDataMgr::GetSingleMonsterTableData(a);
  const auto second = TableDataMgr::GetSingleMonsterTableData(b);
  if (first->quality != second->quality) return first->quality - second->quality;
  if (first->grade != second->grade) return first->grade - second->grade;
  // The operands are swapped here, so the lower classification wins: 1 against 3 gives 2, which is
  // above 0.
  if (first->classification != second->classification) return second->classification - first->classification;
  return a - b;
}

void EditTheArmy(int index) { currentEditingArmy = clientBattleArmy.at(index); }

void AddOneUnitToTheArmy(LineupUnitItemData& card) {
  // The card must be one from `CurrentLineupUnit`, shared with the maps, so that the next refresh,
  // even unforced, sees the new count.
  --card.remainCount;
  currentEditingArmy->armyUnitList.push_back(card.id);
}

void RemoveOneUnitToTheArmy(int position) {
  MonsterIds& ids = currentEditingArmy->armyUnitList;
  // Looks the id up before the erase; for a position out of range `at` throws and nothing has
  // changed.
  ++lineupUnitDic_2.at(ids.at(position))->remainCount;
  ids.erase(ids.begin() + position);
}

LineupUpdate CheckTheLineupIsSame() {
  LineupUpdate update;
  for (const auto& army : clientBattleArmy) {
    // Order counts: 1, 2 differs from 2, 1. The loop runs on after a difference, so the request
    // holds every army.
    update.differs |= army->armyUnitList != serverBattleArmy[army->index];
    // Added even for an empty army, because `StoreServerArmies` tells armies apart by their
    // position.
    data::BattleArrayInfo& entry = *update.request.mutable_data()->add_list();
    for (const int id : army->armyUnitList) entry.add_monsterlist()->set_monsterid(id);
  }
  return update;
}

void ModifyTheLineup(const network::UpdateBattleArrayEvent& request) {
  StoreServerArmies(request.data());
  for (const auto& army : clientBattleArmy) army->armyUnitList = serverBattleArmy[army->index];
  Event_OnLineupChanged.Raise();
}

void SaveTheLineup(Action onSaved) {
  const LineupUpdate update = CheckTheLineupIsSame();
  if (!update.differs) {
    if (onSaved) onSaved();
    return;
  }
  // The reply handler keeps its own copy of the request, so what it stores is what was sent.
  GameMgr::GameNetMgr().Send(cmd::UpdateBattleArray, update.request, OnReply([request = update.request, onSaved] {
                               ModifyTheLineup(request);
                               if (onSaved) onSaved();
                             }));
}

bool CheckTheLineupIsEmpty() { return std::ranges::all_of(clientBattleArmy, &ArmyItemData::IsEmpty); }

bool CheckTheLineupHasFull() {
  RefreshLineupUnit();
  return std::ranges::any_of(clientBattleArmy, [](const auto& army) {
    // Changes the army being edited and leaves it at the one where the search stopped.
    EditTheArmy(army->index);
    RefreshCurrentLineupUnit(true);
    return army->IsFull() || currentLineupUnit.empty();
  });
}

void CheckCanCambat(std::function<void(bool)> callback) {
  // Trims the armies first, so an army of monsters no longer owned counts as empty.
  RefreshLineupUnit();
  if (!CheckTheLineupIsEmpty()) return SaveTheLineup([callback] { callback(true); });
  AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kNoArmyText));
  callback(false);
}

}  // namespace BattleModel
