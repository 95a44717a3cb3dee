// Where a tapped missile strikes when several dead cells need as much as each other.
#include <gtest/gtest.h>

#include "game/map/loading/map_grid.h"
#include "game/map/manager/cells.h"
#include "support/journey/clearing.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"

namespace {

constexpr int kMissile = 610902;
constexpr Point kLaunch{8, 9};

bool IsCured(Point cell) { return MapMgr::GetMapGrid(cell)->State() == MapGridState::UnlockAndCured; }

TEST(Missile, StrikesTheNeediestCellsAndBetweenEqualsTheOneFoundFirst) {
  // The map is searched column by column from the west, each from the south. Land of level 1 needs least, of 3 most.
  const struct {
    const char* what;
    std::vector<Account::Cell> needier;
    std::vector<Point> struck;
    std::vector<Point> spared;
  } cases[] = {
      {"equals: the two found first", {}, {{10, 11}, {10, 12}}, {{12, 9}, {9, 13}}},
      {"a needier cell found last takes the place of the first of the equals, not the last",
       {{13, 9}},
       {{13, 9}, {10, 12}},
       {{10, 11}, {12, 9}, {9, 13}}},
  };
  for (const auto& [what, needier, struck, spared] : cases) {
    SCOPED_TRACE(what);
    World world{Clearing()
                    .With(kMissile, {{kLaunch.x, kLaunch.y}})
                    .WithDeadLand(1, {{9, 13}})
                    .WithDeadLand(2, {{10, 11}, {10, 12}, {12, 9}})
                    .WithDeadLand(3, needier)};
    world.Play([&](Player& player) {
      BringIntoView(player, kLaunch, {13, 13});
      TapCell(player, kLaunch);
      player.RunFor(6s);
      player.Shot(needier.empty() ? "missile_equals" : "missile_needier");
      for (const Point cell : struck) EXPECT_TRUE(IsCured(cell)) << cell.ToString();
      for (const Point cell : spared) EXPECT_FALSE(IsCured(cell)) << cell.ToString();
      EXPECT_EQ(CountOnMap(kMissile), 0);
    });
  }
}

}  // namespace
