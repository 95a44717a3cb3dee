// What the maps look like to a player who comes back, or who calls on another.
#include <gtest/gtest.h>

#include "game/app/game_mgr.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/model/visit_others_model.h"
#include "game/map/view/map_object.h"
#include "support/journey/clearing.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"

namespace {

constexpr int kSprout = 100101;
constexpr int kMossling = 520303;

// Takes the first entry as it stands, so it suits a map that holds a single object of the kind, as
// in the loot ball and creature test below.
Vec2 PlaceOfFirst(const MapObjectDict& objects) { return ObjectsOf(objects).at(0)->GetNode().Position(); }

// Two sessions with a server hour between them. The seeding tree and the withering object must
// have aged only by the seconds played, while the fruit tree must have refilled.
TEST(MapReturn, OnlineTimeWaitsForThePlayerAndOtherTimeRunsOn) {
  constexpr int kSeedingTree = 200104;
  constexpr int kFruitTree = 200301;
  constexpr int kWithering = 100501;
  constexpr int kSnapper = 302101;
  constexpr int kFood = 200403;
  constexpr Point kSeeder{9, 9}, kOrchard{12, 9};
  World world{Clearing()
                  .With(kSeedingTree, {{9, 9}})
                  .With(kFruitTree, {{12, 9}})
                  .With(kWithering, {{9, 12}})
                  .With(kSnapper, {{12, 12}})
                  .With(kFood, {{14, 13}})};
  world.Play([&](Player& player) {
    // Taps the tree until it has nothing left to give. Without this, the count above zero in the
    // second session could be old fruit and would not prove a refill.
    while (MapMgr::GetEntity(kOrchard)->Data()->clickOutputCurrentMount > 0) {
      TapCell(player, kOrchard);
      player.RunFor(1s);
    }
    MapMgr::GetEntity(kSeeder)->Data()->SetDerivativeRemainTime(100);
    MapMgr::GetEntity(kSeeder)->Data()->RecoverDerivativeTimer();
    MapMgr::GetEntity(kSeeder)->UnfreezeDerivative();
    DragCell(player, {14, 13}, {12, 12});
    BringIntoView(player, {11, 11});
    player.RunFor(10s);
    player.Shot("timer_bars");
    player.Kill();
  });
  world.Server().Advance(1h);
  world.Play([&](Player& player) {
    player.RunFor(1s);
    // The timer starts at 100. Ten seconds run before the kill and one after the return, with a
    // little more for the drag and the view, which leaves about 88. Had the hour away counted,
    // 3600 seconds would have used it up long before.
    EXPECT_NEAR(MapMgr::GetEntity(kSeeder)->Data()->DerivativeRemainTime(), 88, 5);
    EXPECT_EQ(CountOnMap(kWithering), 1);
    EXPECT_GT(MapMgr::GetEntity(kOrchard)->Data()->clickOutputCurrentMount, 0);
  });
}

TEST(MapReturn, ALootBallAndACreatureAreFoundWhereTheyWereLeft) {
  World world{Clearing().WithMonsters(kMossling).Granted({{kSprout, 2}})};
  const auto carry = [](Player& player, const MapObjectDict& objects, Point to) {
    const Loan<MapObject> object = ObjectsOf(objects).at(0);
    // Both ends of the drag must be on the screen, and the view has to move first: the grip and
    // the target are screen points, worked out from where the view stands on the next line.
    BringIntoView(player, MapMgr::GetPointByWorld(object->GetNode().Position()), to);
    player.Drag(GripOf(*object), ScreenPointOf(to));
  };
  constexpr Point kBallCell{14, 9}, kCreatureCell{9, 13};
  world.Play([&](Player& player) {
    carry(player, MapMgr::TrophyBallEntityMapObjectDict(), kBallCell);
    carry(player, MapMgr::MonsterEntityMapObjectDict(), kCreatureCell);
    player.RunFor(1s);
    player.LeaveFor(1s);  // places are saved with everything else, not at each move
    player.Kill();
  });
  world.Play([&](Player&) {
    const auto distance = [](const MapObjectDict& objects, Point cell) {
      return glm::distance(PlaceOfFirst(objects), MapMgr::GetPointCenterPosition(cell));
    };
    // The limits are world distances from the centre of the cell, so a small drift passes but an
    // object back at its starting place far off does not.
    EXPECT_LT(distance(MapMgr::TrophyBallEntityMapObjectDict(), kBallCell), 2);
    EXPECT_LT(distance(MapMgr::MonsterEntityMapObjectDict(), kCreatureCell), 2.5f);
  });
}

TEST(MapReturn, ACampLeftForTheDefenceMapIsClearedCleanlyWhenTheConnectionFails) {
  constexpr int kCloud = 601602;  // a weather flier: it is tapped, and keeps online time
  World world{Clearing().Edited([](SavedGame& game) {
    // Asking for a missing key creates its entry, so this line plants the flier in the save. The
    // two keys, the kind and then the number 1, repeat the id and the onlyid set below.
    data::FlyObjectInfo& flier =
        (*(*game.mutable_game()->mutable_camp()->mutable_flyobjectdata()->mutable_flyobject())[kCloud]
              .mutable_flycatemap())[1];
    flier.mutable_coordinate()->set_x(-15);
    flier.mutable_coordinate()->set_y(12);
    flier.mutable_obj()->set_id(kCloud);
    flier.mutable_obj()->set_onlyid(1);
    flier.mutable_obj()->set_lefttapcount(1);
  })};
  world.Play([&](Player& player) {
    // Stops here if the planted flier did not load, as the same count at the end would then say
    // nothing about the reconnection. That last count catches both a lost flier and one added
    // twice.
    ASSERT_EQ(CountOnMap(kCloud), 1);
    GoToDefenceMap(player);
    world.Server().DropGameSocket();
    Reconnect(player);
    EXPECT_EQ(GameMgr::GetGameState(), GameState::MainScene);
    EXPECT_EQ(CountOnMap(kCloud), 1);
  });
}

}  // namespace
