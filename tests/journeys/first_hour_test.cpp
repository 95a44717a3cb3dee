// A new island played by taps and drags alone, as an attentive beginner would.
#include "base/clock.h"
#include "game/account/player_model.h"
#include "game/hud/land/seallock_tip_component.h"
#include "game/map/land/seal_locks.h"
#include "game/map/loading/map_grid.h"
#include "game/map/loading/map_grid_control_base.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/map_queries.h"
#include "game/map/manager/map_registries.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/tasks/base_camp_task_model.h"
#include "game/tasks/task_data.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr int kHeartKind = 1003;
constexpr int kChestKind = 7010;
constexpr int kStarKind = 3005;
constexpr int kWell = 600201;
constexpr int kFirstArea = 1;
/// The well is left alone when the camp has fewer free cells than this.
constexpr std::size_t kLeastRoom = 8;

bool IsHealthy(Point cell) {
  const Ref<MapGrid> grid = MapMgr::GetMapGrid(cell);
  return grid && grid->State() == MapGridState::UnlockAndCured;
}

bool IsFree(Point cell) { return IsHealthy(cell) && IdAt(cell) == 0; }
bool IsFirstAreaOpen() { return MapMgr::CheckSeallockState(*TableDataMgr::GetSingleMapUnlockTableData(kFirstArea)); }

std::vector<Point> CellsWhere(const std::function<bool(Point)>& matches) {
  std::vector<Point> cells;
  for (const Ref<MapGrid>& grid : MapGridControlBase::GridObjects()) {
    if (matches(grid->GetPoint())) cells.push_back(grid->GetPoint());
  }
  return cells;
}

class Beginner {
 public:
  explicit Beginner(Player& player) : player_(player) {}

  /// Does the most pressing thing, or looks on for a moment.
  void Move() {
    const bool moved = CloseWindow() || ClaimTask() || OpenArea() || OpenBubble() || Merge() || TapSomething();
    player_.RunFor(moved ? 700ms : 3s);
  }

 private:
  bool TapIfThere(std::string_view button) {
    if (!player_.CanTap(button)) return false;
    player_.Tap(button);
    return true;
  }

  bool CloseWindow() { return TapIfThere("confirmButton") || TapIfThere("closeButton"); }
  bool ClaimTask() { return player_.Find("taskCompleteText") && TapIfThere("taskAreaButton"); }

  bool OpenArea() {
    for (const auto& tip : PoolMgr_SeallockTipComponent.Live()) {
      const Handle<Node> button = tip->GetNode().FindDescendant("unLockStateButton");
      if (tip->Area()->id != kFirstArea || !button->ActiveInHierarchy()) continue;
      BringIntoView(player_, {tip->Area()->barPos[0], tip->Area()->barPos[1]});
      player_.Tap(*button);
      player_.WaitUntil(IsFirstAreaOpen);
      return true;
    }
    return false;
  }

  bool OpenBubble() {
    const auto bubbles = ObjectsOf(*MapMgr::RegistryOf(MapObjectPoolDictType::TrophyBall));
    return !bubbles.empty() && !CellsWhere(IsFree).empty() && TryTap(bubbles.front());
  }

  /// Brings two of a kind, one after the other, next to a third, which may stand on dead land.
  bool Merge() {
    const auto mergeable = [](Point cell) {
      const Loan<MapObject> object = MapMgr::GetEntity(cell);
      return object && object->Data()->CanMerge() && object->Data()->Area() == Point::kOne &&
             MapMgr::GetMapGrid(cell)->State() != MapGridState::Locked;
    };
    std::vector<Point> anchors = CellsWhere(mergeable);
    std::ranges::stable_partition(anchors, std::not_fn(IsHealthy));
    for (const Point anchor : anchors) {
      const auto sides = anchor.Surrounded();
      const auto beside = std::ranges::find_if(sides, IsFree);
      if (beside == sides.end()) continue;
      std::vector<Point> others = anchors;
      std::erase_if(others,
                    [&](Point cell) { return cell == anchor || !IsHealthy(cell) || IdAt(cell) != IdAt(anchor); });
      if (others.size() < 2 || !tried_.insert({IdAt(anchor), anchor.x, anchor.y, Minute()}).second) continue;

      const int id = IdAt(anchor);
      for (const Point from : {others[0], others[1]}) {
        if (IdAt(from) == id && IdAt(anchor) == id && InReach(MapMgr::GetEntity(from)))
          DragCell(player_, from, *beside);
      }
      return true;
    }
    return false;
  }

  bool TapSomething() {
    const bool hasRoom = CellsWhere(IsFree).size() >= kLeastRoom;
    for (const Point cell : CellsWhere(IsHealthy)) {
      const int kind = KindOfObject(IdAt(cell));
      const bool wanted =
          kind == kHeartKind || kind == kStarKind || (hasRoom && (kind == kChestKind || IdAt(cell) == kWell));
      const Loan<MapObject> object = MapMgr::GetEntity(cell);
      if (wanted && object->Data()->clickOutputCurrentMount > 0 && TryTap(object)) return true;
    }
    return false;
  }

  bool InReach(Loan<MapObject> object) {
    BringIntoView(player_, MapMgr::GetPointByWorld(object->GetNode().Position()));
    return object && CanGrip(*object);
  }

  bool TryTap(Loan<MapObject> object) {
    if (!InReach(object)) return false;
    player_.Tap(GripOf(*object));
    return true;
  }

  static int Minute() { return static_cast<int>(Clock::SteadySeconds()) / kSecondsPerMinute; }

  Player& player_;
  std::set<std::array<int, 4>> tried_;  ///< A merge that did not come off is not tried again within the minute.
};

TEST(FirstHour, ABeginnerReachesLevelFiveAndOpensAnAreaWithinHalfAnHour) {
  World{Account::PastTutorial()}.Play([](Player& player) {
    constexpr int kGoal = 5;
    const double deadline = Clock::SteadySeconds() + 30 * kSecondsPerMinute;
    const std::size_t healthyAtFirst = CellsWhere(IsHealthy).size();
    Beginner beginner(player);
    while (Clock::SteadySeconds() < deadline && (PlayerModel::GameData().Level() < kGoal || !IsFirstAreaOpen())) {
      beginner.Move();
    }
    player.Shot("level_five");

    EXPECT_GE(PlayerModel::GameData().Level(), kGoal);
    EXPECT_TRUE(IsFirstAreaOpen());
    EXPECT_GT(CellsWhere(IsHealthy).size(), healthyAtFirst);
    EXPECT_FALSE(ObjectsOf(MapMgr::GetAllMonster()).empty());
    // The first chain's tasks up to here ask for merges, harvests and healed land.
    EXPECT_GT(BaseCampTaskModel::TaskDataDict().at(1)->id, 1005);
  });
}

}  // namespace
