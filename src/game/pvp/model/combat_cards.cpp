/*
 * Deals out the cards of a battle and tracks their spending. A refresh builds them in a fixed
 * order: the armies, the reinforcement, the army index that depends on both, and last the list on
 * offer. Lists share their cards, so a unit spent through the selection also counts in its army.
 * Deployments arrive by three routes: the player's own spend the selected card, resumed ones go by
 * position, and replayed ones draw on the replay record's cards instead. The check for a battle
 * with nothing left follows the same split.
 */
#include "game/pvp/model/combat_cards.h"

#include <algorithm>

#include "game/battle/battle_system.h"
#include "game/chapters/chapter_model.h"
#include "game/guild/guild_assistance.h"
#include "game/map/model/fighting_scene_model.h"
#include "game/pvp/battle_model.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "tables/table_data_mgr.h"

namespace BattleModel {
namespace {

using Card = Ref<CombatUnitItemData>;

// What the tutorial may be waiting for.
constexpr int kDeployTask = 2;
constexpr int kDeployAllTask = 3;

std::array<CombatCards, kArmyCount> combatUnitDic;
CombatCards currentCombatArmy;
Card currentCombatUnit;
Card reinforceData;
int currentCombatArmyIndex = 0;

Card MakeCard(int monsterId, CombatUnitType type) {
  const Card card = MakeRef<CombatUnitItemData>();
  card->Initialize(monsterId, type);
  return card;
}

CombatCards MakeCreatureCards(const std::vector<int>& monsterIds) {
  CombatCards cards;
  for (const int id : monsterIds) cards.push_back(MakeCard(id, CombatUnitType::Creature));
  return cards;
}

// An empty list counts as spent too.
bool AreSpent(const CombatCards& cards) { return std::ranges::none_of(cards, &CombatUnitItemData::HasUnits); }

int FamilyOf(const Card& card) { return TableDataMgr::GetSingleMapObjectTableData(card->monsterId)->objectType; }

/// A resumed attack is fought with the armies of its match, which the server fights again, whatever the player has
/// merged away or edited since; another with the armies as they stand.
void RefreshCombatUnit() {
  currentCombatUnit = nullptr;
  combatUnitDic = {};
  if (const auto& resumed = UncompletedCombat(); resumed && BattleSystem::Recovering()) {
    const auto& armies = resumed->attackerbattlearray().list();
    // Armies that the match lacks get no cards; any past the limit are ignored.
    for (int i = 0; i < std::min(armies.size(), kArmyCount); ++i) {
      std::vector<int> ids;
      for (const data::SingleMonster& monster : armies[i].monsterlist())
        ids.push_back(static_cast<int>(monster.monsterid()));
      combatUnitDic[i] = MakeCreatureCards(ids);
    }
    return;
  }
  for (const auto& army : ClientBattleArmy()) combatUnitDic[army->index] = MakeCreatureCards(army->armyUnitList);
}

/// The battles that take a reinforcement give their own card; the others, as a look at a map, keep the one that the
/// battle before gave.
void RefreshReinforce(BattleType type) {
  // An id of 0 or less clears the card left by the battle before.
  const auto offer = [](int id) { reinforceData = id > 0 ? MakeCard(id, CombatUnitType::Reinforce) : nullptr; };
  switch (type) {
    case BattleType::Match:
    case BattleType::Revenge:
    case BattleType::Fencing:
      return offer(CurrentMatchData().attackerReinforce);
    case BattleType::PVE:
    case BattleType::Debug:
      return offer(GuildModel::BeAidedMonsterId());
    default:
      return;
  }
}

/// With nothing to deploy, falls back on the last army that has cards.
void RefreshCurrentCombatArmyIndex() {
  if (reinforceData || !CombatUnitsOf(currentCombatArmyIndex).empty()) return;
  for (int i = 0; i < kArmyCount; ++i) {
    // There is no break, so the last one wins: with cards in armies 0 and 2 the index becomes 2.
    // With none it stays.
    if (!combatUnitDic[i].empty()) currentCombatArmyIndex = i;
  }
}

/// The army that a fight level prescribes, if it does.
std::vector<int> PresetArmy() {
  if (FightingSceneModel::Current().fightingType != BattleType::PVE) return {};
  const auto& ids =
      TableDataMgr::GetSingleFightLevelTableData(ChapterModel::CurPveChapterData()->chapterId)->battleArray;
  return {ids.begin(), ids.end()};
}

void RefreshCurrentCombatArmy() {
  // A prescribed army replaces the player's cards altogether, the reinforcement included.
  currentCombatArmy = MakeCreatureCards(PresetArmy());
  if (!currentCombatArmy.empty()) return;
  // Copies references, not cards, so returning to an army later finds its units as spent as they
  // were.
  currentCombatArmy = CombatUnitsOf(currentCombatArmyIndex);
  // Taking position 0 moves the army's first card to 1, and `LineupOneMonster_Recovering` counts
  // its positions in this list.
  if (reinforceData) currentCombatArmy.insert(currentCombatArmy.begin(), reinforceData);
}

void SelectNextOfFamily(int family) {
  // Takes the first match in army order and passes over the reinforcement, even one of the same
  // family.
  const auto next = std::ranges::find_if(currentCombatArmy, [family](const Card& card) {
    return card->unitType == CombatUnitType::Creature && card->HasUnits() && FamilyOf(card) == family;
  });
  if (next != currentCombatArmy.end()) ClickOneMonster(*next);
}

}  // namespace

const CombatCards& CurrentCombatArmy() { return currentCombatArmy; }
const CombatCards& CombatUnitsOf(int armyIndex) { return combatUnitDic.at(armyIndex); }
Card CurrentCombatUnit() { return currentCombatUnit; }
Card ReinforceData() { return reinforceData; }
int CurrentCombatArmyIndex() { return currentCombatArmyIndex; }
void SetCurrentCombatArmyIndex(int index) { currentCombatArmyIndex = std::clamp(index, 0, kArmyCount - 1); }

void RefreshCombatProcess() { RefreshCombatProcess(FightingSceneModel::Current().fightingType); }

void RefreshCombatProcess(BattleType type) {
  RefreshLineupUnit();
  RefreshCombatUnit();
  RefreshReinforce(type);
  RefreshCurrentCombatArmyIndex();
  RefreshCurrentCombatArmy();
}

// Drops only the selection; the cards, the reinforcement and the army index remain.
void ClearProcess() { currentCombatUnit = nullptr; }

void SelectedOneArmy(int index) {
  // The flag lives on the card, which outlasts the switch, so it has to be lowered before the
  // selection is dropped.
  if (currentCombatUnit) currentCombatUnit->selected = false;
  currentCombatUnit = nullptr;
  SetCurrentCombatArmyIndex(index);
  RefreshCurrentCombatArmy();
}

void ClickOneMonster(Card card) {
  if (card == currentCombatUnit) return;
  if (currentCombatUnit) currentCombatUnit->selected = false;
  card->selected = true;
  currentCombatUnit = std::move(card);
}

void LineupOneMonster_Process(bool allInBattle) {
  const Card card = currentCombatUnit;
  // Needs a selected card. Spending one unit of 3 leaves 2; all in battle leaves 0 at once.
  card->remainCount = allInBattle ? 0 : card->remainCount - 1;
  if (!card->HasUnits()) {
    card->selected = false;
    // Used up one by one, a card hands over to the next of its family; after all in battle, the
    // spent card remains `currentCombatUnit`, though no longer marked.
    if (!allInBattle) SelectNextOfFamily(FamilyOf(card));
  }
  if (BattleSystem::CurrentType() != BattleType::PVE) return;
  NoviceGuideMgr::TryCompleteTask(kDeployTask, currentCombatUnit->monsterId);
  if (!currentCombatUnit->HasUnits()) NoviceGuideMgr::TryCompleteTask(kDeployAllTask, currentCombatUnit->monsterId);
}

void LineupOneMonster_Replay(int monsterId, bool reinforce) {
  for (const Card& card : CurrentReplyData()->battleLineup) {
    // The reinforcement may have the same id as a creature, so the kind has to match as well.
    if (card->monsterId == monsterId && (card->unitType == CombatUnitType::Reinforce) == reinforce) --card->remainCount;
  }
}

void LineupOneMonster_Recovering(int index) {
  // The army may have lost monsters since the attack was cut off.
  if (index < 0 || index >= std::ssize(currentCombatArmy)) return;
  ClickOneMonster(currentCombatArmy[index]);
  --currentCombatUnit->remainCount;
}

bool AllCombatUnitHaveBeenDispatched() {
  const bool replaying = !BattleSystem::Recovering() && IsReplay(BattleSystem::CurrentType());
  return replaying ? AllReplayMonsterHasBeenDispatched() : AreSpent(currentCombatArmy);
}

bool AllReplayMonsterHasBeenDispatched() { return AreSpent(CurrentReplyData()->battleLineup); }

}  // namespace BattleModel
