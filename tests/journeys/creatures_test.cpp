/*
 * Plays through what creatures do on the camp map: harvesting, carrying, sleeping, wandering,
 * breaking obstacles and polluting, and checks the map objects, the screen and the server's
 * records. A test describes a camp, builds a World from it and plays one or more sessions. The
 * World keeps the server and the device's files between sessions, so a later session shows what
 * outlived the earlier one. Inside a session, cells are brought into view, tapped or dragged, and
 * the test waits for a status or count to change. MapMgr holds the map as global state, which the
 * tests read directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "base/debug.h"

#include "engine/input/collider.h"
#include "engine/input/input_feed.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "framework/com_util/layers.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/companion/vuzi_entity.h"
#include "game/companion/vuzi_model.h"
#include "game/creatures/centralized_harvest.h"
#include "game/creatures/collecting.h"
#include "game/creatures/sleeping.h"
#include "game/hud/bars/progress_bar.h"
#include "game/hud/tip_widgets.h"
#include "game/map/loading/map_grid.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/model/visit_others_model.h"
#include "game/map/view/map_object.h"
#include "game/shop/month_card_ui_ctrl.h"
#include "net/net_mgr.h"
#include "support/journey/clearing.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"
#include "tables/rows/map_events.h"
#include "tables/table_data_mgr.h"
#include "ui/dialogs/focus_collect_ui_ctrl.h"

namespace {

// Clearing places objects by these ids, and FindOnMap, IdAt and CountOnCuredLand find them again
// by the same ids. In these tests a daisy yields kHeart, a cottage and a clover yield kCoin, and a
// pine and a dead tree yield kLog.
constexpr int kMossling = 520302;
constexpr int kChestnut = 200101;
constexpr int kDaisy = 100202;
constexpr int kHeart = 100301;
constexpr int kClover = 100103;
constexpr int kGoldenGrass = 100105;
constexpr int kCottage = 200204;
constexpr int kPine = 200103;
constexpr int kCoin = 720101;
constexpr int kDeadTree = 600501;
constexpr int kLog = 200201;
constexpr int kGloomling = 610301;
/// A harvest's count that is not full, loaded without its recharge.
constexpr std::string_view kRepairedHarvest = "采集相关：本地不存在充能时间戳";

// Looks the creature up at each call, so it can be used in a later session or after a change of
// map without holding on to an earlier Loan.
Loan<MapObject> Monster() { return FindOnMap(kMossling); }

// Sees only the status at the moments when WaitUntil looks. To check a sequence, await its steps
// in order, as the first test does from Collecting to Sleeping.
void AwaitStatus(Player& player, const Loan<MapObject>& creature, StatusName status) {
  player.WaitUntil([&] { return creature->CurrentStatus == status; });
}

TEST(Creatures, OneHarvestsUnaskedAndLaysTheOutputBesideItsLike) {
  // The last two arguments are the number of creatures and the action points each starts with.
  // With a single point, one harvest is enough to send the creature to sleep.
  World world{Clearing().With(kDaisy, {{9, 9}}).With(kHeart, {{13, 11}}).WithMonsters(kMossling, 1, 1)};
  world.Play([](Player& player) {
    BringIntoView(player, {9, 9}, {13, 11});
    const Loan<MapObject> monster = Monster();
    AwaitStatus(player, monster, StatusName::Collecting);
    player.RunFor(1500ms);
    player.Shot("creature_collects");
    AwaitStatus(player, monster, StatusName::TransportStatus);
    EXPECT_EQ(monster->Data()->currentAp, 0);
    EXPECT_TRUE(monster->collectionOutput);
    player.RunFor(1s);
    player.Shot("creature_carries");

    AwaitStatus(player, monster, StatusName::Idle);
    // The heart placed at the start and the new one: the output has to land within one cell of its
    // like.
    EXPECT_EQ(std::ranges::count(Point{13, 11}.Surrounded8AndSelfList(), kHeart, IdAt), 2);
    EXPECT_FALSE(monster->collectionOutput);

    AwaitStatus(player, monster, StatusName::Sleeping);
    EXPECT_FALSE(monster->ActiveSelf());
    // A sleeper leaves the active list as well as being hidden, so loops over the active creatures
    // do not meet it.
    EXPECT_TRUE(MapMgr::activeMonsterList.empty());
    // The last one asleep is told by the banner, which stays for six seconds.
    ASSERT_EQ(secondLevelTipPool.Live().size(), 1u);
    EXPECT_EQ(secondLevelTipPool.Live().front()->text->Text(), L10Mgr::GetText(201000032));
    EXPECT_TRUE(thirdLevelTipPool.Live().empty());
    player.RunFor(3s);
    player.Shot("creature_sleeps");
  });
  world.Play([](Player& player) {
    EXPECT_EQ(CountOnCuredLand(kHeart), 2);
    EXPECT_EQ(Monster()->CurrentStatus, StatusName::Sleeping);
    // Skips time until the creature has an action point again, but at most 100 times 5 seconds. If
    // none comes back, the wait below fails instead of this loop running for ever.
    for (int skips = 0; skips < 100 && !Monster()->HaveAction(); ++skips) player.Skip(5s);
    AwaitStatus(player, Monster(), StatusName::Collecting);
    EXPECT_TRUE(Monster()->ActiveSelf());
  });
}

TEST(Creatures, ADoubleTapOrADragSendsOneAndATapTakesItsLoad) {
  World world{Clearing().With(kDaisy, {{9, 9}}).With(kCottage, {{12, 9}}).WithMonsters(kMossling)};
  world.Play([](Player& player) {
    // The double tap sends the creature to the daisy and the drag sends it to the cottage. Each
    // sets its own flag, so the test can tell which way the order was given.
    const Loan<MapObject> monster = Monster();
    const Ref<MapObjectGameData> cottage = FindOnMap(kCottage)->Data();
    DoubleTap(player, {9, 9});
    EXPECT_TRUE(monster->playerOperateMonster_DoublicClick);
    player.WaitUntil([&] { return monster->CarryCollectionOutput(); });
    TapObject(player, monster);
    // The tap makes the creature put its load down at once, where it counts as an object on the
    // land.
    EXPECT_EQ(CountOnCuredLand(kHeart), 1);

    player.RunFor(1s);
    // The drag starts at the creature and ends at the cottage, so both must be on the screen.
    BringIntoView(player, {9, 9}, {12, 9});
    // Taken as a number before the drag, since the cottage's data changes as the coin is taken
    // from its waiting output.
    const int waiting = cottage->fixedOutPutAmount;
    ASSERT_TRUE(cottage->CanGainFixedOutPut());
    player.Drag(GripOf(*monster), ScreenPointOf({12, 9}));
    EXPECT_TRUE(monster->playerOperateMonster_Drag);
    player.WaitUntil([&] { return monster->Data()->carryCollectionOutput == kCoin; });
    EXPECT_EQ(cottage->fixedOutPutAmount, waiting - 1);
    player.RunFor(500ms);
  });
}

// On a slow machine a frame takes in a quick double tap a phase of the finger at a time, so the second tap reaches the
// map frames after it came. It still counts from when it came.
TEST(Creatures, AQuickDoubleTapOnAFlowerSendsTheMonsterEvenWhenFramesAreSlow) {
  World world{Clearing().With(kDaisy, {{9, 9}}).WithMonsters(kMossling)};
  world.Play([](Player& player) {
    BringIntoView(player, {9, 9});
    // Worked out once: both taps must hit the same point, and the view does not move between them.
    const Vec2 flower = GripOf(*MapMgr::GetEntity({9, 9}));
    const auto tap = [&] {
      // Down and up are fed without a frame between them, as a quick finger does on a slow
      // machine.
      InputFeed::FingerDown(0, flower);
      InputFeed::FingerUp(0);
    };
    tap();
    player.Skip(100ms);
    tap();
    // The two taps make four phases. Four long frames are enough to take them all in, by which
    // time the second tap is handled well after the moment it was made.
    for (int frame = 0; frame < 4; ++frame) player.Skip(200ms);
    EXPECT_TRUE(Monster()->playerOperateMonster_DoublicClick) << "the double tap was taken for two taps";
  });
}

/// Sends the monster to harvest, and takes what it brings.
void HarvestBy(Player& player, Point cell) {
  // The creature must be free and have an action point left. Callers that harvest repeatedly
  // therefore start it with 8.
  DoubleTap(player, cell);
  player.WaitUntil([] { return Monster()->CarryCollectionOutput(); });
  // Taking the load puts it on the land, so that callers can count it, and frees the creature for
  // the next call.
  TapObject(player, Monster());
  player.RunFor(1s);
}

TEST(Creatures, AHarvestUsesUpACloverWhileAPineGrowsItsLogsAgain) {
  // One creature does all the work, so its 8 action points have to cover the clover's three
  // harvests and the pine's.
  World world{Clearing().With(kClover, {{9, 9}}).With(kPine, {{12, 9}}).WithMonsters(kMossling, 1, 8)};
  world.Play([&](Player& player) {
    BringIntoView(player, {9, 9}, {12, 9});
    const Loan<MapObject> clover = MapMgr::GetEntity(Point{9, 9});
    const Loan<MapObject> pine = MapMgr::GetEntity(Point{12, 9});
    const int logs = pine->Data()->harvestTableData->harvestCount;
    // Stops with one harvest left: from 3 it runs for 3 and 2, which is two harvests. The last one
    // is made separately, so that the clover can be checked just before and just after it.
    for (int left = clover->Data()->harvestTableData->harvestCount; left > 1; --left) HarvestBy(player, {9, 9});
    player.Shot("clover_before_its_last_harvest");
    ASSERT_TRUE(clover);
    HarvestBy(player, {9, 9});
    // The Loan turns false when its object is removed from the map.
    EXPECT_FALSE(clover) << "the last harvest picks it clean";
    EXPECT_EQ(CountOnCuredLand(kCoin), 3);

    for (int i = 0; i < logs; ++i) HarvestBy(player, {12, 9});
    ASSERT_TRUE(pine) << "a tree stays when its logs are taken";
    EXPECT_EQ(CountOnCuredLand(kLog), logs);
    EXPECT_FALSE(MapMgr::CheckCanCollect(pine, false, false)) << "its logs grow again first";
    player.Shot("pine_without_logs");
    const auto reports = world.Server().Received<network::MonsterCollectEvent>(cmd::MonsterCollect);
    // Only the clover's last harvest may be reported as destroying its object. A second such
    // report would mean that the server lost the pine as well.
    EXPECT_EQ(std::ranges::count_if(reports, &network::MonsterCollectEvent::destroy), 1);
  });
  world.Play([&](Player& player) {
    EXPECT_EQ(CountOnCuredLand(kClover), 0);
    // Looked up again, since the new session has built its own map objects.
    const Loan<MapObject> pine = MapMgr::GetEntity(Point{12, 9});
    EXPECT_EQ(pine->Data()->remainCollectionCount, 0);
    // Five seconds more than the charge needs, so that the refill does not hang on the exact
    // second.
    player.Skip(std::chrono::seconds(pine->Data()->harvestTableData->chargeTime + 5));
    EXPECT_EQ(pine->Data()->remainCollectionCount, pine->Data()->harvestTableData->harvestCount);
    HarvestBy(player, {12, 9});
    // The logs of the first session are still on the land, and this harvest adds one.
    EXPECT_EQ(CountOnCuredLand(kLog), pine->Data()->harvestTableData->harvestCount + 1);
  });
}

TEST(Creatures, AHarvestsRechargeOutlivesAKillAndStartsAgainOnANewDeviceAndAVisit) {
  World world{Clearing().With(kPine, {{12, 9}}).WithMonsters(kMossling, 1, 8)};
  // Fetches the data anew at each call, because each session below builds the pine again and an
  // earlier reference would not follow it.
  const auto pine = [] { return MapMgr::GetEntity(Point{12, 9})->Data(); };
  const auto harvest = [&](Player& player) {
    BringIntoView(player, {9, 9}, {12, 9});
    DoubleTap(player, {12, 9});
    // Waits for the count to fall, not for the load to be carried home, so the caller can end the
    // session in the very frame of the harvest.
    player.WaitUntil([&] { return pine()->remainCollectionCount < pine()->harvestTableData->harvestCount; });
  };
  world.Play([&](Player& player) {
    harvest(player);
    player.Kill();  // in the frame of the harvest
  });
  // The local row has the harvest with its recharge: the recharge goes on, and nothing is repaired.
  world.Play([&](Player& player) {
    EXPECT_EQ(pine()->remainCollectionCount, pine()->harvestTableData->harvestCount - 1);
    // The end is kept as a point in time in seconds, so a value beyond the present means that the
    // recharge is still going on.
    EXPECT_GT(pine()->collectionChargeTimeStamp, TimerMgr::TimestampSecond());
    player.Skip(std::chrono::seconds(pine()->harvestTableData->chargeTime + 5));
    ASSERT_EQ(pine()->remainCollectionCount, pine()->harvestTableData->harvestCount);
    player.Kill();  // in the frame of the refill
  });
  // The server's count is full, and the local row has no recharge left.
  world.Play([&](Player& player) {
    EXPECT_EQ(pine()->remainCollectionCount, pine()->harvestTableData->harvestCount);
    // Zero stands for no recharge running.
    EXPECT_EQ(pine()->collectionChargeTimeStamp, 0);
    // Leaves the server with one harvest missing, which the two loads below depend on.
    harvest(player);
  });

  // The server keeps the count alone: without the camp's rows the recharge starts again from its whole charge time,
  // and says so in the log as a fault of the device's rows. A visited camp never has rows: the same there is no fault,
  // and no error line.
  const auto startsAgain = [&] {
    EXPECT_EQ(pine()->remainCollectionCount, pine()->harvestTableData->harvestCount - 1);
    // From the load, a few seconds ago.
    EXPECT_NEAR(pine()->collectionChargeTimeStamp - TimerMgr::TimestampSecond(), pine()->harvestTableData->chargeTime,
                30);
  };
  // Done between sessions, while the game is not running. The server's record of the pine stays as
  // it is.
  std::filesystem::remove_all(world.DataFolder() / "DB");
  // Launch gives control before the camp is entered, so the error can be announced before loading
  // brings it up.
  world.Launch([&](Player& player) {
    player.ExpectError(std::string(kRepairedHarvest));
    EnterGame(player);
    startsAgain();
  });
  const int host = world.Me().Id();
  world.AddPlayer("tablet");
  world.PlayOn("tablet", [&](Player& player) {
    VisitOthersModel::RequestVisitOthersBaseCamp(host, [] {});
    // The state alone is not enough: the host's camp must also have finished loading before its
    // pine can be read.
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::VisitOthersBaseCamp && !MapMgr::loadingMap; });
    startsAgain();
  });
}

TEST(Creatures, AHarvestsRechargeMovesWithItAndOutlivesAKillInTheFrameOfTheMove) {
  constexpr Point kHome{12, 9};
  // The cell next to the pine's first one. The two cells let the test tell a recharge that moved
  // along from one left behind under the old cell.
  constexpr Point kMoved{11, 9};
  World world{Clearing().With(kPine, {{kHome.x, kHome.y}}).WithMonsters(kMossling, 1, 8)};
  const auto pine = [](Point cell) { return MapMgr::GetEntity(cell)->Data(); };
  world.Play([&](Player& player) {
    BringIntoView(player, {9, 9}, kHome);
    DoubleTap(player, kHome);
    player.WaitUntil([&] { return pine(kHome)->remainCollectionCount < pine(kHome)->harvestTableData->harvestCount; });
    player.RunFor(3s);  // the creature carries its harvest away
    // The report of the harvest is settled before the move starts, so the kill can only cut short
    // what the move itself has to keep.
    player.WaitUntil([] { return !GameMgr::GameNetMgr().HaveNoReplaiedMessage(); });
    HoldOver(player, kHome, kMoved);
    player.Release();
    // Waits for the map to show the pine on its new cell, which is the first moment at which the
    // move counts as made.
    player.WaitUntil([&] { return IdAt(kMoved) == kPine; });
    player.Kill();  // in the frame of the move, before the rows' next hand-over to the writer
  });
  // The server has the pine on its new cell with its count, and the row of that cell its recharge: nothing is repaired.
  world.Play([&](Player&) {
    ASSERT_EQ(IdAt(kMoved), kPine);
    // The count comes back one short of full at the new cell. A full count would mean that the
    // harvest was forgotten in the move.
    EXPECT_EQ(pine(kMoved)->remainCollectionCount, pine(kMoved)->harvestTableData->harvestCount - 1);
    EXPECT_GT(pine(kMoved)->collectionChargeTimeStamp, TimerMgr::TimestampSecond());
  });
}

TEST(Creatures, AHarvestsCountAndRechargeOutliveACampLeftAsTheConnectionFails) {
  World world{Clearing().With(kPine, {{12, 9}}).WithMonsters(kMossling, 1, 8)};
  const auto pine = [] { return MapMgr::GetEntity(Point{12, 9})->Data(); };
  world.Play([&](Player& player) {
    BringIntoView(player, {9, 9}, {12, 9});
    DoubleTap(player, {12, 9});
    player.WaitUntil([&] { return pine()->remainCollectionCount < pine()->harvestTableData->harvestCount; });
    player.WaitUntil([] { return !GameMgr::GameNetMgr().HaveNoReplaiedMessage(); });
    // Kept as plain numbers, because the camp's objects are taken apart before these are compared.
    const int left = pine()->remainCollectionCount;
    const std::int64_t end = pine()->collectionChargeTimeStamp;
    // The phone changes networks in the frame in which the clouds open onto the defence map: the camp is taken
    // apart, and the defence map builds it again from what it held, with no login between.
    GameMgr::GameNetMgr().CloseConnect(DisconnectionType::NetworkConnectionChanged);
    GameMgr::SetMapIndex(MapIndexOf::kDefenceMap);
    GameMgr::SetGameState(GameState::FightDefMap);
    // First the loss must take effect, then the game may come back by itself or ask the player.
    // Both ways are accepted, as the test is about what the camp keeps and not about how the game
    // reconnects.
    player.WaitUntil([] { return !IsPlaying(); });
    player.WaitUntil([&] { return IsPlaying() || player.CanTap("reconnectButton"); });
    if (!IsPlaying()) Reconnect(player);
    ASSERT_EQ(GameMgr::GetGameState(), GameState::FightDefMap);
    GoToBaseCamp(player);
    EXPECT_EQ(pine()->remainCollectionCount, left);
    // The very same end, not merely one in the future: a recharge started afresh would have a
    // later one.
    EXPECT_EQ(pine()->collectionChargeTimeStamp, end);
    BringIntoView(player, {9, 9}, {12, 9});
    player.Shot("pine_back_from_the_defence_map");
  });
}

TEST(Creatures, WhatACreatureCarriesOutlivesACampLeftAsTheConnectionFails) {
  World world{Clearing().With(kPine, {{12, 9}}).WithMonsters(kMossling, 1, 8)};
  world.Play([&](Player& player) {
    BringIntoView(player, {9, 9}, {12, 9});
    DoubleTap(player, {12, 9});
    player.WaitUntil([] { return Monster()->CarryCollectionOutput(); });
    const int carried = Monster()->Data()->carryCollectionOutput;
    // Counted while the load is still in the creature's hands, so the one object more at the end
    // can only be this load.
    const int before = CountOnCuredLand(carried);
    // As the harvest's count above: the camp is taken apart while the creature is on its way home with its load,
    // and built again from the same records.
    GameMgr::GameNetMgr().CloseConnect(DisconnectionType::NetworkConnectionChanged);
    GameMgr::SetMapIndex(MapIndexOf::kDefenceMap);
    GameMgr::SetGameState(GameState::FightDefMap);
    player.WaitUntil([] { return !IsPlaying(); });
    player.WaitUntil([&] { return IsPlaying() || player.CanTap("reconnectButton"); });
    if (!IsPlaying()) Reconnect(player);
    ASSERT_EQ(GameMgr::GetGameState(), GameState::FightDefMap);
    GoToBaseCamp(player);

    const Loan<MapObject> monster = Monster();
    // Server and client must agree that the load is still on its way. If only one side forgot it,
    // the load would be lost or put down without a record.
    EXPECT_EQ(world.Me().Saved().game().monster().collect().size(), 1u) << "the server counts it as carried";
    EXPECT_EQ(monster->Data()->carryCollectionOutput, carried);
    EXPECT_TRUE(monster->collectionOutput) << "its marker shows what it brings";
    BringIntoView(player, {9, 9}, {12, 9});
    player.Shot("creature_carries_back_from_the_defence_map");
    player.WaitUntil([&] { return !monster->CarryCollectionOutput(); });
    // Exactly one more: the load is put down once, neither lost in the rebuilding nor doubled by
    // it.
    EXPECT_EQ(CountOnCuredLand(carried), before + 1);
    // The server hears of the delivery a little after the client makes it, so its record is
    // awaited and not read at once.
    player.WaitUntil([&] { return world.Me().Saved().game().monster().collect().empty(); });
  });
}

TEST(Creatures, GoldenGrassGrowsItsCoinsAgainOnlyWhileTheGameRuns) {
  World world{Clearing().With(kGoldenGrass, {{9, 9}}).WithMonsters(kMossling, 1, 8)};
  world.Play([](Player& player) {
    BringIntoView(player, {9, 9});
    // Shared by all harvests of this session, so the loop's limit and the count checked after it
    // come from the same plant.
    const Ref<MapObjectGameData> grass = MapMgr::GetEntity(Point{9, 9})->Data();
    for (int left = grass->harvestTableData->harvestCount; left > 0; --left) HarvestBy(player, {9, 9});
    EXPECT_EQ(grass->remainCollectionCount, 0);
  });
  // Time passes here with no game running. A recharge that went on by the clock would lose these
  // two hours.
  world.Skip(2h);
  world.Play([](Player& player) {
    const Ref<MapObjectGameData> grass = MapMgr::GetEntity(Point{9, 9})->Data();
    const int chargeTime = grass->harvestTableData->chargeTime;
    const float left = grass->CollectionChargeRemainTime();
    EXPECT_EQ(grass->remainCollectionCount, 0);
    EXPECT_GT(left, chargeTime / 2) << "the hours away count for nothing";
    // The conversion drops the fraction of a second, and the five added seconds make up for it.
    player.Skip(std::chrono::seconds(static_cast<int>(left) + 5));
    EXPECT_GT(grass->remainCollectionCount, 0) << "it grows again in its own time while the game runs";
  });
}

TEST(Creatures, TwoOnOneWaitingOutputLeaveTheCountAlone) {
  World world{Clearing().With(kCottage, {{12, 9}}).WithMonsters(kMossling, 2)};
  world.Play([&](Player& player) {
    const Loan<MapObject> cottage = FindOnMap(kCottage);
    MapObjectGameData& data = *cottage->Data();
    // A cottage with room for two, and one coin waiting, so that the second to finish takes nothing that waits.
    auto roomy = std::make_shared<HarvestEventTableData>(*data.harvestTableData);
    roomy->harvestAtSameTime = 2;
    data.harvestTableData = roomy;
    // The first to finish takes this coin and brings the amount to 0. The second then finds
    // nothing waiting, and this is the case under test.
    data.fixedOutPutAmount = 1;
    ASSERT_TRUE(data.CanGainFixedOutPut());
    ASSERT_EQ(data.remainCollectionCount, 0);

    BringIntoView(player, {9, 9}, {12, 9});
    // Copies the two Loans out of the list, so that later changes to the active list do not change
    // which creatures the test follows.
    const std::vector<Loan<MapObject>> pair(MapMgr::activeMonsterList.begin(), MapMgr::activeMonsterList.begin() + 2);
    for (const Loan<MapObject>& monster : pair) {
      // The creature may have wandered since the last look, so its present cell is asked for right
      // before it is gripped.
      BringIntoView(player, MapMgr::GetPointByWorld(monster->GetNode().Position()), {12, 9});
      player.Drag(GripOf(*monster), ScreenPointOf({12, 9}));
      EXPECT_TRUE(monster->playerOperateMonster_Drag);
    }
    // Both must be at work together. If one finished before the other started, there would be no
    // second harvest of the same output.
    player.WaitUntil([&] { return cottage->collectingCount == 2; });
    BringIntoView(player, {11, 8}, {13, 10});
    player.RunFor(1s);
    player.Shot("two_collect_one_output");
    player.WaitUntil([&] { return std::ranges::all_of(pair, &MapObject::CarryCollectionOutput); });

    EXPECT_EQ(data.remainCollectionCount, 0) << "0 must not fall to -1, which is unlimited";
    EXPECT_TRUE(cottage) << "the cottage is not used up";
    EXPECT_FALSE(MapMgr::CheckCanCollect(cottage, false, false)) << "nothing is left until the next coin";
    // The second's report leaves in the frame in which it takes its load, and reaches the server a little later.
    const auto reported = [&] { return world.Server().Received<network::MonsterCollectEvent>(cmd::MonsterCollect); };
    player.WaitUntil([&] { return !reported().empty(); });
    const auto reports = reported();
    // Two harvests were made, but only the second is reported with this command. It must not ask
    // the server to lower the count or remove the cottage, or the server would end up with the
    // state that the client avoided.
    ASSERT_EQ(reports.size(), 1) << "the first took the waiting coin, which is reported on its own";
    EXPECT_FALSE(reports[0].removecollectcount());
    EXPECT_FALSE(reports[0].destroy());
  });
  // The count is read again after a load, so a wrong value that had only been saved would show
  // here.
  world.Play([](Player&) { EXPECT_EQ(FindOnMap(kCottage)->Data()->remainCollectionCount, 0); });
}

TEST(Creatures, WanderersStayOnTheOpenLand) {
  World world{Clearing().AtLevel(12).WithMonsters(kMossling, 5)};
  world.Play([&](Player& player) {
    const std::vector<Loan<MapObject>> monsters = ObjectsOf(MapMgr::MonsterEntityMapObjectDict());
    ASSERT_EQ(monsters.size(), 5u);
    int walks = 0;
    for (int second = 0; second < 120; ++second) {
      player.RunFor(1s);
      for (const Loan<MapObject>& monster : monsters) {
        // Other statuses are passed over, as this test is about walking only.
        if (monster->CurrentStatus != StatusName::WanderStatus) continue;
        ++walks;
        const Ref<MapGrid> cell = MapMgr::GetMapGrid(monster->LogicPosition());
        ASSERT_TRUE(cell && cell->IsLand() && cell->State() != MapGridState::Locked)
            << "a wanderer has walked off the open land after " << second << " s";
      }
    }
    // Adds up sightings, not separate walks: 120 looks at 5 creatures give at most 600. The lower
    // bound keeps the test from passing when the creatures hardly moved.
    EXPECT_GT(walks, 50) << "too little wandering to tell";
  });
}

TEST(Creatures, WanderersStopOnDeadLandTooButClearOfTheCompanion) {
  // The new player's camp: a little cured land, dead land all around it, and the companion by its house.
  World world{Account::PastTutorial().AtLevel(12).WithMonsters(kMossling, 5)};
  world.Play([&](Player& player) {
    const std::vector<Loan<MapObject>> monsters = ObjectsOf(MapMgr::MonsterEntityMapObjectDict());
    ASSERT_EQ(monsters.size(), 5u);
    // Holds each creature's status at the last look, by the same index as `monsters`.
    std::vector<StatusName> was(monsters.size(), StatusName::Idle);
    int stops = 0;
    int onDeadLand = 0;
    // 480 steps of a quarter second make two minutes. Short steps matter because a stop is
    // recognised by comparing two looks in a row.
    for (int step = 0; step < 480; ++step) {
      player.RunFor(250ms);
      const Point companion = MapMgr::GetPointByWorld(MapMgr::GetSelfVuzi()->LogicPosition());
      for (std::size_t i = 0; i < monsters.size(); ++i) {
        const Loan<MapObject>& monster = monsters[i];
        // Stores the present status and returns the last one. A stop is a change from WanderStatus
        // to Idle between two looks, so a creature that stays idle is counted once.
        const StatusName before = std::exchange(was[i], monster->CurrentStatus);
        if (before != StatusName::WanderStatus || monster->CurrentStatus != StatusName::Idle) continue;
        ++stops;
        const Point cell = MapMgr::GetPointByWorld(monster->LogicPosition());
        const Ref<MapGrid> grid = MapMgr::GetMapGrid(cell);
        ASSERT_TRUE(grid && grid->IsLand() && grid->State() != MapGridState::Locked)
            << "a wanderer stopped off the open land at " << cell.x << "," << cell.y;
        if (grid->State() == MapGridState::UnlockButDead) ++onDeadLand;
        // The larger of the two offsets must be above 1, which keeps the companion's cell and its
        // eight neighbours free. An offset of (1, -1) gives 1 and fails, (2, 0) gives 2 and
        // passes.
        EXPECT_GT(std::max(std::abs(cell.x - companion.x), std::abs(cell.y - companion.y)), 1)
            << "a wanderer stopped on the companion at " << cell.x << "," << cell.y;
      }
    }
    EXPECT_GT(stops, 20) << "too little wandering to tell";
    // Without such a stop the test would not show that dead land is open to wanderers.
    EXPECT_GT(onDeadLand, 0) << "the wanderers keep off the dead land";
    player.Shot("wanderers_on_the_land");
  });
}

/// Whether `front` is drawn over `back`: by sorting layer, then by order.
bool DrawnOver(const MapObject::Sorting& front, const MapObject::Sorting& back) {
  const auto rank = [](const MapObject::Sorting& sorting) {
    return std::pair(SortingLayers::RankOf(SortingLayers::FromName(sorting.layer)), sorting.order);
  };
  // Pairs compare by their first part and use the second only on a tie: rank 2 with order 0 is
  // over rank 1 with order 99. With both equal the result is false either way round, so neither
  // counts as in front.
  return rank(front) > rank(back);
}

TEST(Creatures, AreDrawnBehindWhatStandsNearerAndTheirWorkWithThem) {
  World world{Clearing().With(kDaisy, {{10, 10}}).With(kChestnut, {{9, 9}, {9, 10}, {10, 9}, {11, 11}, {13, 12}})};
  world.Play([](Player& player) {
    const Loan<MapObject> house = FindOnMap(VuziModel::VUZIHOUSEID);
    // The near corner has the lowest coordinates and the last cell of the footprint is the far
    // one. Cells with smaller coordinates stand nearer, so one step below the near corner is in
    // front of the house and one step beyond the far corner is behind it.
    const Point houseNear = house->StaticPos();
    const Point houseFar = house->StaticMapGridList().back()->GetPoint();
    const Loan<MapObject> den = MapMgr::biologicalNest;
    const auto at = [](Point cell) {
      return MapMgr::AddOneMapObject_Floating(kMossling, MapMgr::GetWorldPosByPoint(cell));
    };
    const Loan<MapObject> behindHouse = at({houseFar.x + 1, houseFar.y + 1});
    const Loan<MapObject> beforeHouse = at({houseNear.x - 1, houseNear.y - 1});
    const Loan<MapObject> beforeDen = at(den->StaticPos());
    const Loan<MapObject> chestnut = MapMgr::GetEntity(Point{13, 12});
    const Loan<MapObject> behindChestnut = at({14, 13});
    behindChestnut->SetLogicPosition(MapMgr::GetWorldPosByPoint({14, 13}));
    player.RunFor(100ms);
    EXPECT_TRUE(DrawnOver(house->GetLayer(), behindHouse->GetLayer()));
    EXPECT_TRUE(DrawnOver(beforeHouse->GetLayer(), house->GetLayer()));
    EXPECT_TRUE(DrawnOver(beforeDen->GetLayer(), den->GetLayer()));
    EXPECT_TRUE(DrawnOver(chestnut->GetLayer(), behindChestnut->GetLayer()));

    // Where the chestnut covers the creature, a finger takes the chestnut.
    const LayerMask pickable = ~Layers::Mask({ComUtil::L_MAP_LAND});
    const Rect both = chestnut->entityCollider->Bounds().Intersection(behindChestnut->entityCollider->Bounds());
    int shared = 0;
    for (const Point step : FootprintAt(Point{0, 0}, Point{9, 9})) {
      // Samples the middles of a 9 by 9 grid laid over the shared rectangle: step 0 falls at
      // 0.5/9, about 6 percent of the side, and step 8 at 8.5/9, about 94 percent. No sample lies
      // on the edge.
      const Vec2 point = both.min + both.Size() * (step.ToVec2() + 0.5f) / 9.f;
      // The rectangle only bounds the shapes. A point counts only where both colliders are really
      // hit.
      if (!chestnut->entityCollider->OverlapPoint(point) || !behindChestnut->entityCollider->OverlapPoint(point))
        continue;
      ++shared;
      EXPECT_EQ(Physics2D::OverlapPoint(point, pickable), chestnut->entityCollider) << point.x << "," << point.y;
    }
    EXPECT_GT(shared, 0) << "the creature stands clear of the chestnut";

    // A collector's bar is drawn with it: over the collector and what it covers, under what covers it.
    DoubleTap(player, {10, 10});
    // Searches again at each call, since the active list can change from frame to frame. The
    // result is turned into a Loan before any more frames run.
    const auto collecting = [] {
      return std::ranges::find_if(MapMgr::activeMonsterList, [](const Loan<MapObject>& monster) {
        return monster->CurrentStatus == StatusName::Collecting;
      });
    };
    player.WaitUntil([&] { return collecting() != MapMgr::activeMonsterList.end(); });
    const Loan<MapObject> collector = *collecting();
    // The bar is there only while the creature collects, so its parts have to be checked during
    // the harvest.
    ASSERT_TRUE(collector->collectBar);
    const MapObject::Sorting creature = collector->GetLayer();
    // The chestnuts a cell nearer than the daisy stand in front of its collector, the one a cell farther behind it.
    const std::vector<std::pair<Point, bool>> chestnuts{
        {{9, 9}, true}, {{9, 10}, true}, {{10, 9}, true}, {{11, 11}, false}};
    for (const auto& [cell, nearer] : chestnuts) {
      const MapObject::Sorting object = MapMgr::GetEntity(cell)->GetLayer();
      EXPECT_EQ(DrawnOver(object, creature), nearer) << cell.ToString();
      // The bar is made of several renderers, and each must keep its place. One part with a wrong
      // order would show through a chestnut in front or vanish behind its own creature.
      for (const Handle<Renderer>& part : collector->collectBar->GetNode().GetComponentsInChildren<Renderer>()) {
        const MapObject::Sorting bar{part->SortingLayer(), part->SortingOrder()};
        EXPECT_EQ(bar.layer, creature.layer) << part->GetNode().Name();
        EXPECT_TRUE(DrawnOver(bar, creature)) << part->GetNode().Name();
        EXPECT_EQ(DrawnOver(object, bar), nearer) << cell.ToString() << " " << part->GetNode().Name();
      }
    }
    player.Shot("creatures_behind_and_before");
  });
}

TEST(Creatures, WanderersWalkBesideTheBuildingsNotThroughThem) {
  World world{Clearing().AtLevel(12).WithMonsters(kMossling, 6)};
  world.Play([&](Player& player) {
    // Gives the object on a cell only if it covers more than one cell, so plants and other small
    // objects do not count as buildings. Positions off the map and empty cells give null.
    const auto buildingAt = [](Vec3 position) -> Loan<MapObject> {
      const Ref<MapGrid> cell = MapMgr::GetMapGrid(position);
      return cell && cell->entity && cell->entity->StaticMapGridList().size() > 1 ? cell->entity : nullptr;
    };
    // Around Vuzi's house, on each of its sides.
    const Loan<MapObject> house = FindOnMap(VuziModel::VUZIHOUSEID);
    const Point near = house->StaticPos();
    const Point far = house->StaticMapGridList().back()->GetPoint();
    const std::vector<Loan<MapObject>> monsters = ObjectsOf(MapMgr::MonsterEntityMapObjectDict());
    ASSERT_EQ(monsters.size(), 6u);
    auto next = monsters.begin();
    // Six cells for six creatures: one at each side of the house and two at its corners. The size
    // check above keeps `next` from running past the end.
    for (const Point cell : {Point{near.x - 1, near.y}, Point{near.x, near.y - 1}, Point{far.x + 1, far.y},
                             Point{far.x, far.y + 1}, Point{near.x - 1, far.y + 1}, Point{far.x + 1, near.y - 1}}) {
      (*next++)->SetLogicPosition(MapMgr::GetWorldPosByPoint(cell));
    }
    std::vector<StatusName> was(monsters.size(), StatusName::Idle);
    std::vector<Loan<MapObject>> startedIn(monsters.size());
    int walks = 0;
    for (int step = 0; step < 240; ++step) {
      player.RunFor(250ms);
      for (std::size_t i = 0; i < monsters.size(); ++i) {
        const Loan<MapObject>& monster = monsters[i];
        const StatusName before = std::exchange(was[i], monster->CurrentStatus);
        if (monster->CurrentStatus != StatusName::WanderStatus) continue;
        // Notes the building the creature is in when a walk is first seen. It stays null if the
        // walk starts in the open.
        if (before != StatusName::WanderStatus) {
          ++walks;
          startedIn[i] = buildingAt(monster->LogicPosition());
        }
        const Loan<MapObject> building = buildingAt(monster->LogicPosition());
        // A walk that begins inside a building may lead out of it, but not into another one. For a
        // walk that began in the open, every building is forbidden.
        ASSERT_TRUE(!building || building == startedIn[i])
            << "a wanderer walks through the building at " << building->StaticPos().ToString();
      }
    }
    EXPECT_GT(walks, 10) << "too little wandering to tell";
  });
}

TEST(Creatures, AMergeInTheCollectionLogsTheStatusOfEachMergedCreatureByName) {
  World world{Clearing().AtLevel(12).WithMonsters(kMossling, 5)};
  world.Play([](Player& player) {
    std::vector<std::string> lines;
    // Collects only the lines about creatures taking part in a merge. The sink refers to `lines`,
    // so it has to be removed before that vector goes away.
    const int sink = Debug::AddSink([&](Debug::Severity, std::string_view line) {
      if (line.find("参与合成生物") != std::string_view::npos) lines.emplace_back(line);
    });
    player.Tap("creatureButton");
    player.RunFor(600ms);
    player.Tap("mergeButton");
    player.RunFor(600ms);
    Debug::RemoveSink(sink);
    // One line for each of the five creatures.
    ASSERT_EQ(lines.size(), 5);
    for (const std::string& line : lines) {
      // The status must appear as one of these names. A bare number would not match.
      EXPECT_TRUE(
          std::regex_search(line, std::regex("当前状态：(Idle|WanderStatus|Sleeping|MoveToCollect|Collecting)")))
          << line;
    }
  });
}

TEST(Creatures, AMarkedKindIsServedFirstUntilItsTimeIsUp) {
  const auto buySuperCard = [](SavedGame& game) {
    data::MonthCardItem& card = *game.mutable_base()->mutable_monthcard()->add_list();
    card.set_type(config::MonthCardTypeSuper);
    // The latest end the field can hold, so the card does not run out however much time the test
    // skips.
    card.set_endtimestamp(std::numeric_limits<int>::max());
  };
  World world{Clearing()
                  .AtLevel(10)
                  .With(kDaisy, {{9, 9}})
                  .With(kGoldenGrass, {{12, 9}, {12, 11}})  // which grows again when it is harvested bare
                  .WithMonsters(kMossling, 2)
                  .Edited(buySuperCard)};
  world.Play([](Player& player) {
    const auto allAreServed = [] {
      // The marked plants are the two golden grasses. With two creatures, both are served only if
      // neither creature goes to the daisy, which is nearer to hand but not marked.
      const auto isServed = [](auto plant) { return plant->collectingCount > 0; };
      return std::ranges::count_if(MapMgr::CentrallyCollectedMapObject, isServed) == 2;
    };
    const Loan<MapObject> grass = MapMgr::GetEntity(Point{12, 9});
    TapObject(player, grass);
    player.Tap("collectButton");
    player.WaitUntil(allAreServed);
    player.Shot("centralized_harvest");

    // The work is broken off by the change of map, so the second wait shows that the mark itself
    // outlived it and that the creatures took up the work again.
    GoToDefenceMap(player);  // in the middle of their work
    GoToBaseCamp(player);
    player.WaitUntil(allAreServed);
    // Some of the time had already passed before this skip, so the whole span is certain to take
    // it past the end.
    player.Skip(std::chrono::seconds(MapMgr::CentralizedHarvest_Time));
    // When the time is up, both the list and the outline on the plant must be gone. An outline
    // left behind would show a mark that no longer has any effect.
    EXPECT_TRUE(MapMgr::CentrallyCollectedMapObject.empty());
    EXPECT_FALSE(grass->centralizedOutline);
  });
}

TEST(Creatures, ServingAKindFirstNeedsTheMonthCardAndOffersIt) {
  // The same kind of camp as in the test before, but without the card, so the button has to lead
  // to the offer and mark nothing.
  World world{Clearing().AtLevel(10).With(kClover, {{12, 9}}).WithMonsters(kMossling, 1)};
  world.Play([](Player& player) {
    TapObject(player, MapMgr::GetEntity(Point{12, 9}));
    player.Tap("collectButton");
    player.RunFor(1s);
    EXPECT_TRUE(MapMgr::CentrallyCollectedMapObject.empty());
    player.Shot("centralized_harvest_needs_card");
    // The spelling is that of the node's name and has to match it.
    player.Tap("FocusCollectUI/cacnelButton");
    player.WaitUntil(UIMgr::IsOpen<MonthCardUICtrl>);
    EXPECT_FALSE(UIMgr::IsOpen<FocusCollectUICtrl>());
  });
}

TEST(Creatures, TheLimitHoldsAsCreaturesComeAndGo) {
  // More creatures than may be active together, so that some of them must sleep from the start.
  // The test needs at least one sleeper to wake.
  World world{Clearing().WithMonsters(kMossling, 14)};
  world.Play([](Player& player) {
    const auto limit = static_cast<std::size_t>(ConstValue(GameConst::kActiveMonsterLimit));
    EXPECT_EQ(MapMgr::activeMonsterList.size(), limit);
    player.RunFor(10s);
    player.Shot("lively_camp");

    // Picked before the removal, because waking takes it off the sleeping list. The first in that
    // list is the one expected to fill the free place.
    const Loan<MapObject> sleeper = MapMgr::sleepingMonsterList.front();
    MapMgr::RemoveMonsterEntity(MapMgr::activeMonsterList.front());
    AwaitStatus(player, sleeper, StatusName::Idle);
    EXPECT_EQ(MapMgr::activeMonsterList.size(), limit);

    MapMgr::AddMonsterEntityByPos(MapMgr::GetWorldPosByPoint({9, 9}), kMossling);
    // Lets the new creature be taken in before the wait. Right after it is added the list might
    // still show the old size, and the wait would be met too early.
    player.Step(2);
    player.WaitUntil([&] { return MapMgr::activeMonsterList.size() == limit; });
  });
}

TEST(Creatures, ADoubleTappedObstacleIsBrokenIntoLoot) {
  World world{Clearing().With(kDeadTree, {{10, 10}}).WithMonsters(kMossling)};
  world.Play([](Player& player) {
    const Loan<MapObject> tree = MapMgr::GetEntity(Point{10, 10});
    DoubleTap(player, {10, 10});
    // Stops the test partway through the work, while the tree still stands and its bar can be
    // seen.
    player.WaitUntil([&] { return tree->Data()->currentHits == 3; });
    EXPECT_TRUE(tree->hpBar);
    player.Shot("obstacle_attacked");
    player.WaitUntil([&] { return !tree; });
    // The creature must be free again once the tree is gone, and not stay tied to a target that no
    // longer exists.
    AwaitStatus(player, Monster(), StatusName::Idle);
    EXPECT_GE(CountOnCuredLand(kLog), 2);
  });
  world.Play([](Player&) {
    // Only the tree must be gone. The cell itself may hold loot, so nothing is said about it being
    // empty.
    EXPECT_NE(IdAt({10, 10}), kDeadTree);
    EXPECT_GE(CountOnCuredLand(kLog), 2);
  });
}

TEST(Creatures, AnEnemySpoilsACellUnlessItIsRemovedFirst) {
  World world{Clearing()};
  world.Play([](Player& player) {
    // The number of cured cells before the enemy comes. Each finished pollution takes one from it.
    const std::size_t cured = MapMgr::PurificationList().size();
    const Loan<MapObject> enemy = MapMgr::AddOneMapObject_Floating(kGloomling, MapMgr::GetWorldPosByPoint({10, 10}));
    AwaitStatus(player, enemy, StatusName::Polluting);
    // Its bar is drawn with it, just over it, so that what stands nearer covers both.
    ASSERT_TRUE(enemy->polluteBar);
    for (const Handle<Renderer>& part : enemy->polluteBar->GetNode().GetComponentsInChildren<Renderer>()) {
      const MapObject::Sorting bar{part->SortingLayer(), part->SortingOrder()};
      EXPECT_EQ(bar.layer, enemy->GetLayer().layer) << part->GetNode().Name();
      EXPECT_TRUE(DrawnOver(bar, enemy->GetLayer())) << part->GetNode().Name();
    }
    AwaitStatus(player, enemy, StatusName::Idle);
    // One cell was spoiled. The enemy is still on the map and goes on to the next, which the
    // second half of the test interrupts.
    EXPECT_EQ(MapMgr::PurificationList().size(), cured - 1);

    AwaitStatus(player, enemy, StatusName::Polluting);
    // Keeps its own hold of the bar, since the enemy through which it was reached is removed on
    // the next line.
    const auto bar = enemy->polluteBar;
    MapMgr::RemoveOneMapObject(enemy);
    player.RunFor(10s);
    EXPECT_FALSE(bar);
    // Still just the one cell from before: in the ten seconds after the removal, the unfinished
    // work must not take effect.
    EXPECT_EQ(MapMgr::PurificationList().size(), cured - 1);
  });
}

TEST(Creatures, WorkThatAChangeOfMapCutsShortLeavesNothingBehind) {
  World world{Clearing().AtLevel(10).With(kDaisy, {{9, 9}}).With(kDeadTree, {{12, 12}}).WithMonsters(kMossling)};
  world.Play([](Player& player) {
    // Both Loans are kept across the changes of map on purpose, so that the same plant and tree
    // can be checked afterwards.
    const Loan<MapObject> daisy = MapMgr::GetEntity(Point{9, 9});
    const Loan<MapObject> tree = MapMgr::GetEntity(Point{12, 12});
    DoubleTap(player, {9, 9});
    AwaitStatus(player, Monster(), StatusName::Collecting);
    GoToDefenceMap(player);
    // Goes back by tapping the entrance and waits only until creatures are active again, so the
    // check comes soon after the return.
    player.Tap("baseCampEntranceButton");
    player.WaitUntil([] { return !MapMgr::activeMonsterList.empty(); });
    player.RunFor(1s);
    // Creatures at work and those on their way are counted separately. Either one left over would
    // make the daisy look taken by a creature that is no longer coming.
    EXPECT_EQ(daisy->collectingCount + daisy->readyCollectCount, 0);
    EXPECT_FALSE(Monster()->collectBar);

    player.RunFor(1s);
    DoubleTap(player, {12, 12});
    // The tree has to be hit a few times first, so that a fight is really under way when the map
    // changes.
    player.WaitUntil([&] { return tree->Data()->currentHits == 3; });
    GoToDefenceMap(player);
    GoToBaseCamp(player);
    DoubleTap(player, {12, 12});
    // The second order can only end in a broken tree if the creature is not still held by the
    // fight that was cut short.
    player.WaitUntil([&] { return !tree; });
  });
}

constexpr Point kPineCell{12, 9};

// Reads the count from the saved game and not from the client, so the tests can wait until a
// change has really arrived. The answer is -1 when the server has nothing at that cell, which does
// not match the counts that the tests wait for.
int PineCountOnServer(const TestUser& user) {
  // Held in a variable for the whole loop, because the loop walks through data inside it. Looping
  // over a temporary's inner parts would leave them dangling.
  const SavedGame saved = user.Saved();
  for (const auto& [key, cell] : saved.game().camp().griddata().grid()) {
    if (Point(cell.coordinate().x(), cell.coordinate().y()) == kPineCell) return cell.entity().leftcollectcount();
  }
  return -1;
}

// What a harvest changes must reach the server, or be left undone: the server keeps the count, and the local row alone
// the recharge's end, so a change of one that the server never heard of leaves the two apart at the next load, which
// repairs them with an error line and may start the recharge again from its whole time.
TEST(Creatures, AHarvestThatEndsAsTheConnectionGoesIsGivenUp) {
  World world{Clearing().With(kPine, {{kPineCell.x, kPineCell.y}}).WithMonsters(kMossling, 1, 8)};
  const auto pine = [] { return MapMgr::GetEntity(kPineCell)->Data(); };
  world.Play([&](Player& player) {
    BringIntoView(player, {9, 9}, kPineCell);
    DoubleTap(player, kPineCell);
    AwaitStatus(player, Monster(), StatusName::Collecting);
    const int full = pine()->harvestTableData->harvestCount;
    // Takes the timer of the running harvest, so that the connection is lost as the harvest ends.
    // The assertion makes sure that this moment was really hit.
    ASSERT_TRUE(LoseTheConnectionAsItEnds(player, Monster()->Data()->collectTimer));
    EXPECT_EQ(Monster()->CurrentStatus, StatusName::Idle);
    EXPECT_FALSE(Monster()->CarryCollectionOutput());
    // The action point is not spent either: all 8 are still there. Giving up the harvest has to
    // undo every part of it, or the creature would have worked for nothing.
    EXPECT_EQ(Monster()->Data()->currentAp, 8);
    EXPECT_EQ(pine()->remainCollectionCount, full);
    EXPECT_EQ(pine()->collectionChargeTimeStamp, 0);

    // Nothing was lost on the way, so the game comes back without fresh game data.
    AwaitReturnToPlay(player);
    EXPECT_EQ(world.Server().Received(cmd::GetGameInfo).size(), 1u);
    EXPECT_EQ(PineCountOnServer(world.Me()), full);
    BringIntoView(player, {9, 9}, kPineCell);
    DoubleTap(player, kPineCell);
    // The same harvest now goes through, and the kill waits until the server has it. Count and
    // recharge must then agree at the next load without a repair.
    player.WaitUntil([&] { return PineCountOnServer(world.Me()) == full - 1; });
    player.Kill();
  });
  world.Play([&](Player&) {
    EXPECT_EQ(pine()->remainCollectionCount, pine()->harvestTableData->harvestCount - 1);
    EXPECT_GT(pine()->collectionChargeTimeStamp, TimerMgr::TimestampSecond());
  });
}

TEST(Creatures, ARefillThatComesAsTheConnectionGoesWaitsForIt) {
  World world{Clearing().With(kPine, {{kPineCell.x, kPineCell.y}}).WithMonsters(kMossling, 1, 1)};
  const auto pine = [] { return MapMgr::GetEntity(kPineCell)->Data(); };
  world.Play([&](Player& player) {
    BringIntoView(player, {9, 9}, kPineCell);
    DoubleTap(player, kPineCell);
    const int full = pine()->harvestTableData->harvestCount;
    player.WaitUntil([&] { return PineCountOnServer(world.Me()) == full - 1; });
    const std::int64_t end = pine()->collectionChargeTimeStamp;
    // Skips to two seconds before the refill, so that the last stretch runs normally and the
    // connection can be taken away as the timer ends.
    player.Skip(std::chrono::seconds(end - TimerMgr::TimestampSecond() - 2));
    ASSERT_TRUE(LoseTheConnectionAsItEnds(player, pine()->collectChargeTimer));
    EXPECT_LT(pine()->remainCollectionCount, full);
    // The end stays as it was although its moment has come. Had it been cleared, the device would
    // hold no recharge while the server still counts one harvest as missing.
    EXPECT_EQ(pine()->collectionChargeTimeStamp, end);

    // Nothing was lost on the way, so the game comes back without fresh game data.
    AwaitReturnToPlay(player);
    EXPECT_EQ(world.Server().Received(cmd::GetGameInfo).size(), 1u);
    // The refill is made up for once the connection is back. Both sides then show a full count,
    // and the end goes to 0.
    player.WaitUntil([&] { return PineCountOnServer(world.Me()) == full; });
    EXPECT_EQ(pine()->remainCollectionCount, full);
    EXPECT_EQ(pine()->collectionChargeTimeStamp, 0);
    player.Kill();
  });
  // The load shows that the refill was kept on both sides: full by the server's count, with no
  // recharge left on the device.
  world.Play([&](Player&) {
    EXPECT_EQ(pine()->remainCollectionCount, pine()->harvestTableData->harvestCount);
    EXPECT_EQ(pine()->collectionChargeTimeStamp, 0);
  });
}

}  // namespace
