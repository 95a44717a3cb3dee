// The starter content carries a new player along without any gift.
#include "base/clock.h"
#include "game/account/player_model.h"
#include "game/map/land/seal_locks.h"
#include "game/map/manager/map_queries.h"
#include "game/map/manager/map_registries.h"
#include "game/map/merge/merge_hints.h"
#include "game/tasks/base_camp_task_model.h"
#include "game/tasks/task_data.h"
#include "support/journey/beginner.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr int kGoalLevel = 5;
/// The first chain's tasks up to this one ask for merges, harvests and healed land.
constexpr int kHealingTask = 1005;
constexpr int kLog = 200201;

bool IsFirstAreaOpen() { return MapMgr::CheckSeallockState(*TableDataMgr::GetSingleMapUnlockTableData(1)); }

TEST(FirstHour, ABeginnerReachesLevelFiveAndOpensAnAreaWithinHalfAnHour) {
  World{Account::PastTutorial()}.Play([](Player& player) {
    const double deadline = Clock::SteadySeconds() + 30 * kSecondsPerMinute;
    const std::size_t healthyAtFirst = HealthyCells().size();
    const std::size_t monstersAtFirst = ObjectsOf(MapMgr::GetAllMonster()).size();
    Beginner beginner(player);
    while (Clock::SteadySeconds() < deadline && (PlayerModel::GameData().Level() < kGoalLevel || !IsFirstAreaOpen())) {
      beginner.Move();
    }
    player.RunFor(6s);
    player.Shot("level_five");

    EXPECT_GE(PlayerModel::GameData().Level(), kGoalLevel);
    EXPECT_TRUE(IsFirstAreaOpen());
    EXPECT_GT(HealthyCells().size(), healthyAtFirst);
    EXPECT_GT(ObjectsOf(MapMgr::GetAllMonster()).size(), monstersAtFirst) << "no egg hatched";
    EXPECT_GT(BaseCampTaskModel::TaskDataDict().at(1)->id, kHealingTask);
  });
}

// The monster of the first lesson harvests the camp's pine unasked, and a player who does not tidy finds its logs
// beside each other. Before the trees grew theirs again this slowly, an hour left 33 logs and 13 of 48 cells free.
TEST(FirstHour, ACampLeftAloneForAnHourHoldsAtMostNineLogsAndThreeQuartersOfItsRoom) {
  World{Account::PastTutorial()}.Play([](Player& player) {
    const auto hatch = MapMgr::FindCanMergeEggMapObjectPriority();
    ASSERT_TRUE(hatch);
    DragCell(player, hatch->from, hatch->to);
    player.RunFor(3s);
    ASSERT_EQ(ObjectsOf(MapMgr::GetAllMonster()).size(), 1u);
    const std::size_t freeAtFirst = MapMgr::GroundEmptyList().size();

    player.Skip(60min);
    const int logs = CountOnCuredLand(kLog);
    const std::size_t free = MapMgr::GroundEmptyList().size();
    EXPECT_GT(logs, 0) << "the monster harvests nothing";
    EXPECT_LE(logs, 9);
    EXPECT_GE(4 * free, 3 * freeAtFirst) << logs << " logs, " << free << " of " << freeAtFirst << " cells free";
  });
}

}  // namespace
