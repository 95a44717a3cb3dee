// Finding room for objects, adding and removing them, on a loaded base camp.

#include "game/map/loading/map_load_base.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/moves.h"
#include "game/map/manager/object_lists.h"
#include "game/map/manager/placement.h"
#include "game/map/manager/trophy_balls.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"
#include "tables/table_data_mgr.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;

constexpr int kTulip = 100201;
constexpr int kHeart = 100301;
constexpr int kHill = 300201;  // two cells by two
constexpr int kPuddle = 300301;
constexpr int kMossling = 520302;
constexpr int kBasket = 701002;

// The World is a temporary that lives until Play returns, so a script may not keep anything of it.
// Tests that need the server or objects placed beforehand build their own World.
void OnClearedCamp(const World::Script& script) { World{Account::PastTutorial().WithClearedCamp()}.Play(script); }

const MapObjectTableData& Row(int id) { return *TableDataMgr::GetSingleMapObjectTableData(id); }

// Reduces the footprint found to its first cell, the anchor, and passes on an empty result when
// there is no room.
std::optional<Point> RoomFor(int id, Point start, const PlacementOptions& options = {}) {
  const std::optional<Footprint> room = MapMgr::GetCanBePlaceGrids(start, Row(id), options);
  return room ? std::optional(room->front()) : std::nullopt;
}

TEST(MapObjects, RoomIsSearchedRingByRing) {
  OnClearedCamp([](Player&) {
    // The start is listed twice and its eight neighbours follow, beginning at x - 1, which makes
    // ten entries.
    const std::vector<Point> firstRing{{10, 10}, {10, 10}, {9, 10}, {9, 11}, {10, 11},
                                       {11, 11}, {11, 10}, {11, 9}, {10, 9}, {9, 9}};
    EXPECT_THAT(MapMgr::SpiralOrder({10, 10}, Point::kOne, 1), ElementsAreArray(firstRing));
    // The second ring adds the border of a five by five square: 25 - 9 = 16 cells.
    EXPECT_EQ(MapMgr::SpiralOrder({10, 10}, Point::kOne, 2).size(), 10 + 16);

    MapMgr::AddOneMapObject_Ground({10, 10}, kTulip);
    // The tulip now holds the start, so the next cell of the spiral wins. Ignoring that one as
    // well moves the result on to {9,11}, while declaring the start free brings it back to
    // {10,10}.
    EXPECT_EQ(RoomFor(kHeart, {10, 10}), (Point{9, 10}));
    EXPECT_EQ(RoomFor(kHeart, {10, 10}, {.ignored = {{9, 10}}}), (Point{9, 11}));
    EXPECT_EQ(RoomFor(kHeart, {10, 10}, {.free = {{10, 10}}}), (Point{10, 10}));
    // Anchored at {9,10}, the hill would also cover the tulip's cell {10,10}, so the anchor that
    // suited a single cell does not suit it.
    EXPECT_EQ(RoomFor(kHill, {10, 10}), (Point{10, 11}));
    // The ignored cells are the whole area within radius 1, so the search ends with nothing
    // instead of going farther out.
    EXPECT_EQ(RoomFor(kHeart, {10, 10}, {.ignored = firstRing, .radius = 1}), std::nullopt);
    // The search is asked to start at {12,8} but finds room beside the tulip already standing at
    // {10,10}.
    EXPECT_EQ(MapMgr::GetSameTypeCanBePlaceGrids({12, 8}, Row(kTulip), true)->front(), (Point{9, 10}));
  });
}

TEST(MapObjects, AnObjectTakesItsCellsAndListsAndGivesThemBack) {
  OnClearedCamp([](Player& player) {
    const size_t emptyCells = MapMgr::GroundEmptyList().size();
    const Loan<MapObject> hill = MapMgr::AddOneMapObject_Ground({10, 10}, kHill);
    EXPECT_THAT(FootprintOf(*hill), ElementsAre(Point{10, 10}, Point{10, 11}, Point{11, 10}, Point{11, 11}));
    EXPECT_EQ(MapMgr::GroundEmptyList().size(), emptyCells - 4);
    // An added object takes its cells at once but joins the merge list in the next frame, hence
    // the Step between the two checks. Removal, further down, empties the list without one.
    EXPECT_TRUE(MapMgr::CanMergeMapObjectDic()[kHill].empty());
    player.Step();
    EXPECT_EQ(MapMgr::CanMergeMapObjectDic()[kHill].size(), 1);

    MapMgr::RemoveOneMapObject(hill);
    EXPECT_FALSE(hill);
    EXPECT_EQ(IdAt({11, 11}), 0);
    EXPECT_EQ(MapMgr::GroundEmptyList().size(), emptyCells);
    EXPECT_TRUE(MapMgr::CanMergeMapObjectDic()[kHill].empty());

    // Gone in the frame of its making, and its instance used again at once.
    const size_t tappable = MapMgr::ClickEntityList().size();
    MapMgr::RemoveOneMapObject(MapMgr::AddOneMapObject_Ground({10, 10}, kBasket));
    MapMgr::AddOneMapObject_Ground({10, 10}, kBasket);
    player.Step();
    // One more, not two: what was still pending for the removed basket may not be counted beside
    // the basket that stays.
    EXPECT_EQ(MapMgr::ClickEntityList().size(), tappable + 1);
  });
}

TEST(MapObjects, AllStayWhereTheyStoodWhenAPushedObjectFindsNoRoom) {
  World world{Account::PastTutorial().WithClearedCamp().With(kHill, {{10, 10}}).With(kTulip, {{9, 8}})};
  world.Play([&](Player& player) {
    // The loop runs over a copy because each added heart takes its cell off the list being read.
    for (const Point cell : std::vector(MapMgr::GroundEmptyList())) MapMgr::AddOneMapObject_Ground(cell, kHeart);
    // Announced before the move, since the error is raised during it. The number in front is the
    // id of the hill, the object that finds no room.
    player.ExpectError("300201:不应放不下");
    // {11,11} is the far corner of the hill anchored at {10,10}, so the tulip would push it. The
    // hill needs four cells, and the tulip would free just one.
    MapMgr::SetMapObjectEntityEnterGrid(MapMgr::GetEntity(Point{9, 8}), {11, 11}, {});
    player.RunFor(500ms);
    EXPECT_EQ(IdAt({9, 8}), kTulip);
    EXPECT_EQ(MapMgr::GetEntity(Point{11, 11})->StaticPos(), (Point{10, 10}));
    EXPECT_TRUE(MapMgr::GroundEmptyList().empty());
    EXPECT_TRUE(world.Server().Received(cmd::MoveObject).empty());
  });
}

TEST(MapObjects, WaterComesAndGoesWithItsObject) {
  World world{Account::PastTutorial().WithClearedCamp().With(kPuddle, {{9, 11}})};
  world.Play([](Player& player) {
    const auto landAt = [](Point cell) { return MapMgr::GetMapGrid(cell)->land->GetNode().Name(); };
    DragCell(player, {9, 11}, {11, 9});
    // The land under both cells changes some time after the drop, so the names are read after two
    // seconds.
    player.RunFor(2s);
    EXPECT_THAT(landAt({11, 9}), HasSubstr("land_2"));
    EXPECT_THAT(landAt({9, 11}), Not(HasSubstr("land_2")));
    player.Shot("map_water");
  });
}

TEST(MapObjects, CreaturesCountTowardsTheCampsPowerAndBallsAddUpTheirItems) {
  OnClearedCamp([](Player& player) {
    const int power = MapMgr::BaseCampMonsterPower();
    const Loan<MapObject> monster = MapMgr::AddOneMapObject_Floating(kMossling, MapMgr::GetWorldPosByPoint({10, 10}));
    EXPECT_EQ(MapMgr::BaseCampMonsterPower(), power + monster->Data()->monsterTableData->monsterPower);
    player.Step();
    MapMgr::RemoveOneMapObject(monster);
    EXPECT_EQ(MapMgr::BaseCampMonsterPower(), power);

    const Loan<MapObject> ball = MapMgr::AddTrophyBallEntityByPos({{kTulip, 2}, {kHeart, 1}, {kTulip, 3}});
    // Equal ids are added up, 2 + 3 = 5 tulips, and the items keep the order in which they first
    // appear.
    EXPECT_THAT(ball->Data()->storeDataList, ElementsAre(Article{kTulip, 5}, Article{kHeart, 1}));
    const Ref<MapObjectGameData> stored = MapMgr::AddTrophyBallDataForBaseCamp({{kTulip, 1}, {kHeart, 1}});
    // The second ball is made as data without an object on the map, yet it draws from the same two
    // counters, so each of its ids is the next one.
    EXPECT_EQ(stored->trophyBallOnlyId, ball->Data()->trophyBallOnlyId + 1);
    EXPECT_EQ(stored->onlyID, ball->Data()->onlyID + 1);
  });
}

}  // namespace
