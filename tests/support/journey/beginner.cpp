/*
 * Reads the map's cells to choose a next step, then carries it out with the camera, taps and
 * drags. Move tries its steps in a fixed order and stops at the first that reports having acted;
 * the steps share a record of recent tries, so that a fruitless one does not block those after it.
 * The two deployment functions work on their own: they pick landing cells from the healthy ground
 * outside the guarded list and drag the army's cards there.
 */
#include "support/journey/beginner.h"

#include <numeric>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/defence/defence_terrain.h"
#include "game/hud/land/seallock_tip_component.h"
#include "game/map/land/seal_locks.h"
#include "game/map/loading/map_grid.h"
#include "game/map/loading/map_grid_control_base.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/map_registries.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/hud/battle_ui_ctrl.h"
#include "game/pvp/model/combat_cards.h"
#include "support/journey/map_steps.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr int kHeartKind = 1003;
constexpr int kStarKind = 3005;
constexpr int kChestKind = 7010;
constexpr int kGemKind = 7202;
constexpr int kWell = 600201;
constexpr int kGloomDen = 610201;
constexpr int kFlask = 800201;
constexpr int kThirstyTree = 800401;
constexpr int kFirstArea = 1;
/// Nothing more is taken from the well or a chest when fewer cells than this are free.
constexpr std::size_t kLeastRoom = 8;

bool HasState(Point cell, MapGridState state) {
  const Ref<MapGrid> grid = MapMgr::GetMapGrid(cell);
  // A cell without a grid has no state, so it is neither healthy, dead nor free.
  return grid && grid->State() == state;
}

bool IsHealthy(Point cell) { return HasState(cell, MapGridState::UnlockAndCured); }
bool IsDead(Point cell) { return HasState(cell, MapGridState::UnlockButDead); }
bool IsFree(Point cell) { return IsHealthy(cell) && IdAt(cell) == 0; }

// The cells keep the order of GridObjects, which therefore decides what the steps below try first.
std::vector<Point> CellsWhere(const std::function<bool(Point)>& matches) {
  std::vector<Point> cells;
  for (const Ref<MapGrid>& grid : MapGridControlBase::GridObjects()) {
    if (matches(grid->GetPoint())) cells.push_back(grid->GetPoint());
  }
  return cells;
}

bool HoldsMergeable(Point cell) {
  const Loan<MapObject> object = MapMgr::GetEntity(cell);
  // Larger objects are left out, since MergeAt looks only at the cells around a single anchor
  // cell.
  return object && object->Data()->CanMerge() && object->Data()->Area() == Point::kOne;
}

}  // namespace

std::vector<Point> HealthyCells() { return CellsWhere(IsHealthy); }

void DeployTheWholeArmy(Player& player) {
  // As a player would: on the open ground nearest to the middle of the defences, else at the map's corner.
  const std::vector<Point>& guarded = MapMgr::battleIgnoreGridList;
  const std::vector<Point> open =
      CellsWhere([&](Point cell) { return IsHealthy(cell) && std::ranges::count(guarded, cell) == 0; });
  Vec2 middle{0};
  // Each cell adds its share of the average: (4, 6) and (8, 10) give (2, 3) + (4, 5) = (6, 8).
  // With an empty list the body never runs, so nothing is divided by zero.
  for (const Point cell : guarded) middle += Vec2(cell.x, cell.y) / static_cast<float>(guarded.size());
  // The fallback corner is the healthy cell with the smallest x + y. At least one healthy cell
  // must exist, as the minimum of an empty range is undefined.
  const Point landing =
      guarded.empty() || open.empty()
          ? std::ranges::min(HealthyCells(), {}, [](Point cell) { return cell.x + cell.y; })
          : std::ranges::min(open, {}, [&](Point cell) { return glm::distance(Vec2(cell.x, cell.y), middle); });
  BringIntoView(player, landing);
  const auto& cards = BattleSystem::Hud().currentProcess->baseArmyFormation->combatUnitList;
  for (std::size_t i = 0; i < BattleModel::CurrentCombatArmy().size(); ++i) {
    player.Drag(cards[i]->GetComponent<RectTransform>()->ScreenRect().Center(), ScreenPointOf(landing));
  }
}

void DeployTheArmyWithThought(Player& player) {
  constexpr int kTowerSeries = 41;
  const std::vector<Point>& guarded = MapMgr::battleIgnoreGridList;
  const std::vector<Point> open =
      CellsWhere([&](Point cell) { return IsHealthy(cell) && std::ranges::count(guarded, cell) == 0; });
  const auto towers = CellsWhere([](Point cell) {
    // An object can cover several cells; comparing with StaticPos lists it once. The division by
    // 100 accepts the object types 4100 to 4199.
    const Loan<MapObject> object = MapMgr::GetEntity(cell);
    return object && object->StaticPos() == cell && object->Data()->basicTableData &&
           object->Data()->basicTableData->objectType / 100 == kTowerSeries;
  });
  // The assertion leaves only this function, so the caller goes on after the failure.
  ASSERT_FALSE(towers.empty() || open.empty()) << "no tower whose fire to draw";
  // The lowest x wins, then the lowest y, as long as y stays below 1000: (2, 30) gives 2030 and
  // comes before (3, 1) with 3001.
  const Point first = std::ranges::min(towers, {}, [](Point cell) { return cell.x * 1000 + cell.y; });
  const Vec2 tower(first.x, first.y);
  const Point front =
      std::ranges::min(open, {}, [&](Point cell) { return glm::distance(Vec2(cell.x, cell.y), tower); });
  // Goes on from the front cell in the direction that leads away from the tower. With the tower at
  // (10, 10) and the front at (10, 14), this gives (10, 17), and the open cell nearest to that
  // becomes the back.
  const Vec2 away = Vec2(front.x, front.y) + 3.f * glm::normalize(Vec2(front.x, front.y) - tower);
  const Point back = std::ranges::min(open, {}, [&](Point cell) { return glm::distance(Vec2(cell.x, cell.y), away); });

  const CombatCards& army = BattleModel::CurrentCombatArmy();
  std::vector<std::size_t> order(army.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts card indices, not cards, by total health in descending order. Equal cards keep their
  // order: totals of 200, 500 and 500 give 1, 2, 0.
  std::ranges::stable_sort(order, std::greater(), [&](std::size_t i) {
    const auto monster = TableDataMgr::GetSingleMonsterTableData(army[i]->monsterId);
    return monster->bloodVolume * monster->soldierNumber;
  });
  const auto& cards = BattleSystem::Hud().currentProcess->baseArmyFormation->combatUnitList;
  const auto drop = [&](std::size_t card, Point cell) {
    // The camera has to move first, because the cell's screen point depends on where it stands.
    BringIntoView(player, cell);
    player.Drag(cards[card]->GetComponent<RectTransform>()->ScreenRect().Center(), ScreenPointOf(cell));
  };
  // Needs an army of at least one card.
  drop(order.front(), front);
  player.RunFor(3s);
  for (std::size_t i = 1; i < order.size(); ++i) drop(order[i], back);
}

void Beginner::Move() {
  const bool inCamp = GameMgr::GetGameState() == GameState::MainScene;
  // The short circuit allows one successful step per move. Windows come first, and the steps for
  // windows, tasks and areas are tried in camp only.
  const bool moved =
      (inCamp && (CloseWindow() || ClaimTask() || OpenArea())) || OpenBubble() || Feed() || Merge() || TapSomething();
  if (!moved && !inCamp) SendMonster();
  // In camp the wait is 700 ms after a step and 3 s without one; in a chapter it is the chosen
  // pause either way.
  player_.RunFor(moved && inCamp ? 700ms : inCamp ? 3s : pauseInChapters_);
}

bool Beginner::TapIfThere(std::string_view button) {
  if (!player_.CanTap(button)) return false;
  player_.Tap(button);
  return true;
}

bool Beginner::CloseWindow() {
  return TapIfThere("laterButton") || TapIfThere("confirmButton") || TapIfThere("closeButton");
}
bool Beginner::ClaimTask() { return player_.Find("taskCompleteText") && TapIfThere("taskAreaButton"); }

bool Beginner::OpenArea() {
  for (const auto& tip : PoolMgr_SeallockTipComponent.Live()) {
    const auto area = tip->Area();
    const Handle<Node> button = tip->GetNode().FindDescendant("unLockStateButton");
    // Tips of other areas, and those whose button is hidden, are passed over.
    if (area->id != kFirstArea || !button->ActiveInHierarchy()) continue;
    BringIntoView(player_, {area->barPos[0], area->barPos[1]});
    player_.Tap(*button);
    player_.WaitUntil([&] { return MapMgr::CheckSeallockState(*area); });
    return true;
  }
  return false;
}

bool Beginner::OpenBubble() {
  // Without a free cell no bubble is opened. Only the first one is tried, and if it is out of
  // reach the move passes to the next step.
  const auto bubbles = ObjectsOf(*MapMgr::RegistryOf(MapObjectPoolDictType::TrophyBall));
  return !bubbles.empty() && !CellsWhere(IsFree).empty() && TryTap(bubbles.front());
}

bool Beginner::Feed() {
  // FindOnMap throws when there is no such tree on cured land, so the count is checked first.
  if (CountOnCuredLand(kThirstyTree) == 0) return false;
  const Loan<MapObject> tree = FindOnMap(kThirstyTree);
  for (const Point cell : HealthyCells()) {
    // IsNewTry records the try as it answers, so it comes after the id test. A flask that then
    // proves out of reach is also put off.
    if (IdAt(cell) != kFlask || !IsNewTry(cell) || !InReach(MapMgr::GetEntity(cell))) continue;
    DragCell(player_, cell, tree->StaticPos());
    return true;
  }
  return false;
}

bool Beginner::Merge() {
  // Partners on dead land come first, since the merge heals it.
  for (const auto hasState : {IsDead, IsHealthy}) {
    for (const Point anchor : CellsWhere(hasState)) {
      if (HoldsMergeable(anchor) && !leftAlone_.contains(IdAt(anchor)) && MergeAt(anchor)) return true;
    }
  }
  return false;
}

/// Brings what is missing for three, one after the other, onto a free cell beside the anchor.
bool Beginner::MergeAt(Point anchor) {
  const int id = IdAt(anchor);
  const auto sides = anchor.Surrounded();
  const auto beside = std::ranges::find_if(sides, IsFree);
  if (beside == sides.end()) return false;

  // A dead twin beside the anchor already makes two, so one more object completes the three; a
  // lone anchor needs two.
  const bool isPair = std::ranges::any_of(sides, [id](Point side) { return IsDead(side) && IdAt(side) == id; });
  const std::size_t missing = isPair ? 1 : 2;
  const auto others = CellsWhere([&](Point cell) { return cell != anchor && IsHealthy(cell) && IdAt(cell) == id; });
  // The shortage is tested first, so that an anchor with too few partners does not use up its try.
  if (others.size() < missing || !IsNewTry(anchor)) return false;

  for (const Point from : std::span(others).first(missing)) {
    // Each drag can change the map, so both ids are read again before the next one. If the anchor
    // has already merged, the remaining partner stays where it is.
    if (IdAt(from) == id && IdAt(anchor) == id && InReach(MapMgr::GetEntity(from))) DragCell(player_, from, *beside);
  }
  return true;
}

bool Beginner::TapSomething() {
  // Only chests and the well depend on room; hearts, stars and gems are tapped however full the
  // land is.
  const bool hasRoom = CellsWhere(IsFree).size() >= kLeastRoom;
  for (const Point cell : HealthyCells()) {
    const int kind = KindOfObject(IdAt(cell));
    const bool wanted = kind == kHeartKind || kind == kStarKind || kind == kGemKind ||
                        (hasRoom && (kind == kChestKind || IdAt(cell) == kWell));
    const Loan<MapObject> object = MapMgr::GetEntity(cell);
    if (wanted && object->Data()->clickOutputCurrentMount > 0 && TryTap(object)) return true;
  }
  return false;
}

/// In a chapter the monsters wait to be told.
void Beginner::SendMonster() {
  std::vector<Point> jobs = CellsWhere([](Point cell) { return IsHealthy(cell) && IdAt(cell) == kGloomDen; });
  if (jobs.empty()) {
    // The id test must precede GetEntity, which gives null for an empty cell.
    jobs = CellsWhere(
        [](Point cell) { return IsHealthy(cell) && IdAt(cell) && MapMgr::GetEntity(cell)->Data()->CanHarvest(); });
  }
  // One call goes through all the jobs and waits 3 s after each, even one out of reach: four jobs
  // take at least 12 s.
  for (const Point cell : jobs) {
    if (InReach(MapMgr::GetEntity(cell))) DoubleTap(player_, cell);
    player_.RunFor(3s);
  }
}

bool Beginner::InReach(Loan<MapObject> object) {
  // Asking moves the camera too, so a following tap or drag finds the object in view.
  BringIntoView(player_, MapMgr::GetPointByWorld(object->GetNode().Position()));
  return object && CanGrip(*object);
}

bool Beginner::TryTap(Loan<MapObject> object) {
  if (!InReach(object)) return false;
  player_.Tap(GripOf(*object));
  return true;
}

bool Beginner::IsNewTry(Point target) {
  const int minute = static_cast<int>(Clock::SteadySeconds()) / kSecondsPerMinute;
  // Insertion fails if the same object on the same cell was tried in the same minute. Minutes are
  // fixed slices of the clock, not counted from the try, and a different object on the cell counts
  // as new.
  return tried_.insert({IdAt(target), target.x, target.y, minute}).second;
}
