/*
 * Plays whole sessions of the game on a prepared camp or chapter: objects are laid on chosen
 * cells, dragged, tapped and given time to work, and the map is then read back. A World keeps its
 * saved state from one Play to the next, so a second Play on it shows what outlives a restart.
 * Most tests start from a cleared camp, some with dead land added so that the reach of a blast
 * shows in which cells become cured. The order of steps inside a session matters, since timers,
 * merges and weather build on what came before.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/creatures/bombs.h"
#include "game/map/loading/map_grid.h"
#include "game/map/manager/cells.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/weather/weather_model.h"
#include "net/net_mgr.h"
#include "support/journey/clearing.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"
#include "tables/table_data_mgr.h"

namespace {

// Row ids of the map object table, the same numbers that With places and that IdAt and CountOnMap
// are compared with.
constexpr int kSprout = 100101;
constexpr int kDandelion = 100105;
constexpr int kFluff = 100501;
constexpr int kSnapper = 302101;
constexpr int kFruit = 200402;
constexpr int kCoin = 720101;
constexpr int kBlast = 610901;
constexpr int kMissile = 610902;
constexpr int kCross = 610903;
constexpr int kEastCannon = 610404;
constexpr int kStone = 610501;
constexpr int kSprayCan = 610701;

// True for one state only, so locked land and dead land both count as not cured.
bool IsCured(Point cell) { return MapMgr::GetMapGrid(cell)->State() == MapGridState::UnlockAndCured; }

// Both corners are included: {9, 8} to {14, 13} gives 6 x 6 = 36 cells. The list is empty if low
// lies beyond high on either axis.
std::vector<Account::Cell> CellsBetween(Point low, Point high) {
  std::vector<Account::Cell> cells;
  for (int x = low.x; x <= high.x; ++x) {
    for (int y = low.y; y <= high.y; ++y) cells.push_back({x, y});
  }
  return cells;
}

TEST(WorkingObjects, WhatIsSpawnedWithersAndTheServerFollows) {
  World world{Clearing().With(kDandelion, {{10, 10}})};
  world.Play([](Player& player) {
    // Stops at the first fluff, so that it is found young, before it has had time to wither.
    for (int minutes = 0; minutes < 7 && CountOnCuredLand(kFluff) == 0; ++minutes) player.Skip(1min);
    const Loan<MapObject> fluff = FindOnMap(kFluff);
    BringIntoView(player, {10, 10}, fluff->StaticPos());
    player.RunFor(1s);
    player.Shot("spawner_spawned");
    player.Skip(301s);
    // The loan turns false once its object has left the map; the sprout counted next is what the
    // withered fluff turns into.
    EXPECT_FALSE(fluff);
    EXPECT_EQ(CountOnCuredLand(kSprout), 1);
    player.RunFor(2s);
  });
  world.Play([](Player&) { EXPECT_EQ(CountOnCuredLand(kSprout), 1); });
}

TEST(WorkingObjects, AProducerDigestsDroppedFoodAcrossARestart) {
  World world{Clearing().With(kSnapper, {{9, 9}}).With(kFruit, {{12, 9}})};
  world.Play([](Player& player) {
    DragCell(player, {12, 9}, {9, 9});
    player.RunFor(4s);
    player.Shot("producer_digests");
    EXPECT_EQ(IdAt({9, 9}), kSnapper);
    EXPECT_EQ(CountOnCuredLand(kFruit), 0);
  });
  world.Play([](Player& player) {
    // The fruit must not come back with the restart, and the digestion begun in the last session
    // must still run to its end here.
    EXPECT_EQ(CountOnCuredLand(kFruit), 0);
    player.WaitUntil([] { return FindOnMap(kSnapper)->Data()->HasStore(); });
    TapCell(player, {9, 9});
    player.RunFor(2s);
    player.Shot("producer_lays_out");
    EXPECT_EQ(CountOnCuredLand(kCoin), 2);
  });
  world.Play([](Player&) {
    EXPECT_EQ(CountOnCuredLand(kCoin), 2);
    // The emptied store is kept as well as the coins, otherwise a further tap could lay out the
    // same coins again.
    EXPECT_FALSE(FindOnMap(kSnapper)->Data()->HasStore());
  });
}

TEST(WorkingObjects, AFedObjectKeepsItsMealsOnTheServerAndTurnsIntoItsOutput) {
  constexpr int kThirstyTree = 800401;  // three flasks fill it
  constexpr int kDewFlask = 800201;
  constexpr int kBeaconStone = 610801;
  constexpr Point kTree{9, 9};
  World world{Clearing().With(kThirstyTree, {{kTree.x, kTree.y}}).With(kDewFlask, {{12, 9}, {12, 10}, {12, 11}})};
  // Removes the local database between sessions, so what the next one finds has to come from the
  // server. The folder must go before Play starts the game.
  const auto freshLogin = [&](const World::Script& script) {
    std::filesystem::remove_all(world.DataFolder() / "DB");
    world.Play(script);
  };
  world.Play([&](Player& player) {
    DragCell(player, {12, 9}, kTree);
    player.RunFor(1s);
    player.Shot("fed_once");
    EXPECT_EQ(CountOnCuredLand(kDewFlask), 2) << "the food is eaten";
    EXPECT_EQ(FindOnMap(kThirstyTree)->Data()->feedProgress, 1);
  });
  freshLogin([&](Player& player) {
    EXPECT_EQ(CountOnCuredLand(kDewFlask), 2);
    EXPECT_EQ(FindOnMap(kThirstyTree)->Data()->feedProgress, 1);
    // One meal was kept from the first session, and these two make 1 + 2 = 3, which fills the tree
    // and replaces it with its output.
    DragCell(player, {12, 10}, kTree);
    DragCell(player, {12, 11}, kTree);
    player.RunFor(1s);
    player.Shot("fed_full");
    EXPECT_EQ(CountOnMap(kThirstyTree), 0);
    EXPECT_EQ(CountOnCuredLand(kBeaconStone), 1);
  });
  freshLogin([&](Player&) {
    EXPECT_EQ(CountOnMap(kThirstyTree), 0);
    EXPECT_EQ(CountOnCuredLand(kDewFlask), 0);
    EXPECT_EQ(CountOnCuredLand(kBeaconStone), 1);
  });
}

// The blast at {8, 9} reaches the neighbouring cannon at {9, 9}, whose beam runs east along y = 9
// until the stone at {13, 9}. The cans beside the beam then cure their own surroundings.
TEST(WorkingObjects, ABombSetsOffACannonWhoseBeamReachesSprayCans) {
  World world{Clearing()
                  .With(kBlast, {{8, 9}})
                  .With(kEastCannon, {{9, 9}})
                  .With(kStone, {{13, 9}})
                  .With(kSprayCan, {{12, 10}, {12, 11}})
                  .WithDeadLand(2, CellsBetween({9, 8}, {14, 13}))};
  world.Play([](Player& player) {
    TapCell(player, {8, 9});
    player.RunFor(1s);
    player.Shot("bomb_blast");
    player.RunFor(6s);
    for (const Point cell : {Point{9, 8}, {9, 10}, {11, 9}, {12, 9}, {13, 10}, {12, 12}})
      EXPECT_TRUE(IsCured(cell)) << cell.ToString();
    // These cells mark the limits: {10, 10} lies off the beam and two columns from the bomb, {13,
    // 9} and {14, 9} are at and behind the stone, and {12, 13} is two cells from the nearer can.
    for (const Point cell : {Point{10, 10}, {13, 9}, {14, 9}, {12, 13}}) EXPECT_FALSE(IsCured(cell)) << cell.ToString();
    EXPECT_EQ(CountOnMap(kBlast) + CountOnMap(kEastCannon) + CountOnMap(kSprayCan), 0);
  });
}

TEST(WorkingObjects, BombsThatAMergeCuresGoOffOnlyTogether) {
  World world{Clearing().With(kBlast, {{8, 12}, {11, 10}, {12, 10}}).WithDeadLand(2, CellsBetween({11, 8}, {14, 13}))};
  world.Play([](Player& player) {
    // Completes a row of three at x = 10, 11 and 12, of which the last two lie on dead land.
    DragCell(player, {8, 12}, {10, 10});
    player.RunFor(6s);
    EXPECT_TRUE(IsCured({12, 12}));
    // A bomb going off by itself at {12, 10} would cure this neighbour. The joint blast around
    // {10, 10} reaches two cells, to {12, 12}, but not three.
    EXPECT_FALSE(IsCured({13, 10}));
  });
}

TEST(WorkingObjects, TheMixOfMergedBombsDecidesPatternAndDamage) {
  World{Clearing()}.Play([](Player&) {
    const struct {
      std::vector<int> ids;
      MergeBombType type;
      int damage;
    } cases[] = {
        {{kBlast, kBlast, kBlast, kBlast}, MergeBombType::Bomb, 2'962'963},
        {{kBlast, kBlast, kMissile}, MergeBombType::Bomb_Missle, 10'000'000},
        {{kCross, kCross, kMissile, kMissile}, MergeBombType::Missle_Cross, 15'000'000},
        {{kCross, kBlast, kMissile, kBlast, kBlast}, MergeBombType::Bomb_Missle_Cross, 22'500'000},
    };
    // The kinds present decide the type, whatever their order, as the last case with its scattered
    // blasts shows. Table rows are enough, so no bombs need to lie on the map.
    for (const auto& [ids, type, damage] : cases) {
      std::vector<Ref<const MapObjectTableData>> rows;
      for (const int id : ids) rows.push_back(TableDataMgr::GetSingleMapObjectTableData(id));
      EXPECT_EQ(MapMgr::JugeMergeBombType(rows).type, type);
      EXPECT_EQ(MapMgr::JugeMergeBombType(rows).Damage(), damage);
    }
    // A result too large for an int is held at the maximum instead of wrapping round.
    EXPECT_EQ((MergedBombs{MergeBombType::Bomb_Cross, 14}.Damage()), std::numeric_limits<int>::max());
  });
}

TEST(WorkingObjects, TheWeatherStartsSpawnersAndHastensWithering) {
  constexpr int kRainSpawner = 100104, kToadstool = 100401, kFern = 100102;
  World world{Clearing().With(kRainSpawner, {{10, 10}}).With(kFluff, {{13, 12}})};
  world.Play([&](Player& player) {
    const Loan<MapObject> fluff = FindOnMap(kFluff);
    player.Skip(80s);
    EXPECT_EQ(CountOnCuredLand(kToadstool), 0);
    WeatherModel::PrayingDerviceRain(WeatherEnum::RainyDay, 75, {}, false);
    // Shorter than the 75 seconds of rain, so it is still raining when the toadstools are counted.
    player.Skip(72s);
    EXPECT_GE(CountOnCuredLand(kToadstool), 1);
    BringIntoView(player, {10, 10}, {13, 12});
    player.RunFor(1s);
    player.Shot("rain_spawns");
    // Without this, a fluff that had already withered in the rain would pass the check after the
    // wind.
    ASSERT_TRUE(fluff);
    WeatherModel::PrayingDerviceRain(WeatherEnum::Windy, 60, {}, false);
    player.Skip(42s);
    // The fluff has stood for about 80 + 72 + 1 + 42 = 195 seconds, against the 301 allowed in the
    // withering test, and it leaves a fern rather than a sprout.
    EXPECT_FALSE(fluff);
    EXPECT_EQ(IdAt({13, 12}), kFern);
  });
}

TEST(WorkingObjects, AKettleBrewsWhatIsDroppedIn) {
  constexpr int kKettle = 601801, kToadstool = 100401, kHeart = 100301;
  World world{Clearing().With(kKettle, {{9, 9}}).With(kToadstool, {{12, 9}})};
  world.Play([](Player& player) {
    DragCell(player, {12, 9}, {9, 9});
    player.RunFor(4s);
    player.Shot("kettle_brews");
    // Brewing ends with a filled store; the tap that lays out the heart has to wait for it.
    player.WaitUntil([] { return FindOnMap(kKettle)->Data()->HasStore(); });
    TapCell(player, {9, 9});
    player.RunFor(2s);
    EXPECT_EQ(CountOnCuredLand(kHeart), 1);
    EXPECT_EQ(CountOnCuredLand(kToadstool), 0);
  });
}

/// Past the first chapter, and so free to play the second.
Account ChapterPlayer() {
  // Indexing the level map adds the entry for chapter 1 if the save has none, so the flag is set
  // either way.
  return Account::PastTutorial().AtLevel(5).Edited(
      [](SavedGame& game) { (*game.mutable_level()->mutable_normal()->mutable_levelmap())[1].set_finish(true); });
}

void EnterChapter(Player& player, int chapter) {
  GameMgr::InChapterState(chapter, ChapterType::General);
  // The exit button can be tapped only once the chapter is up, which makes it the sign that
  // dragging may begin.
  player.WaitUntil([&] { return player.CanTap("exitButton"); });
  player.RunFor(1s);
}

TEST(WorkingObjects, InAChapterMergedBombsGoOffAndSetOffBuriedOnes) {
  World world{ChapterPlayer()};
  world.Play([](Player& player) {
    EnterChapter(player, 2);
    BringIntoView(player, {3, 4}, {8, 6});
    player.Shot("chapter_bombs");
    // Both must hold at the start, or finding the cell cured and empty later would prove nothing
    // about the buried bomb.
    ASSERT_EQ(IdAt({4, 6}), kBlast);
    ASSERT_FALSE(IsCured({4, 6}));

    DragCell(player, {3, 4}, {2, 6});  // the third in the column on the left shore
    player.RunFor(1s);
    player.Shot("chapter_bombs_merged");
    player.RunFor(6s);
    EXPECT_EQ(IdAt({2, 6}), kBlast);  // what the merge leaves
    for (const Point cell : {Point{4, 5}, {4, 6}, {4, 7}, {5, 5}, {5, 7}})
      EXPECT_TRUE(IsCured(cell)) << cell.ToString();
    EXPECT_EQ(IdAt({4, 6}), 0);  // the buried one went off
    EXPECT_EQ(IdAt({3, 5}), 0);  // the rocket beside them joined the merge
    // Two cells from the buried bomb and so still dead, which leaves it for the next blast to
    // cure.
    EXPECT_FALSE(IsCured({6, 6}));

    // The bomb left by the merge is carried next to {6, 6} and set off by a tap. Cells such as {8,
    // 6} and {6, 4} lie beyond its neighbours and are cured through the cracker it sets off.
    DragCell(player, {2, 6}, {5, 6});
    TapCell(player, {5, 6});
    player.RunFor(1s);
    player.Shot("chapter_bomb_reaches_the_cracker");
    player.RunFor(6s);
    EXPECT_EQ(CountOnMap(kCross), 0);
    for (const Point cell : {Point{6, 6}, {7, 6}, {8, 6}, {8, 7}, {6, 4}})
      EXPECT_TRUE(IsCured(cell)) << cell.ToString();
    EXPECT_EQ(CountOnMap(kBlast), 0);
  });
}

}  // namespace

TEST(WorkingObjects, ASpawnThatComesAsTheConnectionGoesWaitsForIt) {
  constexpr Point kSpawner{10, 10};
  World world{Clearing().With(kDandelion, {{kSpawner.x, kSpawner.y}})};
  // Looks the spawner up afresh at each call, so no pointer is held across the lost connection.
  const auto spawner = [&] { return MapMgr::GetEntity(kSpawner)->Data(); };
  world.Play([&](Player& player) {
    player.RunFor(2s);
    const std::int64_t end = spawner()->DerivativeOutTimeStamp();
    // The stamp is in milliseconds: with 90,000 left, this skips 90 - 2 = 88 seconds and stops
    // just short of the spawn.
    player.Skip(Player::Seconds((end - TimerMgr::TimestampMillisecond()) / 1000.0 - 2));
    ASSERT_TRUE(LoseTheConnectionAsItEnds(player, spawner()->derivativeTimeForm.needTimer));
    EXPECT_EQ(CountOnCuredLand(kFluff), 0);
    // An unchanged end means that the spawner has not begun another round while its spawn is held
    // back.
    EXPECT_EQ(spawner()->DerivativeOutTimeStamp(), end);

    // Nothing was lost on the way, so the game comes back without fresh game data, and the spawn with it.
    AwaitReturnToPlay(player);
    // The single request is that of the login; a second would mean that the game had been loaded
    // anew.
    EXPECT_EQ(world.Server().Received(cmd::GetGameInfo).size(), 1u);
    player.WaitUntil([&] { return CountSaved(world.Me().Saved(), kFluff) == 1; });
    EXPECT_EQ(CountOnCuredLand(kFluff), 1);
  });
  world.Play([](Player&) { EXPECT_EQ(CountOnCuredLand(kFluff), 1); });
}
