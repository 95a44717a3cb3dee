/*
 * Plays merges on a cleared camp by dragging objects as a finger would, then checks the map and,
 * in many tests, the server's save or a second session. Most drags go through MergeBy, which
 * returns once the game has reported the merge complete. WouldMerge asks the rule alone and moves
 * nothing. Tests that need a merge still under way use HoldOver and Release instead. Layouts are
 * chosen so that the dragged object completes a group only at the drop cell.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_graphic.h"
#include "game/account/player_model.h"
#include "game/account/settings/setting_model.h"
#include "game/app/game_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/land/purification.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_queries.h"
#include "game/map/merge/merge.h"
#include "game/map/merge/merge_hints.h"
#include "game/map/merge/merge_rule.h"
#include "game/map/view/map_object.h"
#include "resources/res_mgr.h"
#include "support/journey/clearing.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr int kSprout = 100101;
constexpr int kFern = 100102;
constexpr int kPebble = 300101;
constexpr int kEgg = 520301;
constexpr int kToadstool = 100401, kToadstoolPair = 100402, kBlueCaps = 100403;
constexpr int kMossling = 520302;

/// Drags, and waits until the results have come to rest.
void MergeBy(Player& player, Point from, Point to) {
  bool over = false;
  // The listener goes in before the drag so that no completion is missed. It must come out again
  // before the function returns, because it writes to a local variable by reference.
  const ListenerId listener = MapMgr::OneMergeCompleteCallBack.Add([&over] { over = true; });
  DragCell(player, from, to);
  player.WaitUntil([&over] { return over; }, 5s);
  MapMgr::OneMergeCompleteCallBack.Remove(listener);
  player.RunFor(500ms);
}

// Besides its answer, the check leaves the partners it found in MapMgr::JudgeMergeList, which the
// test of touching sides reads straight afterwards.
bool WouldMerge(Point from, Point to) {
  return MapMgr::CheckCanMergeNoShowTip(MapMgr::GetEntity(from), MapMgr::GetMapGrid(to));
}

TEST(Merge, ThreeSproutsBecomeAFernThatSurvivesAKill) {
  World world{Clearing().With(kSprout, {{9, 9}, {10, 9}, {13, 9}})};
  world.Play([&world](Player& player) {
    // With the answer held back, the fern on the map can only come from the game itself, while the
    // experience must stay at 0 until Release.
    world.Server().Withhold(cmd::MergeObject);
    HoldOver(player, {13, 9}, {11, 9});
    player.RunFor(500ms);
    player.Shot("merge_preview");
    // The partners lean towards the cell under the finger while the drop would merge them.
    const Vec2 target(MapMgr::GetWorldPosByPoint({11, 9}));
    // Each partner must stand nearer to the target than the centre of its own cell does, so the
    // test asks for a lean without fixing how far it goes.
    for (const Point partner : {Point{9, 9}, Point{10, 9}}) {
      const Loan<MapObject> sprout = MapMgr::GetEntity(partner);
      EXPECT_EQ(sprout->CurrentStatus, StatusName::MergeAnimation);
      const Vec2 home(MapMgr::GetWorldPosByPoint(partner));
      EXPECT_LT(glm::distance(Vec2(sprout->GetNode().Position()), target), glm::distance(home, target));
    }
    player.Release();
    player.RunFor(1500ms);
    EXPECT_EQ(IdAt({11, 9}), kFern);
    EXPECT_EQ(PlayerModel::GameData().Exp(), 0) << "the experience waits for the server's answer";
    world.Server().Release();
    player.WaitUntil([] { return PlayerModel::GameData().Exp() > 0; }, 5s);
    player.RunFor(1500ms);
    player.Shot("merged");
    const Loan<MapObject> fern = MapMgr::GetEntity(Point{11, 9});
    EXPECT_TRUE(fern->ActiveSelf());
    EXPECT_EQ(fern->CurrentStatus, StatusName::Idle);
    player.Kill();
  });
  // Read between the sessions, after the kill, so it is what the server holds and not what the
  // game had in memory.
  const int savedExp = world.Me().Saved().game().currencymaterial().exp();
  world.Play([savedExp](Player&) {
    EXPECT_EQ(IdAt({11, 9}), kFern);
    EXPECT_EQ(CountOnCuredLand(kSprout), 0);
    EXPECT_GT(savedExp, 0);
  });
}

/// Toadstool pairs give now and then a star or a heart, and most often, when neither comes, a toadstool from their
/// spores.
TEST(Merge, MushroomsPayFromTheirLastTierWhenTheFirstTwoMiss) {
  // Six threes on every other row, which touch nothing else.
  std::vector<Account::Cell> pairs;
  // Each row holds a pair at 8 and 9 and a run at 11, 12 and 13, with a sixth piece one cell up at
  // 14. Moving 11 to 10 makes the three 8, 9, 10 and opens a gap at 11. Moving the sixth down
  // makes the three 12, 13, 14. Three rows thus give six separate merges.
  for (int y = 8; y <= 12; y += 2) pairs.insert(pairs.end(), {{8, y}, {9, y}, {11, y}, {12, y}, {13, y}, {14, y + 1}});
  World world{Clearing().With(kToadstoolPair, pairs)};
  world.Play([&world](Player& player) {
    for (int y = 8; y <= 12; y += 2) {
      MergeBy(player, {11, y}, {10, y});
      MergeBy(player, {14, y + 1}, {14, y});
    }
    BringIntoView(player, {8, 8}, {14, 13});
    player.Shot("mushrooms_merged");
    EXPECT_EQ(CountOnCuredLand(kBlueCaps), 6) << "each merge gives its regular result too";
    int spores = 0;
    // The extra toadstools come by chance, so their number is taken from the merges the game
    // reported to the server. The map must then show just as many, and at least one.
    for (const auto& merge : world.Server().Received<network::MergeObjectEvent>(cmd::MergeObject)) {
      spores += std::ranges::count(merge.addobject(), kToadstool, [](const auto& add) { return add.object().id(); });
    }
    EXPECT_GT(spores, 0);
    EXPECT_EQ(CountOnCuredLand(kToadstool), spores);
  });
}

TEST(Merge, FiveGiveTwoAndFourLeaveOneOver) {
  World world{Clearing()
                  .With(kSprout, {{9, 9}, {10, 9}, {9, 10}, {12, 9}, {14, 11}})
                  .With(kPebble, {{9, 13}, {10, 13}, {12, 13}, {13, 11}})};
  world.Play([](Player& player) {
    // At {11, 9} the dragged sprout joins {10, 9} and {12, 9}, and through {10, 9} also {9, 9} and
    // {9, 10}. That makes five, which give two ferns and leave no sprout.
    MergeBy(player, {14, 11}, {11, 9});
    EXPECT_EQ(CountOnCuredLand(kFern), 2);
    EXPECT_EQ(CountOnCuredLand(kSprout), 0);
    // Four pebbles meet here: three become one of the next kind, whose id is one higher, and the
    // fourth stays on the cell of the drop.
    MergeBy(player, {13, 11}, {11, 13});
    EXPECT_EQ(IdAt({11, 13}), kPebble);
    EXPECT_EQ(CountOnCuredLand(kPebble + 1), 1);
  });
  const SavedGame saved = world.Me().Saved();
  EXPECT_EQ(CountSaved(saved, kFern), 2);
  EXPECT_EQ(CountSaved(saved, kPebble), 1);
  EXPECT_EQ(CellOf(saved, {11, 13}).entity().id(), kPebble);
}

TEST(Merge, CuresTheLandOfItsPartnersAndSparesWhatStoodInTheWay) {
  World world{Clearing().With(kSprout, {{9, 9}, {10, 9}, {13, 9}}).With(kPebble, {{11, 9}}).WithDeadLand(3, {{9, 9}})};
  world.Play([](Player& player) {
    // The drop cell is taken by a pebble, yet the sprout still merges with its neighbours at {10,
    // 9} and {9, 9}. The fern has to find another cell, so it is counted and not looked up at a
    // fixed place.
    MergeBy(player, {13, 9}, {11, 9});
    EXPECT_EQ(MapMgr::GetMapGrid(9, 9)->State(), MapGridState::UnlockAndCured);
    EXPECT_EQ(IdAt({11, 9}), kPebble);
    EXPECT_EQ(CountOnCuredLand(kFern), 1);
  });
  const SavedGame saved = world.Me().Saved();
  EXPECT_EQ(CellOf(saved, {9, 9}).state(), data::GridStateUnlockAndCured);
  EXPECT_EQ(CountSaved(saved, kFern), 1);
}

TEST(Merge, OneCutShortByLeavingTheCampSettlesBeforeTheCreaturesStop) {
  World world{Clearing().With(kEgg, {{9, 9}, {10, 9}, {13, 9}}).With(kSprout, {{9, 12}, {10, 12}, {13, 12}})};
  world.Play([](Player& player) {
    // Only one step runs after each release. MergeBy would wait until the results had settled, and
    // nothing would be left to cut short.
    for (const int row : {9, 12}) {
      HoldOver(player, {13, row}, {11, row});
      player.Release();
      player.Step();
    }
    // The hatching and the growing are still on their way when the camp is left.
    player.Tap("defensiveEntranceButton");
    // The first round waits for the defence map and taps the way back, the second waits for the
    // camp. Each also waits for the loading animation to go before anything is tapped or checked.
    for (const GameState state : {GameState::FightDefMap, GameState::MainScene}) {
      player.WaitUntil([state] { return GameMgr::GetGameState() == state && !MapMgr::loadingMap; });
      player.WaitUntil([] { return !MapLoadBase::LoadAnimation()->ActiveSelf(); });
      if (state == GameState::FightDefMap) player.Tap("baseCampEntranceButton");
    }
    const Loan<MapObject> fern = MapMgr::GetEntity(Point{11, 12});
    ASSERT_TRUE(fern);
    EXPECT_EQ(IdAt({11, 12}), kFern);
    EXPECT_EQ(fern->CurrentStatus, StatusName::Idle);
    const Loan<MapObject> mossling = FindOnMap(kMossling);
    ASSERT_TRUE(mossling);
    EXPECT_NE(mossling->CurrentStatus, StatusName::Merge);
  });
}

TEST(Merge, EggsHatchACreatureThatTheServerKeeps) {
  World world{Clearing().With(kEgg, {{9, 9}, {10, 9}, {13, 9}})};
  world.Play([](Player& player) { MergeBy(player, {13, 9}, {11, 9}); });
  // A new session builds the camp from what the server kept, so a creature that lived only in the
  // first session would be missing here.
  world.Play([](Player&) { EXPECT_EQ(CountOnMap(kMossling), 1); });
}

TEST(Merge, LargeObjectsMergeByAnyOfTheirCells) {
  constexpr int kHill = 300201;
  // The given cells do not touch: {8, 8} and {10, 8} lie two apart, and {11, 10} is next to
  // neither. The merge can only come from the other cells that the hills cover.
  World world{Clearing().With(kHill, {{8, 8}, {10, 8}, {13, 12}})};
  world.Play([](Player& player) { MergeBy(player, {13, 12}, {11, 10}); });
  EXPECT_EQ(CountSaved(world.Me().Saved(), kHill), 0);
  EXPECT_EQ(CellOf(world.Me().Saved(), {11, 10}).entity().id(), kHill + 1);
}

TEST(Merge, FiveCreaturesFlyTogetherButFourStayApart) {
  World world{Clearing().WithMonsters(kMossling, 5)};
  world.Play([](Player& player) {
    const MapObjectList five = MapMgr::GetMonstersById(kMossling).Values();
    // Four are refused and all five stay on the map, so the same list can be used whole for the
    // merge that follows.
    EXPECT_FALSE(MapMgr::FloatingMerge({five.begin() + 1, five.end()}, Vec3(0)));
    EXPECT_EQ(CountOnMap(kMossling), 5);

    EXPECT_EQ(MapMgr::FloatingMerge(five, Vec3(0)).value().buildMonsterList.size(), 2);
    player.RunFor(1s);
    // The list still has its five entries, but each loan reads as null once its creature is gone,
    // which shows that all five were used up.
    EXPECT_EQ(std::ranges::count(five, nullptr), 5);
    EXPECT_TRUE(FindOnMap(kMossling + 1)->ActiveSelf());
  });
}

/// The particles of a merge of creatures set off from the cell of the last merge on the ground, not from the middle of
/// the view.
TEST(Merge, CreaturesSendTheirParticlesFromTheLastMergeOnTheGround) {
  constexpr int kNeeds4 = 1;
  // One group of dead cells lies beside the merge at {11, 9}, the other around {14, 13}, where the
  // view is moved later. Which group gathers the particle tells where it set off.
  const std::vector<Account::Cell> byTheMerge{{10, 10}, {11, 10}, {12, 10}}, inView{{13, 13}, {14, 13}, {14, 12}};
  World world{Clearing()
                  .With(kSprout, {{9, 9}, {10, 9}, {13, 9}})
                  .WithMonsters(kMossling, 3)
                  .WithDeadLand(kNeeds4, byTheMerge)
                  .WithDeadLand(kNeeds4, inView)};
  world.Play([&](Player& player) {
    // Mosslings that give a particle of power 1 besides their next kind.
    const int tables = TableDataMgr::Event_OnLoadOneTableData.Add([](const std::string& name) {
      std::string text = ResMgr::LoadText(name).value_or("");
      if (name != "MergeEventTableData") return text;
      const std::string plain = R"({"id":520302,"targetId":520303})";
      const std::size_t at = text.find(plain);
      EXPECT_NE(at, std::string::npos);
      return text.replace(at, plain.size(),
                          R"({"id":520302,"targetId":520303,"mustHaveOutput":true,"otherOutputRate":10000,)"
                          R"("extraRate1":10000,"extraItemCount1":{"min":1,"max":1},"extraItems1":"[1,601001]"})");
    });
    // Tables already in memory would not pass through the listener, so they are dropped and read
    // again. At the end the listener is removed first and the tables are dropped after it, so that
    // the edited row does not outlast the test.
    TableDataMgr::UnloadAllTableData();

    MergeBy(player, {13, 9}, {11, 9});
    BringIntoView(player, {14, 13});
    const Point middle = MapMgr::GetPointByWorld(Vec3(ScreenGestureTool::MapCameraPos(), 0));
    // Counts steps along both axes: with the view centred on {14, 13}, that is 3 + 4 = 7. Were the
    // view still near the merge, both starting places would favour the same cells.
    ASSERT_GE(std::abs(middle.x - 11) + std::abs(middle.y - 9), 4) << "the view has left the merge";
    ASSERT_TRUE(MapMgr::FloatingMerge(MapMgr::GetMonstersById(kMossling).Values(), Vec3(0)));
    // The start is awaited before the end. Waiting only for the end would succeed at once, before
    // the particle had begun its work.
    player.WaitUntil([] { return MapMgr::IsPurifying(); }, 5s);
    player.WaitUntil([] { return !MapMgr::IsPurifying(); }, 10s);
    TableDataMgr::Event_OnLoadOneTableData.Remove(tables);
    TableDataMgr::UnloadAllTableData();

    const auto gathered = [](const std::vector<Account::Cell>& cells) {
      int sum = 0;
      for (const Account::Cell& cell : cells) sum += MapMgr::GetMapGrid(cell.x, cell.y)->data->CurPurificationValue();
      return sum;
    };
    EXPECT_EQ(gathered(byTheMerge), 1);
    EXPECT_EQ(gathered(inView), 0);
  });
}

/// With "Overlapping" on, an egg dropped beside two of its kind stays where it was dropped, and a log dropped onto a
/// log that touches a third merges the three.
TEST(Merge, WithOverlappingOnOnlyADropOntoAPartnerMerges) {
  // They are static because the lambda captures nothing, yet EXPECT_EQ binds these constants by
  // reference.
  static constexpr int kLog = 200201, kLogPile = 200202;
  World world{Clearing().With(kLog, {{9, 9}, {10, 9}, {13, 9}}).With(kEgg, {{9, 12}, {10, 13}, {13, 12}})};
  world.Play([](Player& player) {
    // The empty cell {10, 12} touches the eggs at {9, 12} and {10, 13}. The same drop is asked
    // about with the setting off, to show that only the setting stops it below.
    EXPECT_TRUE(WouldMerge({13, 12}, {10, 12})) << "beside two, with the setting off";
    SettingModel::ChangeSwitch(SwitchSettingEnum::Overlapping, true);
    DragCell(player, {13, 12}, {10, 12});
    player.RunFor(1s);
    EXPECT_EQ(IdAt({10, 12}), kEgg);
    EXPECT_EQ(CountOnCuredLand(kEgg), 3) << "beside two, with the setting on";
    BringIntoView(player, {9, 9}, {13, 13});
    player.Shot("merge_overlap_beside");

    MergeBy(player, {13, 9}, {10, 9});
    EXPECT_EQ(IdAt({10, 9}), kLogPile);
    EXPECT_EQ(CountOnCuredLand(kLog), 0) << "onto one that touches a third";
    BringIntoView(player, {9, 9}, {13, 13});
    // The first pile of logs opens its news of a new defence, whose frame is still empty as it opens.
    player.RunFor(1s);
    player.Shot("merge_overlap_onto");
  });
}

TEST(Merge, PartnersTouchBySidesAndHintsPreferEggs) {
  constexpr int kMysteryLand = 6;
  World world{Clearing()
                  .With(kSprout, {{9, 9}, {9, 8}, {11, 9}, {14, 9}, {12, 9}})
                  .With(kEgg, {{9, 13}, {10, 13}, {14, 13}})
                  .WithDeadLand(kMysteryLand, {{12, 9}})};
  world.Play([](Player&) {
    ASSERT_TRUE(WouldMerge({14, 9}, {10, 9}));
    std::vector<Point> order;
    for (const Loan<MapObject>& partner : MapMgr::JudgeMergeList) order.push_back(partner->StaticPos());
    // The dragged sprout comes first, then the search follows each branch to its end: {9, 9} and
    // its neighbour {9, 8} come before {11, 9}, the other side of the drop cell. The sprout at
    // {12, 9} touches {11, 9} but stands on mystery land and is left out.
    EXPECT_EQ(order, (std::vector<Point>{{14, 9}, {9, 9}, {9, 8}, {11, 9}}));
    EXPECT_FALSE(WouldMerge({14, 9}, {10, 10})) << "corners do not touch";
    // The dragged sprout and {11, 9} make only two, and {12, 9} would have been the third.
    EXPECT_FALSE(WouldMerge({14, 9}, {11, 10})) << "mystery land hides the third";

    // The sprouts could merge as well, so the answer shows that eggs go first. The hint moves the
    // lone egg at {14, 13} to {11, 13}, beside the pair.
    const std::optional<MergeHint> hint = MapMgr::FindCanMergeEggMapObjectPriority();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->id, kEgg);
    EXPECT_EQ(hint->from, (Point{14, 13}));
    EXPECT_EQ(hint->to, (Point{11, 13}));
    EXPECT_FALSE(MapMgr::FindCanMergeMapObject(kFern));
  });
}

}  // namespace
