// The lottery: draws that open the chest and turn the cards, the lucky gift, and the defence map's shop building.

#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/text/label.h"
#include "game/account/player_model.h"
#include "game/collection/museum_model.h"
#include "game/common/com_util/supplies.h"
#include "game/common/hud_bars.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/map_registries.h"
#include "game/map/manager/trophy_balls.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/pvp/model/armies.h"
#include "game/shop/lottery_model.h"
#include "game/shop/lottery_reward_show_ui.h"
#include "game/shop/lottery_store_ui_ctrl.h"
#include "game/shop/shop_building_model.h"
#include "game/shop/shop_building_ui_ctrl.h"
#include "game/tasks/base_camp_task_model.h"
#include "game/tasks/task_data.h"
#include "l10n/l10_mgr.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/game_constants.h"
#include "tables/table_data_mgr.h"
#include "ui/kd_scroll_view.h"
#include "ui/red_dot_component.h"

namespace {

constexpr int kDiamonds = 1000;

const Account kPlayer = Account::PastTutorial().AtLevel(8).With(data::VariableDiamond, kDiamonds);

Handle<LotteryRewardShowUI> Show() {
  const auto screen = UIMgr::GetUI<LotteryStoreUICtrl>();
  return screen ? screen->GetNode().GetComponentInChildren<LotteryRewardShowUI>(Inactive::Include) : nullptr;
}

bool ShowIsOpen() { return Show() && Show()->IsRunning(); }

/// Turns every card, and closes the show once it may be closed.
void OpenAllCards(Player& player, const std::string& shot = "") {
  player.WaitUntil(ShowIsOpen, 10s);
  player.WaitUntil([] { return ShowIsOpen() && Show()->ShowCount() > 0; }, 10s);
  player.RunFor(700ms);
  player.Tap("LotteryStoreUI/openAllButton");
  player.WaitUntil([] { return Show()->ShowCount() == 0; }, 10s);
  player.RunFor(800ms);
  if (!shot.empty()) player.Shot(shot);
  player.Tap("LotteryStoreUI/closeButton");
  player.RunFor(1500ms);
  EXPECT_FALSE(ShowIsOpen());
}

int BallObjects(const TestUser& user) {
  int objects = 0;
  const auto saved = user.Saved();
  for (const auto& [id, ball] : saved.game().camp().floating().fromserver()) {
    for (const auto& [object, count] : ball.list()) objects += static_cast<int>(count);
  }
  return objects;
}

}  // namespace

TEST(Lottery, DrawsOpenTheChestTurnTheCardsAndFillTheLuckyBar) {
  World world{kPlayer};
  world.Play([&](Player& player) {
    player.Tap("BaseCampUI/lotteryButton");
    player.RunFor(1s);
    player.Shot("lottery");
    // "Draw 1" and "Draw 6" stand wholly above their buttons.
    for (const auto& [button, label] :
         {std::pair{"freeButton", "freeCostText"}, std::pair{"sixButton", "sixCostText"}}) {
      const auto rectOf = [&](const char* name) {
        return player.Find(std::string("LotteryStoreUI/") + name)->GetComponent<RectTransform>()->ScreenRect();
      };
      EXPECT_GT(rectOf(label).min.y - rectOf(button).max.y, 0) << button;
    }

    // The free draw first: it costs nothing, and its cooldown starts.
    player.Tap("LotteryStoreUI/freeButton");
    player.RunFor(400ms);
    player.Shot("lottery_chest_opening");
    OpenAllCards(player, "lottery_one_card");
    EXPECT_GT(LotteryModel::LotteryList().front()->RemainTime(), 0);
    EXPECT_EQ(PlayerModel::GameData().Diamond(), kDiamonds);
    EXPECT_EQ(BallObjects(world.Me()), 1);

    // Multi draws paid in diamonds; a second tap while one is on its way sends nothing.
    const int many = ConstValue(GameConst::kMultipleDrawCount);
    const int price = ConstValue(GameConst::kMultipleDrawPrice);
    const int threshold = ConstValue(GameConst::kLuckyValuePerChest);
    int draws = 1;
    int paid = 0;
    while (draws < threshold) {
      if (paid == 0) {
        for (int tap = 0; tap < 2; ++tap) {
          LotteryModel::Lottery(LotteryType::DeluxeDiamond, LotteryModel::LotteryTableRow(), many);
        }
      } else {
        player.Tap("LotteryStoreUI/sixButton");
      }
      paid += price;
      draws += many;
      OpenAllCards(player, paid == price ? "lottery_cards" : "");
    }
    EXPECT_EQ(world.Server().Received(cmd::PlayLottery).size(), 1 + paid / price);
    EXPECT_EQ(PlayerModel::GameData().Diamond(), kDiamonds - paid);
    EXPECT_EQ(world.Me().Saved().game().currencymaterial().diamond(), kDiamonds - paid);
    EXPECT_EQ(BallObjects(world.Me()), draws);
    EXPECT_EQ(LotteryModel::LotteryList().front()->ExtraRewardCount(), 1);

    // The full bar has revealed a gift, which the next tap claims.
    player.WaitUntil([&] { return player.CanTap("LotteryStoreUI/giftButton1"); }, 10s);
    player.Shot("lottery_lucky_gift");
    player.Tap("LotteryStoreUI/giftButton1");
    OpenAllCards(player);
    EXPECT_EQ(LotteryModel::LotteryList().front()->ExtraRewardCount(), 0);
    EXPECT_EQ(world.Me().Saved().game().shop().lottery().luckyvalue(), static_cast<uint32_t>(draws - threshold));
    EXPECT_EQ(BallObjects(world.Me()), draws + 1);

    // With the show skipped, the cards come at once and turn over by themselves.
    player.Tap("LotteryStoreUI/skipToggle");
    player.Tap("LotteryStoreUI/oneButton");
    player.WaitUntil([] { return ShowIsOpen() && Show()->ShowCount() == 0; }, 5s);
    EXPECT_TRUE(player.CanTap("LotteryStoreUI/closeButton"));
    EXPECT_TRUE(IsShown("Send to camp")) << "the show says where the monsters go";
    EXPECT_FALSE(player.CanTap("LotteryStoreUI/openAllButton"));
    player.Tap("LotteryStoreUI/closeButton");
    player.RunFor(1s);

    // Short of tickets and of diamonds, a draw says so rather than do nothing, and sends nothing.
    const size_t sent = world.Server().Received(cmd::PlayLottery).size();
    ComUtil::ModifySupplies(data::VariableDiamond, -PlayerModel::GameData().Diamond());
    for (const char* button : {"LotteryStoreUI/sixButton", "LotteryStoreUI/oneButton"}) {
      player.Tap(button);
      player.RunFor(300ms);
      EXPECT_TRUE(IsShown("Not enough tickets or diamonds")) << button;
      player.Shot("lottery_short");
      player.RunFor(3s);  // the tip fades
    }
    EXPECT_EQ(world.Server().Received(cmd::PlayLottery).size(), sent);

    player.Tap("LotteryStoreUI/showRewardButton");
    player.RunFor(1s);
    player.Shot("lottery_pool");
    player.Tap("LotteryStoreUI/helpButton");
    player.RunFor(1s);
    player.Shot("lottery_odds");
  });
  // The monsters wait in the camp after a new login.
  world.Play([&](Player&) { EXPECT_GT(BallObjects(world.Me()), 0); });
}

namespace {

/// Where a bubble is drawn on the map, in the units of the world.
Rect PictureOf(const Loan<MapObject>& ball) {
  std::optional<Rect> picture;
  for (const Handle<Renderer>& part : ball->GetNode().GetComponentsInChildren<Renderer>()) {
    const Rect bounds = part->WorldBounds();
    if (!bounds.Empty()) picture = picture ? picture->Union(bounds) : bounds;
  }
  return picture.value_or(Rect{});
}

/// 0 while the badge is hidden.
int LotteryBadge(Player& player) {
  const Handle<Node> badge = player.Find("BaseCampUI/lotteryRedDot");
  return badge ? badge->GetComponent<RedDotComponent>()->ShowCount() : 0;
}

}  // namespace

TEST(Lottery, AFreeDrawsMonsterWaitsInItsBubbleAndThenJoinsMyMonstersTheCodexAndTheTasks) {
  constexpr int kMossling = 520302;
  constexpr int kOwnTwoMonsters = 2003;
  constexpr TextId kMyMonstersTitle{203000001};
  // As the first free draw comes to a new player: the lesson offers it once the only monster sleeps in the den.
  constexpr int kStoneHeap = 300102;
  World world{Account::PastTutorial().AtLevel(2).WithMonsters(kMossling, 1, 0).Edited([](SavedGame& game) {
    auto& tasks = *game.mutable_game()->mutable_task()->mutable_task();
    tasks.erase(kOwnTwoMonsters - 2);
    tasks[kOwnTwoMonsters].set_progress(1);
  })};
  const auto bubbles = [] {
    std::vector<Loan<MapObject>> balls;
    for (const auto& [id, ofId] : MapMgr::TrophyBallEntityMapObjectDict()) {
      for (const auto& [onlyId, ball] : ofId) balls.push_back(ball);
    }
    return balls;
  };
  const auto ownTwo = [] {
    for (const auto& [chain, task] : BaseCampTaskModel::TaskDataDict()) {
      if (task->id == kOwnTwoMonsters) return task;
    }
    return Ref<TaskData>();
  };
  world.Play([&](Player& player) {
    ASSERT_TRUE(ownTwo());
    // A bubble that the camp already holds, as a merge leaves one, in the middle of the view, where a reward's bubble
    // comes down: as a new player's camp lays its pile.
    const Loan<MapObject> stones = MapMgr::AddTrophyBallEntityByPos(std::vector<Article>{{kStoneHeap, 1}});
    stones->GetNode().SetPosition(Vec3(Vec2(ComUtil::CameraPostion()), stones->GetNode().Position().z));
    player.Tap("BaseCampUI/lotteryButton");
    player.RunFor(1s);
    player.Tap("LotteryStoreUI/freeButton");
    OpenAllCards(player, "lottery_free_prize");
    player.Tap("LotteryStoreUI/backButton");
    player.RunFor(1s);

    // The prize stands in the camp as a bubble of its own, in the middle of the view and clear of the bubble that was
    // there, both here and on the server.
    ASSERT_EQ(BallObjects(world.Me()), 1);
    const std::vector<Loan<MapObject>> balls = bubbles();
    ASSERT_EQ(balls.size(), 2u);
    const Loan<MapObject> bubble = balls.front() == stones ? balls.back() : balls.front();
    const int prize = bubble->Data()->storeDataList.front().id;
    ASSERT_NE(prize, kStoneHeap);
    ASSERT_TRUE(bubble->Data()->IsTrophyBall());
    const Vec2 seen = ScreenPointOf(MapMgr::GetPointByWorld(bubble->GetNode().Position()));
    EXPECT_TRUE(Rect::Around(Screen::Size() / 2.f, Screen::Size() * 0.4f).Contains(seen)) << "the prize lies aside";
    EXPECT_GT(glm::distance(Vec2(bubble->GetNode().Position()), Vec2(stones->GetNode().Position())), 0.75f)
        << "the prize hides behind the bubble that was there";
    // The bubbles are round: middles as far apart as a bubble is wide leave both whole.
    EXPECT_GE(glm::distance(Vec2(bubble->GetNode().Position()), Vec2(stones->GetNode().Position())),
              PictureOf(stones).Width() - 0.01f)
        << "the bubbles lie one over the other";
    EXPECT_FLOAT_EQ(bubble->Data()->mapObjectPos.x, bubble->GetNode().Position().x) << "kept where it is shown";
    player.Shot("lottery_prize_bubble");

    TapObject(player, bubble);
    player.RunFor(2s);
    EXPECT_FALSE(bubble);
    EXPECT_TRUE(stones);
    EXPECT_EQ(ObjectsOf(MapMgr::MonsterEntityMapObjectDict()).size(), 2u);
    EXPECT_FALSE(MapMgr::MonsterEntityMapObjectDict().ValueOr(prize).empty());
    EXPECT_TRUE(MuseumModel::IsUnlocked(prize));
    EXPECT_EQ(ownTwo()->Progress(), 2);
    player.Tap("BaseCampUI/creatureButton");
    player.RunFor(1s);
    EXPECT_TRUE(IsShown(Format(L10Mgr::GetText(kMyMonstersTitle), 2)));
    player.Shot("lottery_prize_my_monsters");
  });
  world.Play([&](Player&) {
    EXPECT_EQ(BallObjects(world.Me()), 0);
    EXPECT_EQ(ObjectsOf(MapMgr::MonsterEntityMapObjectDict()).size(), 2u);
    EXPECT_EQ(world.Me().Saved().game().monster().list().size(), 2u);
  });
}

/// The monsters of a draw of six wait in their one bubble, and the armies offer only those that the camp holds; the
/// tap on the bubble brings every one of them to the armies' cards.
TEST(Lottery, TheSixMonstersOfADrawJoinTheArmiesOnceTheirBubbleIsTapped) {
  constexpr int kMossling = 520302;
  World world{kPlayer.WithMonsters(kMossling).Edited([](SavedGame& game) {
    for (int id = 1001; id <= 1005; ++id) (*game.mutable_level()->mutable_fight()->mutable_levelmap())[id].set_star(2);
  })};
  // Monster id to count, of the cards that the army editor offers.
  const auto offered = [](Player& player) {
    player.WaitUntil([&] { return player.CanTap("chapterButton"); });
    player.Tap("chapterButton");
    player.WaitUntil([&] { return player.CanTap("editorButton"); });
    player.RunFor(1s);
    player.Tap("editorButton");
    player.WaitUntil([&] { return player.CanTap("EditArmyUI/closeButton"); });
    player.RunFor(1s);
    std::map<int, int> cards;
    for (const auto& card : BattleModel::CurrentLineupUnit()) cards[card->id] = card->remainCount;
    return cards;
  };
  const auto close = [](Player& player) {
    for (const char* button : {"EditArmyUI/closeButton", "AttackUI/closeButton"}) {
      player.Tap(button);
      player.RunFor(1s);
    }
  };
  world.Play([&](Player& player) {
    player.Tap("BaseCampUI/lotteryButton");
    player.RunFor(1s);
    player.Tap("LotteryStoreUI/sixButton");
    OpenAllCards(player);
    player.Tap("LotteryStoreUI/backButton");
    player.RunFor(1s);
    std::vector<Loan<MapObject>> bubbles;
    for (const auto& [id, ofId] : MapMgr::TrophyBallEntityMapObjectDict()) {
      for (const auto& [onlyId, ball] : ofId) bubbles.push_back(ball);
    }
    ASSERT_EQ(bubbles.size(), 1u);
    const int many = ConstValue(GameConst::kMultipleDrawCount);
    ASSERT_EQ(BallObjects(world.Me()), many);

    // What the armies offer after the tap: for each family, its highest monster, with as many as the camp holds.
    std::map<int, int> owned{{kMossling, 1}};
    for (const Article& drawn : bubbles.front()->Data()->storeDataList) owned[drawn.id] += drawn.count;
    std::map<int, int> expected;
    for (const auto& [id, count] : owned) {
      const int family = TableDataMgr::GetSingleMapObjectTableData(id)->objectType;
      const auto same = std::ranges::find_if(expected, [&](const auto& card) {
        return TableDataMgr::GetSingleMapObjectTableData(card.first)->objectType == family;
      });
      if (same != expected.end() && same->first > id) continue;
      if (same != expected.end()) expected.erase(same);
      expected[id] = count;
    }

    EXPECT_EQ(offered(player), (std::map<int, int>{{kMossling, 1}})) << "the bubble's monsters are not yet the camp's";
    close(player);
    TapObject(player, bubbles.front());
    player.RunFor(2s);
    EXPECT_FALSE(bubbles.front());
    EXPECT_EQ(offered(player), expected);
    player.Shot("lottery_six_in_the_armies");
  });
}

TEST(Lottery, EveryMonsterOfThePoolComesOutOfItsBubbleOnBothSides) {
  // A bubble for each row of the pool, the lucky gift's among them, as the server grants them.
  std::set<int> pool;
  for (const auto& row : TableDataMgr::GetAllLotteryTableData()) pool.insert(row->objectId);
  World world{Account::PastTutorial().AtLevel(8).Edited([&](SavedGame& game) {
    auto& balls = *game.mutable_game()->mutable_camp()->mutable_floating()->mutable_fromserver();
    uint32_t number = 0;
    for (const int id : pool) {
      data::FloatingInfo& ball = balls[++number];
      ball.set_floatingonlyid(number);
      ball.set_isserver(true);
      ball.set_rarity(TableDataMgr::GetSingleMapObjectTableData(id)->rarity);
      (*ball.mutable_list())[id] = 1;
    }
  })};
  const auto expectAll = [&](const char* when) {
    for (const int id : pool) {
      EXPECT_EQ(MapMgr::MonsterEntityMapObjectDict().ValueOr(id).size(), 1u) << id << " " << when;
      EXPECT_TRUE(world.Me().Saved().game().monster().list().contains(id)) << id << " " << when;
      EXPECT_TRUE(MuseumModel::IsUnlocked(id)) << id << " " << when;
    }
  };
  world.Play([&](Player& player) {
    std::vector<Loan<MapObject>> bubbles;
    for (const auto& [id, ofId] : MapMgr::TrophyBallEntityMapObjectDict()) {
      for (const auto& [onlyId, ball] : ofId) bubbles.push_back(ball);
    }
    ASSERT_EQ(bubbles.size(), pool.size());
    for (const Loan<MapObject>& bubble : bubbles) {
      BringIntoView(player, MapMgr::GetPointByWorld(bubble->GetNode().Position()));
      TapObject(player, bubble);
      player.RunFor(1s);
      EXPECT_FALSE(bubble) << "a bubble stays";
    }
    player.RunFor(2s);
    EXPECT_EQ(BallObjects(world.Me()), 0);
    expectAll("at once");
  });
  world.Play([&](Player&) { expectAll("after a new login"); });
}

TEST(Lottery, TheBadgeCountsTheTicketsHeld) {
  World world{kPlayer.With(data::VariableLottery, 3)};
  world.Play([&](Player& player) {
    // Once the free draw is taken, a single draw pays with one of the three tickets.
    player.Tap("BaseCampUI/lotteryButton");
    player.RunFor(1s);
    player.Tap("LotteryStoreUI/freeButton");
    OpenAllCards(player);
    player.Tap("LotteryStoreUI/oneButton");
    OpenAllCards(player);
    player.Tap("LotteryStoreUI/backButton");
    player.RunFor(1s);
    EXPECT_EQ(PlayerModel::GameData().LotteryTicket(), 2);
    EXPECT_EQ(LotteryBadge(player), 2);

    ComUtil::ModifySupplies(data::VariableLottery, 2);
    player.RunFor(500ms);
    EXPECT_EQ(LotteryBadge(player), 4);
  });
}

TEST(Lottery, TheFreeDrawsBadgeWaitsForItsLevelThroughAReconnection) {
  // Below the lottery's level the camp shows no badge for the free draw, the first draw's lesson leads there instead.
  for (const auto& [level, badge] : {std::pair{2, 0}, std::pair{8, 1}}) {
    SCOPED_TRACE(level);
    World world{Account::PastTutorial().AtLevel(level)};
    world.Play([&, badge = badge](Player& player) {
      EXPECT_EQ(LotteryBadge(player), badge) << "at the login";
      world.Server().DropGameSocket();
      Reconnect(player);
      player.RunFor(500ms);
      EXPECT_EQ(LotteryBadge(player), badge) << "after the reconnection";
    });
  }
}

namespace {

constexpr int kShopSite = 480100, kShop = 480101;
constexpr int kTowerGoods = 102, kTowerSite = 410100, kSeededTowerSites = 1;
constexpr int kWallGoods = 101, kWallSite = 450100;

const Account kBuilder =
    Account::PastTutorial().AtLevel(12).With(data::VariableMoney, 5000).With(data::VariableDiamond, 500);

Handle<ShopBuildingItem> GoodsCell(int row) {
  const auto screen = UIMgr::GetUI<ShopBuildingUICtrl>();
  for (const auto& cell : screen->GetNode().GetComponentsInChildren<ShopBuildingItem>()) {
    if (cell->Data() && cell->Data()->defensiveShopTableData->id == row) return cell;
  }
  return nullptr;
}

void BuyGoods(Player& player, int row) {
  player.WaitUntil([row] { return GoodsCell(row) != nullptr; }, 5s);
  player.Tap(GoodsCell(row)->goodsMessageButton->GetNode());
  player.RunFor(2s);
}

uint32_t Bought(const TestUser& user, int row) {
  const auto saved = user.Saved();
  const auto& bought = saved.defensive().shop().purchasedata();
  return bought.contains(row) ? bought.at(row) : 0;
}

/// Repairs the shop's ruin on the defence map and opens the shop.
void RepairTheShopAndEnterIt(Player& player) {
  GoToDefenceMap(player);
  TapObject(player, FindOnMap(kShopSite));
  player.RunFor(500ms);
  player.Tap("repairItem/button");
  player.RunFor(1s);
  player.Tap("RepairRuinUI/repairButton");
  player.RunFor(3s);
  TapObject(player, FindOnMap(kShop));
  player.RunFor(500ms);
  player.Tap("enterItem/button");
  player.RunFor(1s);
}

}  // namespace

TEST(ShopBuilding, ABoughtBuildingStandsOnTheMapAfterANewLogin) {
  World world{kBuilder};
  world.Play([&](Player& player) {
    RepairTheShopAndEnterIt(player);
    player.Shot("shop_building");
    const int gold = PlayerModel::GameData().Gold();

    // A second tap while the purchase is on its way buys nothing more.
    EXPECT_EQ(CountOnMap(kTowerSite), kSeededTowerSites);
    world.Server().Withhold(cmd::ShopPurchase);
    BuyGoods(player, kTowerGoods);
    EXPECT_FALSE(GoodsCell(kTowerGoods)->goodsMessageButton->Interactable());
    player.Tap(GoodsCell(kTowerGoods)->goodsMessageButton->GetNode());
    world.Server().Release();
    player.RunFor(2s);
    EXPECT_EQ(world.Server().Received(cmd::ShopPurchase).size(), 1);
    EXPECT_EQ(CountOnMap(kTowerSite), kSeededTowerSites + 1);
    // Five walls come in one purchase, each on a cell of its own.
    const int walls = CountOnMap(kWallSite);
    BuyGoods(player, kWallGoods);
    EXPECT_EQ(CountOnMap(kWallSite), walls + 5);
    player.Shot("shop_building_bought");
    EXPECT_EQ(PlayerModel::GameData().Gold(), gold - 400 - 150);
    EXPECT_EQ(GoodsCell(kTowerGoods)->Data()->remainingCount, 1);
    EXPECT_EQ(Bought(world.Me(), kTowerGoods), 1);
    EXPECT_EQ(Bought(world.Me(), kWallGoods), 1);
  });
  world.Play([&](Player& player) {
    GoToDefenceMap(player);
    EXPECT_EQ(CountOnMap(kTowerSite), kSeededTowerSites + 1);
    EXPECT_EQ(PlayerModel::GameData().Gold(), static_cast<int>(world.Me().Saved().game().currencymaterial().money()));
    EXPECT_EQ(ShopBuildingModel::DataList().front()->defensiveShopTableData->id, kWallGoods);
    EXPECT_EQ(ShopBuildingModel::DataList().front()->remainingCount, 1);
  });
}

/// Goods that wait for a higher keep say which level of it, since all its levels have one name; goods that are sold out
/// say so on a grey button that sells nothing.
TEST(ShopBuilding, LockedGoodsNameTheKeepsLevelAndSoldOutGoodsLookIt) {
  constexpr int kMineGoods = 104;  // for a keep of level 2
  World world{kBuilder};
  world.Me().Edit([](SavedGame& game) {
    (*game.mutable_defensive()->mutable_shop()->mutable_purchasedata())[kTowerGoods] = 3;  // all that it sells
  });
  world.Play([&](Player& player) {
    RepairTheShopAndEnterIt(player);
    player.WaitUntil([] { return GoodsCell(kMineGoods) != nullptr; }, 5s);
    const auto part = [](const Handle<ShopBuildingItem>& cell, std::string_view name) {
      return cell->GetNode().FindDescendant(name);
    };
    const auto locked = GoodsCell(kMineGoods);
    EXPECT_TRUE(part(locked, "lockGoods")->ActiveInHierarchy());
    EXPECT_EQ(part(locked, "lockGoodsText")->GetComponent<Label>()->Text(), "Needs Keep Lv.2");
    EXPECT_FALSE(GoodsCell(kWallGoods)->goodsMessageButton->GetImage()->material.grey);
    // Sold out, it stands last.
    const auto list = player.Find("ShopBuildingUI/scrollView")->GetComponent<KDScrollView>();
    list->MoveToTargetPosition(list->DataCount() - 1);
    player.WaitUntil([] { return GoodsCell(kTowerGoods) != nullptr; }, 5s);
    player.Shot("shop_building_sold_out");
    const auto soldOut = GoodsCell(kTowerGoods);
    EXPECT_TRUE(part(soldOut, "goodsSellOutText")->ActiveInHierarchy());
    EXPECT_FALSE(soldOut->goodsMessageButton->Interactable());
    EXPECT_TRUE(soldOut->goodsMessageButton->GetImage()->material.grey);
  });
}

TEST(ShopBuilding, MissingGoldIsPaidInDiamondsAndADeclinedOfferFreesTheButton) {
  World world{Account::PastTutorial().AtLevel(12).With(data::VariableMoney, 450).With(data::VariableDiamond, 500)};
  world.Play([&](Player& player) {
    RepairTheShopAndEnterIt(player);
    const int gold = PlayerModel::GameData().Gold();
    ASSERT_LT(gold, 400);

    // Closed without an answer: nothing is sent and the goods can be tapped again.
    BuyGoods(player, kTowerGoods);
    player.Tap("InsufficientSuppliesUI/closeButton");
    player.RunFor(500ms);
    EXPECT_TRUE(GoodsCell(kTowerGoods)->goodsMessageButton->Interactable());
    EXPECT_TRUE(world.Server().Received(cmd::ShopPurchase).empty());

    BuyGoods(player, kTowerGoods);
    player.Shot("shop_building_diamonds");
    const int diamonds = PlayerModel::GameData().Diamond();
    player.Tap("InsufficientSuppliesUI/confirmButton");
    player.RunFor(2s);
    const auto sent = world.Server().Received<network::ShopPurchaseEvent>(cmd::ShopPurchase);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].spend().count(), gold) << "the gold held, and diamonds for the rest";
    EXPECT_GT(sent[0].diamond(), 0);
    EXPECT_EQ(PlayerModel::GameData().Gold(), 0);
    EXPECT_EQ(PlayerModel::GameData().Diamond(), diamonds - static_cast<int>(sent[0].diamond()));
    EXPECT_EQ(Bought(world.Me(), kTowerGoods), 1);
    EXPECT_EQ(static_cast<int>(world.Me().Saved().game().currencymaterial().diamond()),
              PlayerModel::GameData().Diamond());
  });
}
