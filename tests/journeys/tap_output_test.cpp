/*
 * Taps objects on the map and checks what comes of it: producers that run out and recharge, a coin
 * to cash, locked things to buy, a basket short of room, a blind box and a loot ball. A test
 * builds a World from an edited account, drives the game inside Play, then reads the live map
 * data, the saved account or both, so that a result which shows on the map but is not stored is
 * caught. Where a World is played twice, the second play goes on from what the first left, with
 * time skipped or the save edited in between.
 */
#include <gtest/gtest.h>

#include "game/account/player_model.h"
#include "game/map/manager/cells.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "support/journey/clearing.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr int kBerrySprig = 200301;  // three taps of one berry, then 120 s
constexpr int kBerry = 200401;
constexpr int kCoin = 720101;         // ten gold
constexpr int kBasket = 701002;       // one tap of four objects or more
constexpr int kLockedChest = 701101;  // 200 gold
constexpr int kBlindBox = 730101;
constexpr int kSprout = 100101;
constexpr int kWishingBamboo = 100106;  // two taps of an egg, then half an hour of play
constexpr int kPebble = 300101;
constexpr Point kSpot{10, 10};

// The rest gives the output of one tap time to land, so a loop of these calls counts separate taps
// and a check right after it sees their result.
void TapAndRest(Player& player, Point cell) {
  TapCell(player, cell);
  player.RunFor(1500ms);
}

// The cell must hold an object, for the entity is used unchecked; a cell that may be empty is read
// with IdAt, which gives 0 there. Ask again after a tap rather than keep the reference.
const MapObjectGameData& DataAt(Point cell) { return *MapMgr::GetEntity(cell)->Data(); }

// The first tap opens the offer and the button pays for it. The object stays on its cell
// afterwards, so a caller taps the cell once more to open what was bought.
void Buy(Player& player, Point cell) {
  TapAndRest(player, cell);
  player.Shot("offer_" + std::to_string(IdAt(cell)));
  player.Tap("BuyResourceInGameCtrl/buyNumericalValueButton");
  player.RunFor(1s);
}

TEST(TapOutput, AProducerRunsOutAndRecharges) {
  World world{Clearing().With(kBerrySprig, {{10, 10}})};
  world.Play([](Player& player) {
    // One tap more than the producer holds: the fourth must yield nothing, hence three berries
    // from four taps.
    for (int tap = 0; tap < 4; ++tap) TapAndRest(player, kSpot);
    EXPECT_EQ(CountOnCuredLand(kBerry), 3);
    player.Shot("berries");
    // Five seconds past the recharge of 120 s, so the next tap finds the producer full again.
    player.Skip(125s);
    TapAndRest(player, kSpot);
    EXPECT_EQ(CountOnCuredLand(kBerry), 4);
  });
  const SavedGame saved = world.Me().Saved();
  EXPECT_EQ(CountSaved(saved, kBerry), 4);
  // Full again at three taps, less the one just made, leaves two.
  EXPECT_EQ(CellOf(saved, kSpot).entity().lefttapcount(), 2);
}

TEST(TapOutput, TheWishingBambooRechargesOnlyWhileTheGameRuns) {
  World world{Clearing().With(kWishingBamboo, {{kSpot.x, kSpot.y}})};
  world.Play([](Player& player) {
    for (int tap = 0; tap < DataAt(kSpot).clickOutputMaxMount; ++tap) TapAndRest(player, kSpot);
    EXPECT_EQ(DataAt(kSpot).clickOutputCurrentMount, 0);
  });
  // This time passes between two plays, with no game running, unlike the player's own Skip further
  // down.
  world.Skip(2h);
  world.Play([](Player& player) {
    const float left = DataAt(kSpot).ClickOutputCooldownRemainTime();
    EXPECT_EQ(DataAt(kSpot).clickOutputCurrentMount, 0);
    // Two hours would have covered the half hour four times over if they counted. Half of the
    // shortest cooldown is the bound, which leaves room for the time played before and after.
    EXPECT_GT(left, DataAt(kSpot).clickOutputdata->cooldown->min / 2) << "the hours away count for nothing";
    // The cast drops the fraction of a second, and the five seconds added make up for it.
    player.Skip(std::chrono::seconds(static_cast<int>(left) + 5));
    EXPECT_EQ(DataAt(kSpot).clickOutputCurrentMount, DataAt(kSpot).clickOutputMaxMount);
  });
}

TEST(TapOutput, ACoinIsCashedAndAChestIsBought) {
  // 195 gold is five short of the chest's 200, so the coin must be cashed first: 195 + 10 = 205,
  // and 205 - 200 leaves the 5 that the save must show.
  World world{Clearing().With(data::VariableMoney, 195).With(kCoin, {{12, 12}}).With(kLockedChest, {{10, 10}})};
  world.Play([](Player& player) {
    TapAndRest(player, {12, 12});
    EXPECT_EQ(PlayerModel::GameData().Gold(), 205);
    EXPECT_EQ(IdAt({12, 12}), 0);

    // Buy needs the offer that a locked chest opens; on any other status its price button would
    // not be there to tap.
    ASSERT_EQ(DataAt(kSpot).objectStatus, MapObjectStatus::Lock);
    Buy(player, kSpot);
    TapAndRest(player, kSpot);
    EXPECT_EQ(CountOnCuredLand(kLockedChest), 0);
  });
  const SavedGame saved = world.Me().Saved();
  EXPECT_EQ(saved.game().currencymaterial().money(), 5);
  EXPECT_EQ(CountSaved(saved, kLockedChest), 0);
}

TEST(TapOutput, ASpecialOfferOfAMergeIsBoughtAndReleased) {
  constexpr int kClover = 100103;
  constexpr int kOffer = 600102;
  World world{Clearing().With(data::VariableDiamond, 50).With(kClover, {{9, 9}, {10, 9}, {13, 9}})};
  world.Play([&](Player& player) {
    // The offer must come of this one merge, so its rate is raised in the loaded table before the
    // drag, rather than left to the shipped value.
    const_cast<MergeEventTableData&>(*TableDataMgr::GetSingleMergeEventTableData(kClover)).specialTriggerRate = 10000;
    // The third clover lands beside the two at 9 and 10, which completes the row of three.
    DragCell(player, {13, 9}, {11, 9});
    player.RunFor(2s);
    ASSERT_EQ(IdAt({11, 9}), kOffer);
    Buy(player, {11, 9});
    TapAndRest(player, {11, 9});
    EXPECT_EQ(CountOnCuredLand(kClover), 1);
  });
  const SavedGame saved = world.Me().Saved();
  EXPECT_EQ(CountSaved(saved, kClover), 1);
  // The offer costs 12 diamonds: 50 - 12 = 38.
  EXPECT_EQ(saved.game().currencymaterial().diamond(), 38);
}

TEST(TapOutput, WhatFindsNoRoomWaitsInTheChest) {
  // Turns the cured land dead, but for the basket's cell and its right neighbour, so that the
  // basket has a single free cell to fill. Cells in another state are left as they are.
  const auto leaveOneCell = [](SavedGame& game) {
    for (auto& [key, cell] : *game.mutable_game()->mutable_camp()->mutable_griddata()->mutable_grid()) {
      const Point point(cell.coordinate().x(), cell.coordinate().y());
      const bool spared = point == kSpot || point == kSpot.Right();
      if (cell.state() != data::GridStateUnlockAndCured || spared) continue;
      cell.set_state(data::GridStateUnlockAndDead);
      cell.set_deadlevel(1);
    }
  };
  World world{Clearing().With(kBasket, {{10, 10}}).Edited(leaveOneCell)};
  world.Play([](Player& player) {
    TapAndRest(player, kSpot);
    EXPECT_NE(IdAt(kSpot.Right()), 0);
    // A copy, not a reference, since the second tap is compared with it: with no room left, that
    // tap may neither lose nor add anything.
    const std::vector<Article> stock = DataAt(kSpot).storeDataList;
    EXPECT_FALSE(stock.empty());
    TapAndRest(player, kSpot);
    EXPECT_EQ(DataAt(kSpot).storeDataList, stock);
  });
  // Cures the rows below and above the basket again, 7 columns by 2 rows or 14 cells, and clears
  // the dead level set earlier along with the state.
  world.Me().Edit([](SavedGame& game) {
    for (int x = 8; x <= 14; ++x) {
      for (const int y : {9, 11}) {
        CellOf(game, {x, y}).set_state(data::GridStateUnlockAndCured);
        CellOf(game, {x, y}).clear_deadlevel();
      }
    }
  });
  world.Play([](Player& player) {
    TapAndRest(player, kSpot);
    // The basket goes once its stock has found room, which shows that what waited was handed out.
    EXPECT_EQ(IdAt(kSpot), 0);
  });
  EXPECT_EQ(CountSaved(world.Me().Saved(), kBasket), 0);
}

TEST(TapOutput, ABlindBoxAndALootBallOpen) {
  World world{Clearing().With(kBlindBox, {{13, 12}}).Granted({{kSprout, 2}, {kPebble, 1}})};
  world.Play([](Player& player) {
    TapObject(player, FindOnMap(ObjectId::kFirstLootBall));
    player.RunFor(1500ms);
    EXPECT_EQ(CountOnCuredLand(kSprout), 2);
    EXPECT_EQ(CountOnMap(ObjectId::kFirstLootBall), 0);
    TapAndRest(player, {13, 12});
    EXPECT_EQ(CountOnMap(kBlindBox), 0);
  });
  const SavedGame saved = world.Me().Saved();
  // A lower bound, since the blind box may add pebbles to the one granted.
  EXPECT_GE(CountSaved(saved, kPebble), 1);
  EXPECT_EQ(CountSaved(saved, kBlindBox), 0);
}

}  // namespace

TEST(TapOutput, ARechargeThatEndsAsTheConnectionGoesWaitsForIt) {
  World world{Clearing().With(kBerrySprig, {{kSpot.x, kSpot.y}})};
  world.Play([&](Player& player) {
    for (int tap = 0; tap < DataAt(kSpot).clickOutputMaxMount; ++tap) TapAndRest(player, kSpot);
    // The server must have stored the empty producer before the connection goes, or the later wait
    // for a count above 0 could be met by an old save.
    player.WaitUntil([&] { return CellOf(world.Me().Saved(), kSpot).entity().lefttapcount() == 0; });
    const std::int64_t end = DataAt(kSpot).ClickOutputCooldownTimeStamp();
    // Stops two to three seconds short of the end, as the cast drops the fraction: with 119.4 s
    // left it skips 117 and leaves 2.4.
    player.Skip(std::chrono::seconds(static_cast<int>(DataAt(kSpot).ClickOutputCooldownRemainTime()) - 2));
    ASSERT_TRUE(LoseTheConnectionAsItEnds(player, DataAt(kSpot).clickOutputTimeForm.needTimer));
    // The timer has run out, yet the taps are not given while the connection is down, and the end
    // time stays as it was.
    EXPECT_EQ(DataAt(kSpot).clickOutputCurrentMount, 0);
    EXPECT_EQ(DataAt(kSpot).ClickOutputCooldownTimeStamp(), end);

    // Nothing was lost on the way, so the game comes back without fresh game data, and the taps with it.
    AwaitReturnToPlay(player);
    EXPECT_EQ(world.Server().Received(cmd::GetGameInfo).size(), 1u);
    // The refill reaches the save some time after play returns, so it is awaited before the
    // client's count and the server's are compared.
    player.WaitUntil([&] { return CellOf(world.Me().Saved(), kSpot).entity().lefttapcount() > 0; });
    EXPECT_EQ(DataAt(kSpot).clickOutputCurrentMount, DataAt(kSpot).clickOutputMaxMount);
    EXPECT_EQ(static_cast<int>(CellOf(world.Me().Saved(), kSpot).entity().lefttapcount()),
              DataAt(kSpot).clickOutputMaxMount);
  });
}
