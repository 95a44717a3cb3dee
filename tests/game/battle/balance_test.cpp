// The guided fight levels against the armies that they lend: where the towers stand, an army thrown in at one spot
// falls to them, and the same army led well wins.
#include <gtest/gtest.h>

#include <ranges>

#include "base/json.h"
#include "battle/defence_field.h"
#include "game/battle/scripted_battle.h"
#include "tables/records/map_template.h"

namespace {

constexpr int kTrapKind = 8;
constexpr int kTowerSeries = 41;
/// The first card lands this long before the others.
constexpr std::int64_t kLeadMs = 3000;

class Balance : public testing::TestWithParam<int>, public ScriptedBattle {
 protected:
  struct Building {
    int id;
    Point anchor;
    int size;
  };

  Balance() {
    const auto row = TableDataMgr::GetSingleFightLevelTableData(GetParam());
    army = row->battleArray;
    setup.remainGold = row->plunderCoin;
    const auto map = FromJson<MapDataCache>(Files::Read(Folders::Assets() / "Map" / (row->fileName + ".json")));
    for (const auto& cell : map.dataList) {
      if (cell.ld) land.push_back({cell.x, cell.y});
      if (!cell.HasEntity()) continue;
      const auto object = TableDataMgr::GetSingleMapObjectTableData(cell.id);
      if (object->defensiveType == 0) continue;
      const int size = object->area.empty() ? 1 : object->area[0];
      if (object->defensiveType != kTrapKind) buildings.push_back({cell.id, {cell.x, cell.y}, size});
    }
    // As the game lays the level.
    setup.defenders = DefenceField(map, nullptr).Defenders();
    std::ranges::sort(buildings, {}, [](const Building& b) { return b.anchor.x * 1000 + b.anchor.y; });
  }

  /// Beside a building, where no card may land.
  bool IsGuarded(Point cell) const {
    return std::ranges::any_of(buildings, [cell](const Building& building) {
      return cell.x >= building.anchor.x - 1 && cell.x <= building.anchor.x + building.size &&
             cell.y >= building.anchor.y - 1 && cell.y <= building.anchor.y + building.size;
    });
  }

  /// The open cell nearest to a point.
  Point OpenNear(Vec2 point) const {
    return std::ranges::min(land | std::views::filter([this](Point cell) { return !IsGuarded(cell); }), {},
                            [point](Point cell) { return glm::distance(Vec2(cell.x, cell.y), point); });
  }

  /// Every creature of the cards, one after another, at one cell.
  void Hold(std::span<const int> cards, Point cell, std::int64_t fromMs) {
    for (const int id : cards) {
      for (int i = 0; i < TableDataMgr::GetSingleMonsterTableData(id)->soldierNumber; ++i) {
        Deploy(id, cell, fromMs);
        fromMs += BattleTime::kLineupInterval;
      }
    }
  }

  /// As one who holds the finger down: every card on the open ground nearest to the middle of the defences.
  void DeployCarelessly() {
    Vec2 middle{0};
    int guarded = 0;
    for (const Point cell : land) {
      if (IsGuarded(cell)) middle += Vec2(cell.x, cell.y), ++guarded;
    }
    Hold(army, OpenNear(middle / static_cast<float>(guarded)), 0);
  }

  /// The sturdiest card first, as near to the first tower (in the order of x * 1000 + y) as it may land, to draw its
  /// fire; the others a little later, three cells further back.
  void DeployWithThought() {
    std::ranges::sort(army, std::greater(), [](int id) {
      const auto monster = TableDataMgr::GetSingleMonsterTableData(id);
      return monster->bloodVolume * monster->soldierNumber;
    });
    const Building& tower =
        *std::ranges::find_if(buildings, [](const Building& b) { return b.id / 10000 == kTowerSeries; });
    const Vec2 towerCell(tower.anchor.x, tower.anchor.y);
    const Point front = OpenNear(towerCell);
    const Vec2 back = Vec2(front.x, front.y) + 3.f * glm::normalize(Vec2(front.x, front.y) - towerCell);
    Hold(std::span(army).first(1), front, 0);
    Hold(std::span(army).subspan(1), OpenNear(back), kLeadMs);
  }

  int Stars() {
    for (Start(); !ended;) Step();
    return battle.BattleData().StarRating();
  }

  std::vector<int> army;
  std::vector<Point> land;
  std::vector<Building> buildings;
};

TEST_P(Balance, ALedArmyWins) {
  DeployWithThought();
  EXPECT_GE(Stars(), 1);
}

INSTANTIATE_TEST_SUITE_P(GuidedLevels, Balance, testing::Range(1001, 1006));

/// Where walls or a mortar are the lesson, the lent army is the right tool and wins, however it lands.
class CarelessAttack : public Balance {};

TEST_P(CarelessAttack, FallsToTheTowers) {
  DeployCarelessly();
  EXPECT_EQ(Stars(), 0);
}

INSTANTIATE_TEST_SUITE_P(GuidedLevels, CarelessAttack, testing::Values(1001, 1002, 1005));

}  // namespace
