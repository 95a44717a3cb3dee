/*
 * Puts the attacker's units into the simulation from three sources: a tap or press at once, a
 * dragged card over time, and a recording at its recorded times. The latter two wait in queues
 * sorted by time, from which each step takes what is due at exactly its own time. All three end in
 * GoIntoBattleOneCreature, which deploys the unit, shows and sounds it, and reports it. Recovering
 * an unfinished attack uses the recording's queue too, and ends when that queue runs empty.
 */
#include "game/battle/presentation/deployment.h"

#include <deque>

#include "base/debug.h"
#include "base/random.h"
#include "battle/attack_army.h"
#include "battle/defence_field.h"
#include "battle/headless_battle.h"
#include "battle/logic_battle_system.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/battle/battle_system.h"
#include "game/battle/presentation/fighting_system.h"
#include "game/battle/presentation/markers.h"
#include "game/battle/presentation/reports.h"
#include "game/battle/presentation/unit_views.h"
#include "game/defence/defence_terrain.h"
#include "game/hud/tips.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/hud/battle_ui_ctrl.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "l10n/l10_mgr.h"
#include "tables/table_data_mgr.h"

namespace BattleSystem {
namespace {

constexpr TextId kCardEmptyText{213000030};
constexpr TextId kForbiddenCellText{213000031};
constexpr TextId kNoCardText{213000061};
constexpr TextId kAllDispatchedText{213000068};

constexpr int kDeployedEvent = 13601;
constexpr int kAllDispatchedGuideTask = 4;

/// A timed event of the attacker.
struct Action : BattleReplayData {
  bool IsDeployment() const { return eventType == data::PVPJoinBattle || eventType == data::PVPReinforceBattle; }

  int index = 0;  ///< Of the card.
  int armyIndex = 0;
};

// Kept in the order of the recording, which therefore has to be by time, since TakeDue looks just
// at the front.
std::deque<Action> replayDatas;         ///< Recorded.
std::deque<Action> attackerLineupData;  ///< The waiting units of dragged cards, by time.
bool recovering = false;

// Returns false in every case, so that a check can show its reason and fail in one expression.
bool Refuse(TextId reason) {
  AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(reason));
  return false;
}

/// By the game's own chance: the reports carry what was drawn. The server allows for as much as this.
Vec2 Scatter(Vec2 center) {
  const int degrees = Random::Range(0, 360);
  const int thousandths = Random::Range(0, TruncToInt(DeploymentRule::kScatterRadius * 1000));
  // The distance is drawn in whole thousandths: 250 at 90 degrees puts the unit 0.25 from the
  // center along y.
  return AsReported(center + BattleSpace::Polar(degrees, thousandths * 0.001));
}

void GoIntoBattleOneCreature(const Action& action) {
  if (!IsReplay(CurrentType())) GameAnalysisMgr::GameAnalysisMethod(kDeployedEvent, action.spawnId);
  // The action holds a position of the simulation, while the feedback is drawn on the map.
  ShowFeedback(BattleSpace::ConvertCalculatePositionToActualPosition(action.spawnPos));
  const bool reinforcement = action.eventType == data::PVPReinforceBattle;
  const Ref<LogicMapObject> unit = DeployUnit(Logic(), action.spawnId, reinforcement, action.spawnPos);
  FightingSystem::PlayLineupSoundEffect(action.spawnId);
  // The report is built from the unit that the simulation returned, so it has to follow the
  // deployment.
  ReportDeployment(action.eventType, ConvertLogicMapObjectToPVPObjectData(*unit, action.armyIndex, action.index));
}

void Deploy(const Ref<CombatUnitItemData>& card, Vec2 point, bool allInBattle) {
  // Comes first because the times below are counted on the battle's timer. From the second unit on
  // it does nothing.
  StartBattle();
  const auto& army = BattleModel::CurrentCombatArmy();
  Action action;
  action.eventType = card->unitType == CombatUnitType::Creature ? data::PVPJoinBattle : data::PVPReinforceBattle;
  action.spawnId = card->monsterId;
  // The card's place in the army goes into the report, and a recovery later finds the card by it.
  action.index = static_cast<int>(std::ranges::find(army, card) - army.begin());
  action.armyIndex = BattleModel::CurrentCombatArmyIndex();

  const Vec2 center = BattleSpace::ConvertActualPositionToCalculatePosition(point);
  if (allInBattle) {
    for (int i = 0; i < card->remainCount; ++i) {
      // Three units left at time T come at T, T plus one interval and T plus two. These times have
      // to fall exactly on steps, or TakeDue would not release them.
      action.timer = BattleTimerMS() + i * BattleTime::kLineupInterval;
      // Drawn anew for each unit, so the units of one card do not all land on the same spot.
      action.spawnPos = Scatter(center);
      // Keeps the queue sorted when a second card is dragged while the first is still arriving.
      // Behind equal times, the unit dragged earlier goes first.
      attackerLineupData.insert(std::ranges::upper_bound(attackerLineupData, action.timer, {}, &Action::timer), action);
    }
  } else {
    action.spawnPos = Scatter(center);
    GoIntoBattleOneCreature(action);
  }
  // Follows the loop, whose bound is the card's remaining count.
  BattleModel::LineupOneMonster_Process(allInBattle);
}

/// Nothing for a deployment that cannot be carried out.
std::optional<Action> CoverPVPItemToBattleReplyData(const data::PVPItem& item) {
  Action action;
  action.timer = item.time();
  action.eventType = item.event();
  // Other events need no more than time and type. They are queued as well, so a recovery runs up
  // to the last item even if that is not a deployment.
  if (!action.IsDeployment()) return action;

  const std::optional<Deployment> deployment = DeploymentOf(item);
  if (!deployment) return std::nullopt;
  action.spawnId = deployment->monsterId;
  action.spawnPos = deployment->position;
  action.index = deployment->card;
  action.armyIndex = static_cast<int>(item.process().battlearrayindex());
  return action;
}

void Redeploy(const Action& action) {
  // A recovery addresses the army by this index, so it must be in range. A replay goes by monster
  // id and does not need the check.
  if (recovering && (action.index < 0 || action.index >= std::ssize(BattleModel::CurrentCombatArmy()))) {
    // No unit is deployed here and so no report is made; this call takes its place.
    SkipReport();
    return Debug::LogError(Format("A recorded deployment names the card {0}, which the army lacks", action.index));
  }
  GoIntoBattleOneCreature(action);
  // Both ways update the cards after the unit is in the battle; the HUD is refreshed after that,
  // to show the new state.
  if (recovering) {
    BattleModel::LineupOneMonster_Recovering(action.index);
  } else {
    BattleModel::LineupOneMonster_Replay(action.spawnId, action.eventType == data::PVPReinforceBattle);
  }
  Hud().OnMonsterLineup();
  if (BattleModel::AllCombatUnitHaveBeenDispatched()) MapMgr::HideBattleIgnoreGrid();
}

/// Only from the front, and only at exactly its time.
std::optional<Action> TakeDue(std::deque<Action>& actions, std::int64_t battleMs) {
  // An entry whose time has been passed would stay at the front and hold back those behind it, so
  // each step has to ask with its own time.
  if (actions.empty() || actions.front().timer != battleMs) return std::nullopt;
  const Action due = actions.front();
  actions.pop_front();
  return due;
}

}  // namespace

// The first reason that applies is the one shown: an exhausted army comes before a missing card, a
// forbidden cell before an empty card.
bool CheckCanGoIntoBattleCombatUnit(const CombatUnitItemData* card, Vec2 point) {
  if (BattleModel::AllCombatUnitHaveBeenDispatched()) return Refuse(kAllDispatchedText);
  if (!card || !card->selected) return Refuse(kNoCardText);
  if (!DeploymentRule::AllowsPoint(Field(), point)) {
    MapMgr::PlayBattleIgnoreGridAnimation();
    return Refuse(kForbiddenCellText);
  }
  // The refusal is evaluated just when the card has nothing left, so a success shows no tip.
  return card->remainCount > 0 || Refuse(kCardEmptyText);
}

void GoIntoBattleCombatUnit(Vec2 point, bool allInBattle) {
  const Ref<CombatUnitItemData> card = BattleModel::CurrentCombatUnit();
  // Checked here even if the gesture did so before: an earlier point of the same frame may have
  // used up the card.
  if (CheckCanGoIntoBattleCombatUnit(card.Get(), point)) Deploy(card, point, allInBattle);
  // The HUD is told after a refusal as well.
  Hud().OnMonsterLineup();

  if (!BattleModel::AllCombatUnitHaveBeenDispatched()) return;
  if (CurrentType() == BattleType::PVE) NoviceGuideMgr::TryCompleteTask(kAllDispatchedGuideTask, 0);
  AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kAllDispatchedText));
  MapMgr::HideBattleIgnoreGrid();
}

void PrepareReplyData(const RecordedItems& items) {
  for (const data::PVPItem& item : items) {
    if (const std::optional<Action> action = CoverPVPItemToBattleReplyData(item)) {
      // A recorded item that cannot be converted is logged and left out, and the rest still run.
      replayDatas.push_back(*action);
    } else {
      Debug::LogError(Format("The recorded deployment {0} has an unknown monster or a bad position", item.flow()));
    }
  }
}

void PrepareRecoveringData(const RecordedItems& items) {
  // With no items at all, the first HandleReplayData already ends the recovery.
  recovering = true;
  PrepareReplyData(items);
}

bool Recovering() { return recovering; }

void HandleReplayData(std::int64_t battleMs) {
  // Recorded deaths are passed over: the simulation brings them about by itself.
  while (const std::optional<Action> action = TakeDue(replayDatas, battleMs)) {
    if (action->IsDeployment()) Redeploy(*action);
    if (action->eventType == data::PVPUserQuit) EndTheBattle();
  }
  // In a plain replay, or while recorded items remain, the step ends here.
  if (!recovering || !replayDatas.empty()) return;
  // Cleared before the HUD is told, and from then on the finger may deploy again.
  recovering = false;
  Hud().OnRecoveringFinish();
  // Index 0 is the speed 1, so the player takes over at normal pace.
  SetBattleTimeIndex(0);
}

void HandleAttackerCreatureData(std::int64_t battleMs) {
  while (const std::optional<Action> action = TakeDue(attackerLineupData, battleMs)) GoIntoBattleOneCreature(*action);
}

// Both parts are needed: a dragged card's units can already count as dispatched while they still
// wait in the queue.
bool HasUnitsToDeploy() { return !attackerLineupData.empty() || !BattleModel::AllCombatUnitHaveBeenDispatched(); }

// Leftover entries would otherwise come due in the next battle, whose timer may reach the same
// times.
void ClearDeployments() {
  recovering = false;
  replayDatas.clear();
  attackerLineupData.clear();
}

}  // namespace BattleSystem
