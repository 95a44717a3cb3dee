// The shop's stores from the tap to the stored purchase: limited offers, the VIP page, a chapter's shop, the blind-box
// button, month cards and gift packs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/format.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/tween/tween.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/account/purchase/month_card_model.h"
#include "game/animation/message_dialogue_window.h"
#include "game/app/game_mgr.h"
#include "game/chapters/attack_ui_ctrl.h"
#include "game/common/dialogs/gain_new_object_ui_ctrl.h"
#include "game/defence/editor_terrain_ui_ctrl.h"
#include "game/hud/insufficient_supplies_ui_ctrl.h"
#include "game/hud/object_tip.h"
#include "game/mail/mail_model.h"
#include "game/map/land/terrain_editing.h"
#include "game/map/manager/registry.h"
#include "game/map/view/map_object.h"
#include "game/pvp/battle_info_and_mail_ui_ctrl.h"
#include "game/shop/month_card_ui_ctrl.h"
#include "game/shop/shop_cells.h"
#include "game/shop/shop_ui_ctrl.h"
#include "game/shop/vip_shop_ui_ctrl.h"
#include "support/backend.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/lookups.h"
#include "tables/purchase_terms.h"
#include "tables/table_data_mgr.h"
#include "ui/kd_scroll_view.h"

namespace {

/// Midnight after the journeys' clock starts, when the server would replace the limited-time shop.
constexpr int64_t kMidnight = Backend::kStartUnixMs / kMsPerSecond + 15 * kSecondsPerHour;
constexpr int kMossling = 520303;

// Reads the client's own copy of the balance, not the server's. The journeys therefore check the
// stored amount separately through `world.Me().Saved()`, once the session has ended.
int Gold() { return PlayerModel::GameData().Gold(); }
int Diamonds() { return PlayerModel::GameData().Diamond(); }

/// The limited-time shop that the server holds: slot to TimedShop row and how often it may be bought.
Account WithLimitShop(const Account& account, const std::map<uint32_t, std::pair<int, int>>& slots) {
  // The slots are copied into the lambda, so the edit keeps no reference to the caller's argument.
  return account.Edited([slots](SavedGame& game) {
    data::LimitShopData& shop = *game.mutable_game()->mutable_shop()->mutable_limit();
    // Emptying the list first leaves exactly the slots that the caller names, whatever the account
    // held before.
    shop.clear_list();
    for (const auto& [slot, row] : slots) {
      // Indexing a protobuf map creates the missing entry. The bought count is not set here, so
      // each offer starts unsold with its whole allowance left.
      data::LimitShopItem& item = (*shop.mutable_list())[slot];
      item.set_id(row.first);
      item.set_maxcount(row.second);
    }
    // The journeys' clock starts fifteen hours before this moment, so the stored offers are still
    // valid when the shop opens and are not replaced under the test.
    shop.set_expiretime(kMidnight);
  });
}

/// The free refresh is due.
Account WithVipShop(const Account& account, const std::vector<std::pair<int, int>>& offers) {
  return account.Edited([offers](SavedGame& game) {
    data::RandomShopData& shop = *game.mutable_game()->mutable_shop()->mutable_rand();
    shop.clear_list();
    for (const auto& [row, most] : offers) {
      // These offers have no slot key: an offer is known by its place in the list, so the order of
      // the argument is the order of the cells, and the first one is bought as id 0.
      data::RandomShopItem& item = *shop.add_list();
      item.set_id(row);
      item.set_maxcount(most);
    }
    // One second after the Unix epoch is long past on any clock that the journeys use, which is
    // what makes the refresh due from the first login.
    shop.set_expiretime(1);
  });
}

/// The objects of those kinds whose hint bubble shows.
int Hinted(std::initializer_list<int> kinds) {
  // Counts objects, not kinds: two objects of one kind that both show a bubble count as two. The
  // flag is tested first, so the bubble's node is looked at only for objects that want a tip.
  int hinted = 0;
  for (const int kind : kinds) {
    for (const Loan<MapObject>& object : MapMgr::GetMapObjectListForId(kind).Values()) {
      if (object->ShowObjectTip() && object->GetObjectTip()->GetNode().ActiveInHierarchy()) ++hinted;
    }
  }
  return hinted;
}

// Waits for the reward window, gives it a second to settle and confirms it. Call it after each
// purchase that grants something, because an open reward window would lie in the way of the next
// tap.
void CloseReward(Player& player) {
  player.WaitUntil(UIMgr::IsOpen<GainNewObjectUICtrl>, 5s);
  player.RunFor(1s);
  player.Tap("GainNewObjectUI/confirmButton");
  player.RunFor(1s);
}

// Taps by the bare button name, so it is meant for the camp. The chapter journey names the whole
// path to its own shop button instead.
void OpenShop(Player& player) {
  player.Tap("shopButton");
  player.RunFor(1s);
}

/// The cell of the page's list that shows that index.
template <class Cell>
Handle<Cell> CellAt(int index) {
  // Cells are matched by the index they show, not by their place among the nodes. The shop must be
  // open, and the result is null when no cell currently shows that index.
  for (const Handle<Cell>& cell : UIMgr::GetUI<ShopUICtrl>()->GetNode().GetComponentsInChildren<Cell>()) {
    if (cell->Index() == index) return cell;
  }
  return nullptr;
}

/// Scrolls the cell into view first.
template <class Cell>
void TapIn(Player& player, int index, std::string_view widget) {
  // The assertions here return from this helper only, not from the test that called it. A missing
  // cell is recorded as a failure, no tap happens, and the test goes on to its next line.
  Handle<Cell> cell = CellAt<Cell>(index);
  ASSERT_TRUE(cell) << "no cell " << index;
  cell->GetNode().template GetComponentInParent<KDScrollView>()->MoveTargetToCenter(index);
  player.RunFor(300ms);
  // Looked up again because scrolling can change which cell shows the index, and the handle from
  // before the move may by now stand for another offer.
  cell = CellAt<Cell>(index);
  ASSERT_TRUE(cell) << "no cell " << index;
  // The search starts at the cell's own node, since every cell of the list has a widget of the
  // same name and a search of the whole screen could find a neighbour's.
  player.Tap(*cell->GetNode().FindDescendant(widget));
  player.RunFor(800ms);
}

// Confirms paying the shortfall in diamonds. It belongs between the tap on a price and
// `CloseReward`, and only where the player has too little gold, since it waits for the window that
// asks.
void AcceptDiamonds(Player& player) {
  player.WaitUntil(UIMgr::IsOpen<InsufficientSuppliesUICtrl>, 3s);
  player.RunFor(500ms);
  player.Tap("InsufficientSuppliesUI/confirmButton");
  player.RunFor(800ms);
}

// Slots 1 to 4 are the ordinary offers, in cells 1 to 4. Slot 5 is the bonus, which sits in cell 0
// and opens once the other four are sold out. Slot 1 may be bought twice, which is what lets its
// price rise between two purchases.
TEST(Shop, ALimitedOfferRisesInPriceAndTakesDiamondsAndFourSoldOutOffersUnlockTheBonus) {
  const Account shopper = WithLimitShop(Account::PastTutorial()
                                            .WithClearedCamp()
                                            .AtLevel(8)
                                            .With(data::VariableMoney, 100)
                                            .With(data::VariableDiamond, 2000),
                                        {{1, {1, 2}}, {2, {3, 1}}, {3, {5, 1}}, {4, {7, 1}}, {5, {9, 1}}});
  World world{shopper};
  world.Play([&](Player& player) {
    OpenShop(player);
    EXPECT_EQ(UIMgr::GetUI<ShopUICtrl>()->CurrentShop(), ShopType::BuyFourStore);
    // Fifteen hours are left, and the ten seconds that the refresh waits on top.
    EXPECT_THAT(player.Find("remainTimeText")->GetComponent<Label>()->Text(), testing::StartsWith("15:00:"));
    player.Shot("shop_limited_offers");

    // The fifth offer lies past the edge until a finger drags the list, over a card and its button.
    const Rect viewport = UIMgr::GetUI<ShopUICtrl>()
                              ->GetNode()
                              .FindDescendant("buyFourKDScrollview")
                              ->GetComponent<RectTransform>()
                              ->ScreenRect();
    // Finds the cell afresh on every call, because the drag moves the cells and may hand the index
    // to another one.
    const auto fifthRight = [] {
      return CellAt<ShopBuyFourItem>(4)->GetNode().GetComponent<RectTransform>()->ScreenRect().max.x;
    };
    EXPECT_GT(fifthRight(), viewport.max.x);
    player.Drag({1000, 200}, {300, 200});
    player.RunFor(1s);
    ASSERT_TRUE(CellAt<ShopBuyFourItem>(4));
    // The extra unit allows for rounding where the scroll comes to rest against its edge.
    EXPECT_LE(fifthRight(), viewport.max.x + 1);
    player.Shot("shop_limited_offers_dragged");

    const int tulips = CountOnMap(100202);
    TapIn<ShopBuyFourItem>(player, 1, "buyButton");
    CloseReward(player);
    // The account began with 100 gold and the first purchase costs 50. The second then costs 60,
    // ten more than what is left.
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(CountOnMap(100202), tulips + 1);
    EXPECT_EQ(ShopModel::LimitPrice(*ShopModel::BuyFourDataList().at(1)), 60);

    // 60 gold are more than the player holds: all of it goes, and diamonds make up the rest.
    const int diamondsBefore = Diamonds();
    TapIn<ShopBuyFourItem>(player, 1, "buyButton");
    AcceptDiamonds(player);
    CloseReward(player);
    EXPECT_EQ(Gold(), 0);
    EXPECT_LT(Diamonds(), diamondsBefore);
    // The last purchase received is the second one of slot 1. It must name both parts of the
    // payment: the 50 gold that were left, as a negative change, and the diamonds that stood in
    // for the missing 10.
    const auto replaced = world.Server().Received<network::ShopBuyItemEvent>(cmd::BuyShopItem).back();
    EXPECT_EQ(replaced.supplies().count(), -50);
    EXPECT_EQ(static_cast<int>(replaced.diamondreplacecount()), diamondsBefore - Diamonds());

    // No gold is left after the purchase before, so this price is met wholly through the diamond
    // window. The two offers after it are bought without that window.
    TapIn<ShopBuyFourItem>(player, 2, "buyButton");
    AcceptDiamonds(player);
    CloseReward(player);
    for (const int slot : {3, 4}) {
      // Still above zero before each of the last two offers, so the bonus cannot open after only
      // two or three of the four.
      EXPECT_GT(ShopModel::CanBuyFourCount(), 0);
      TapIn<ShopBuyFourItem>(player, slot, "buyButton");
      CloseReward(player);
    }
    EXPECT_EQ(ShopModel::CanBuyFourCount(), 0);
    // A sold-out offer's label lies over its price button, which looks as dead as it is.
    const Handle<ShopBuyFourItem> sold = CellAt<ShopBuyFourItem>(4);
    ASSERT_TRUE(sold);
    const Node& label = *sold->GetNode().FindDescendant("sellOutText");
    const Node& price = *sold->GetNode().FindDescendant("buyButton");
    EXPECT_TRUE(label.ActiveInHierarchy());
    // A later sibling is drawn over an earlier one, so the order of the two nodes decides which of
    // them is seen.
    EXPECT_GT(label.SiblingIndex(), price.SiblingIndex());
    EXPECT_TRUE(price.GetComponent<Image>()->material.grey);
    player.Shot("shop_bonus_unlocked");

    const int bonus = CountOnMap(701002);
    TapIn<ShopBuyFourItem>(player, 0, "receiveButton");
    CloseReward(player);
    EXPECT_EQ(CountOnMap(701002), bonus + 1);
    EXPECT_FALSE(CellAt<ShopBuyFourItem>(0)->GetNode().FindDescendant("receiveGroup")->ActiveInHierarchy());
    player.Shot("shop_bonus_claimed");
    // Two purchases of slot 1, one each of slots 2, 3 and 4, and the bonus, which travels as a
    // purchase like the others.
    EXPECT_EQ(world.Server().Received<network::ShopBuyItemEvent>(cmd::BuyShopItem).size(), 6);
  });
  // Kept in a local variable because the next line takes a reference into it, which would dangle
  // if it pointed into a temporary.
  const SavedGame saved = world.Me().Saved();
  const data::ShopData& stored = saved.game().shop();
  for (uint32_t slot = 1; slot <= 5; ++slot) {
    const data::LimitShopItem& item = stored.limit().list().at(slot);
    EXPECT_EQ(item.purchasedcount(), item.maxcount()) << "slot " << slot;
  }
  const int storedDiamonds = world.Me().Saved().game().currencymaterial().diamond();
  // A second session starts from what the server stored, so these values show that the client's
  // sums and the server's agree.
  world.Play([&](Player&) {
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Diamonds(), storedDiamonds);
    EXPECT_EQ(ShopModel::CanBuyFourCount(), 0);
  });
}

TEST(Shop, ALimitedPurchaseCutOffBeforeItsReplyIsChargedAndPlacedOnce) {
  const Account shopper = WithLimitShop(Account::PastTutorial().WithClearedCamp().With(data::VariableMoney, 100),
                                        {{1, {1, 2}}, {2, {3, 1}}, {3, {5, 1}}, {4, {7, 1}}, {5, {9, 1}}});
  World world{shopper};
  world.Play([&](Player& player) {
    OpenShop(player);
    const int daisies = CountOnMap(100202);
    world.Server().Withhold(cmd::BuyShopItem);  // kept, but the client never hears of it
    TapIn<ShopBuyFourItem>(player, 1, "buyButton");
    player.RunFor(1s);
    // The gold is gone and the object is on the map although no reply came: the client applies the
    // purchase at once and does not wait for the server.
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(CountOnMap(100202), daisies + 1);
    // Ends the session while the purchase is still unanswered, so the next login has something to
    // send again.
    player.Kill();
  });
  // The outbox sends it again after the login, and the server keeps it once.
  world.Play([&](Player& player) {
    player.RunFor(2s);
    EXPECT_EQ(Gold(), 50);
    // Slot 1 allows two purchases, so its limit would not hide a repeat: a purchase counted twice
    // would show here as 2.
    EXPECT_EQ(ShopModel::BuyFourData()->list.at(1)->purchasedcount(), 1);
  });
  const SavedGame saved = world.Me().Saved();
  EXPECT_EQ(saved.game().currencymaterial().money(), 50);
  EXPECT_EQ(saved.game().shop().limit().list().at(1).purchasedcount(), 1);
}

// The diamonds run 60, 35 after the offer for 25, 35 after the free refresh, 25 after the refresh
// for 10 and 5 after the one for 20. The next would cost 30, which leads to the diamond page
// instead.
TEST(Shop, TheVipPageRefreshesFreeForARisingPriceAndWhenSoldOutAndSendsAPoorPlayerToTheDiamonds) {
  const Account vip =
      WithVipShop(Account::PastTutorial().WithClearedCamp().AtLevel(8).With(data::VariableDiamond, 60), {{7, 1}});
  World world{vip};
  world.Play([&](Player& player) {
    OpenShop(player);
    player.Tap("vipShopButton");
    player.RunFor(1s);
    player.Shot("shop_vip");

    // Buying the last offer refreshes the page by itself.
    const int eggs = CountOnMap(700101);
    TapIn<VipShopItem>(player, 0, "buyButton");
    CloseReward(player);
    EXPECT_EQ(Diamonds(), 35);
    EXPECT_EQ(CountOnMap(700101), eggs + 1);
    const auto refreshes = world.Server().Received<network::RefreshRandomShopDataEvent>(cmd::RefreshRandomShop);
    ASSERT_EQ(refreshes.size(), 1);
    EXPECT_EQ(refreshes[0].type(), network::RefreshRandomShopDataTypeSoldOut);
    // The account was given a single offer, so more than one shows that the list was really
    // replaced.
    EXPECT_GT(ShopModel::VipShopDataList().size(), 1);
    EXPECT_EQ(world.Server().Received<network::ShopBuyItemEvent>(cmd::BuyRandomShopItem).at(0).id(), 0);

    // The refresh time has passed, so the next one is free.
    player.Tap("refreshVipFreeButton");
    player.RunFor(2s);
    EXPECT_EQ(Diamonds(), 35);
    EXPECT_EQ(world.Server().Received<network::RefreshRandomShopDataEvent>(cmd::RefreshRandomShop).back().type(),
              network::RefreshRandomShopDataTypeFree);
    // The next free refresh is six hours away.
    EXPECT_THAT(player.Find("refreshTimeText")->GetComponent<Label>()->Text(), testing::HasSubstr(" 05:59:"));

    // The refreshes for selling out and for free have not raised the price: the first paid one
    // still costs 10, and each paid one adds 10 to the next.
    EXPECT_EQ(ShopModel::GetCurrentRefreshCost(), 10);
    player.Tap("refreshVipShopButton");
    player.RunFor(2s);
    EXPECT_EQ(Diamonds(), 25);
    EXPECT_EQ(ShopModel::GetCurrentRefreshCost(), 20);
    player.Tap("refreshVipShopButton");
    player.RunFor(2s);
    EXPECT_EQ(Diamonds(), 5);
    player.Shot("shop_vip_refreshed");

    // 30 diamonds are too many now.
    player.Tap("refreshVipShopButton");
    player.RunFor(1s);
    EXPECT_EQ(UIMgr::GetUI<ShopUICtrl>()->CurrentShop(), ShopType::DiamondStore);
    // One refresh for selling out, one free and two paid. The refused one must not reach the
    // server, so the count stays at four.
    EXPECT_EQ(world.Server().Received<network::RefreshRandomShopDataEvent>(cmd::RefreshRandomShop).size(), 4);
    // A light turns behind each offer.
    const Handle<Node> light = player.Find("gemStoreScrollView/lightingImage");
    ASSERT_TRUE(light);
    EXPECT_TRUE(Tweens::IsTweening(light));
    EXPECT_EQ(light->GetComponent<Image>()->GetColor(), Color::FromHex(0x11ebff));
    player.Shot("shop_diamond_store");

    // When the refresh time comes while the page is open, the free refresh replaces the paid one.
    player.Tap("vipShopButton");
    player.RunFor(1s);
    // Checked before the clock moves, so that the button's appearance afterwards can only come
    // from the time that passed.
    EXPECT_FALSE(player.CanTap("refreshVipFreeButton"));
    // The free refresh was taken a little earlier in this session, so six hours and a minute carry
    // the clock safely past the next one.
    player.Skip(6h + 1min);
    EXPECT_TRUE(player.CanTap("refreshVipFreeButton"));
    player.Shot("shop_vip_free");
  });
  EXPECT_EQ(world.Me().Saved().game().currencymaterial().diamond(), 5);
  // Only the paid refreshes are counted, two of the four that were sent. This stored number goes
  // with the price, which had risen by 10 for each of them.
  EXPECT_EQ(world.Me().Saved().game().shop().rand().diamondrefreshcount(), 2);
}

// Level 6 is the first at which the VIP tab opens, and the second pass of the loop needs that tab.
TEST(Shop, ThePageComesWithItsGoodsWhileTheScreenSlidesIn) {
  World world{Account::PastTutorial().AtLevel(6)};
  world.Play([](Player& player) {
    player.RunFor(1s);
    for (const std::string_view page : {"buyFourStore", "buildingStore"}) {
      SCOPED_TRACE(page);
      // The shop opens again on the page it was left on. The second pass therefore visits the VIP
      // tab and closes the shop, so that the next opening slides in with that page.
      if (page == "buildingStore") {
        player.Tap("vipShopButton");
        player.RunFor(1s);
        player.Tap("ShopUI/closeButton");
        // The window must be gone before the camp's button is tapped, or the opening that follows
        // would not be a fresh one.
        player.WaitUntil([] { return !UIMgr::IsOpen<ShopUICtrl>(); });
      }
      player.Tap("BaseCampUI/shopButton");
      // Frame by frame, from the first in which the tabs are drawn until the screen has come to rest.
      for (int frame = 0; frame < 40; ++frame) {
        // There is no pause between the tap and this loop, so the check also covers the earliest
        // frames, in which a page that fades in late would still be transparent.
        player.Step();
        EXPECT_EQ(player.Find(Format("ShopUI/{0}", page))->GetComponent<CanvasGroup>()->Alpha(), 1)
            << "frame " << frame;
      }
      player.Shot(Format("shop_{0}_arrived", page));
    }
  });
}

TEST(Shop, TheVipTabSaysWhenItOpens) {
  // One level below the one that opens the tab.
  World world{Account::PastTutorial().AtLevel(5)};
  world.Play([](Player& player) {
    player.RunFor(1s);
    player.Tap("BaseCampUI/shopButton");
    player.RunFor(1s);
    EXPECT_TRUE(IsShown("Opens at level 6"));
    player.Tap("vipShopButton");
    player.RunFor(600ms);
    EXPECT_FALSE(player.CanTap("refreshVipShopButton")) << "the VIP page stays shut";
    player.Shot("shop_vip_locked");
  });
}

// The five taps cost 50, 100, 200, 250 and 400 gold, exactly the 1000 that the account holds. They
// bring two boxes of each novice kind and then one gold box.
TEST(Shop, TheBlindBoxButtonSellsTheNoviceBoxesAndThenTheGoldBox) {
  World world{Account::PastTutorial().WithClearedCamp().AtLevel(5).With(data::VariableMoney, 1000)};
  world.Play([&](Player& player) {
    player.RunFor(1s);
    const int novices = CountOnMap(732301), keepers = CountOnMap(732302);
    // The kind of the gold box depends on the player's rank, so it is looked up from the score
    // rather than written as a fixed id.
    const int goldBox =
        TableDataMgr::GetSingleRankTableDataByTrophy(PlayerModel::GameData().PvpScore())->coinBlindBoxId;
    const int goldBoxes = CountOnMap(goldBox);
    for (int bought = 0; bought < 5; ++bought) {
      player.Tap("blindBoxButton");
      player.RunFor(1500ms);
    }
    player.Shot("shop_blind_boxes");
    EXPECT_EQ(Hinted({732301, 732302, goldBox}), 1) << "the bubbles of neighbours would cover each other";
    EXPECT_EQ(CountOnMap(732301), novices + 2);
    EXPECT_EQ(CountOnMap(732302), keepers + 2);
    EXPECT_EQ(CountOnMap(goldBox), goldBoxes + 1);
    EXPECT_EQ(Gold(), 1000 - 50 - 100 - 200 - 250 - 400);
  });
  EXPECT_EQ(static_cast<int>(world.Me().Saved().game().currencymaterial().money()), 0);
  const SavedGame saved = world.Me().Saved();
  const auto& bought = saved.game().shop().resource();
  // Reading a missing key with `at` would stop the program, so an absent entry is read as 0 and
  // only fails the expectation.
  EXPECT_EQ(bought.contains(601) ? bought.at(601) : 0, 1);
}

// Opens the chapter list, drags it until the chapter's button is well inside the screen, and
// starts the chapter. It returns once the chapter's exit button can be tapped, so callers may use
// the chapter's own screen at once.
void EnterChapter(Player& player, int chapter) {
  player.Tap("chapterButton");
  player.RunFor(1s);
  AttackUICtrl& list = *UIMgr::GetUI<AttackUICtrl>();
  // A chapter without a slot yields 0, which lies outside the band and so keeps the dragging
  // going. The band leaves out both edges, where a button may be partly hidden.
  const auto isInView = [&list, chapter] {
    const auto slot = list.pveContent->SlotOf(chapter);
    const float height = slot ? slot->itemButton->GetRect().ScreenRect().Center().y : 0;
    return height > 120 && height < 560;
  };
  // Each drag moves the finger by 200. The limit of twenty makes the loop end even if the chapter
  // never comes into view.
  for (int drags = 0; drags < 20 && !isInView(); ++drags) player.Drag({750, 450}, {750, 250});
  player.Tap(list.pveContent->SlotOf(chapter)->itemButton->GetNode());
  player.RunFor(500ms);
  player.Tap("chapterStart");
  player.WaitUntil([&] { return player.CanTap("exitButton"); });
  player.RunFor(1s);
}

TEST(Shop, AChaptersShopDropsTheGoodsAsABallThatOpensByItself) {
  const Account adventurer = Account::PastTutorial().AtLevel(5).WithMonsters(kMossling).With(data::VariableDiamond, 50);
  // Chapter 1 is stored as finished before the journey enters chapter 2.
  World world{adventurer.Edited(
      [](SavedGame& game) { (*game.mutable_level()->mutable_normal()->mutable_levelmap())[1].set_finish(true); })};
  world.Play([&](Player& player) {
    EnterChapter(player, 2);
    // Counted after entering, so that both counts are taken on the chapter's map and not one of
    // them in the camp.
    const int before = CountOnMap(100302);
    player.Tap("ChapterGeneralSceneUI/shopButton");
    player.RunFor(1s);
    EXPECT_EQ(UIMgr::GetUI<ShopUICtrl>()->CurrentShop(), ShopType::ResourceStore);
    // In a chapter the shop opens straight on its goods, and the camp's limited offers cannot be
    // reached from there.
    EXPECT_FALSE(player.CanTap("buyFourButton"));
    player.Shot("shop_chapter");
    TapIn<ShopResourceStoreItem>(player, 0, "buyButton");
    CloseReward(player);
    // The goods arrive in a ball, and nothing here taps it: the object is counted only after the
    // ball has had time to open.
    player.RunFor(2s);
    EXPECT_EQ(CountOnMap(100302), before + 1);
    EXPECT_EQ(Diamonds(), 47);
    // A chapter's purchase goes out under its own command, not the one that the camp's offers use.
    // It costs 3 of the 50 diamonds.
    EXPECT_EQ(world.Server().Received<network::LevelShopBuyItemEvent>(cmd::LevelShopBuyItem).size(), 1);
  });
  EXPECT_EQ(world.Me().Saved().game().currencymaterial().diamond(), 47);
}

TEST(Shop, AMonthCardActivatesOnceAndShowsItsDays) {
  World world{Account::PastTutorial().AtLevel(8)};
  world.Play([&](Player& player) {
    player.RunFor(1s);
    UIMgr::ShowUI<MonthCardUICtrl>();
    player.RunFor(1s);
    player.Shot("month_cards");
    // A second tap before the reply asks for nothing more.
    const Ref<GiftPackStoreData> card = ShopModel::DiamondList().at(0);
    // No frame runs between the two calls, so the second comes while the first is certainly
    // unanswered.
    ShopModel::BuyGiftPackStoreObject(card);
    ShopModel::BuyGiftPackStoreObject(card);
    player.WaitUntil(UIMgr::IsOpen<GainNewObjectUICtrl>, 5s);
    player.RunFor(2s);
    EXPECT_EQ(world.Server().Received<network::FreeActiveMonthCardEvent>(cmd::FreeActiveMonthCard).size(), 1);
    EXPECT_TRUE(MonthCardModel::HasSuperCard());
    UIMgr::HideUI<GainNewObjectUICtrl>();
    player.RunFor(1s);
    // A few seconds of the thirty days have already passed, so only 29 whole days remain to be
    // shown.
    EXPECT_TRUE(IsShown("Days left: 29"));
    // The first of its 30 days brings its diamonds as the card starts, with no login.
    const auto cardMails = [] {
      return std::ranges::count_if(MailModel::mailDataDict,
                                   [](const auto& entry) { return entry.second->type == MailType::MonthCard; });
    };
    EXPECT_EQ(cardMails(), 1);
    EXPECT_FALSE(player.CanTap("superCard/buyButton"));
    // The held card keeps its place beside the other.
    const auto top = [&](std::string_view name) {
      return player.Find(name)->GetComponent<RectTransform>()->ScreenRect().min.y;
    };
    EXPECT_NEAR(top("superCard/desText"), top("normolCard/desText"), 1);
    player.Shot("month_card_active");
    // The Mail button belongs to the screen beneath, so the windows over it have to go first.
    UIMgr::HideAllUIKeepBottom();
    player.RunFor(1s);
    // The Mail button shows the card's letter of its first day, whose diamonds it pays at once.
    player.Tap("mailButton");
    player.WaitUntil(UIMgr::IsOpen<BattleInfoAndMailUICtrl>);
    player.RunFor(1s);
    const auto letter =
        std::ranges::find(MailModel::mailDataList, MailType::MonthCard, [](const auto& mail) { return mail->type; });
    ASSERT_NE(letter, MailModel::mailDataList.end());
    const auto list = player.Find("mailListKDScrollView")->GetComponent<KDScrollView>();
    // A letter's position in the data list is also the index of its item in the scroll view.
    const int index = static_cast<int>(letter - MailModel::mailDataList.begin());
    // The item is scrolled into view before it is fetched and tapped, as it may lie outside the
    // visible part.
    list->MoveToTargetPosition(index);
    player.RunFor(300ms);
    player.Tap(list->GetItem(index)->GetNode());
    player.RunFor(600ms);
    EXPECT_TRUE(IsShown("Month card"));
    player.Shot("month_card_first_mail");
    const int diamonds = Diamonds();
    player.Tap("receiveButton");
    player.WaitUntil([&] { return Diamonds() > diamonds; });
    EXPECT_EQ(Diamonds() - diamonds, (*letter)->rewardList.at(0).count);
  });
  EXPECT_EQ(world.Me().Saved().base().monthcard().list_size(), 1);
  world.Play([&](Player& player) {
    // The letters must have arrived after the login before they are counted, or a repeated one
    // could be missed.
    player.WaitUntil(MailModel::HasMail);
    player.RunFor(1s);
    EXPECT_EQ(std::ranges::count_if(MailModel::mailDataDict,
                                    [](const auto& entry) { return entry.second->type == MailType::MonthCard; }),
              1)
        << "and not again on the same day";
  });
}

/// The super card's light sweeps across its picture every few seconds, and is out of sight between the sweeps, rather
/// than standing as a streak over the card.
TEST(Shop, TheSuperCardsLightIsSeenOnlyAsItSweeps) {
  World world{Account::PastTutorial().AtLevel(8)};
  world.Play([&](Player& player) {
    player.RunFor(1s);
    UIMgr::ShowUI<MonthCardUICtrl>();
    const Handle<Node> light = player.Find("superCard/lightingImage");
    ASSERT_TRUE(light);
    // In the clip's own space: the light is its child, slanted about its middle.
    const float halfWindow = light->Parent()->GetComponent<RectTransform>()->LocalRect().Width() / 2;
    // Measures how far the slanted light reaches sideways from its middle. A light of 20 by 100 at
    // 30 degrees reaches 10 x 0.87 + 50 x 0.5, about 34. In a window with a half width of 100 it
    // then counts as seen while its middle is less than about 134 from the centre.
    const auto seen = [&] {
      const Handle<RectTransform> rect = light->GetComponent<RectTransform>();
      const float slant = glm::radians(light->LocalRotation().z);
      const Vec2 half = rect->LocalRect().Size() / 2.f;
      const float reach = half.x * std::abs(std::cos(slant)) + half.y * std::abs(std::sin(slant));
      return std::abs(rect->AnchoredPosition().x) - reach < halfWindow;
    };
    // A sweep of 0.5 s after a pause of 3 s, and a little more, for the light's own width.
    constexpr int kFrames = 4 * 60;
    // At 60 frames a second, the pause and the sweep together take 210 of the 240 frames, and the
    // sweep itself takes 30. The limit of 40 leaves some room for the light's width but fails a
    // light that stands still in view.
    int seenFrames = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      seenFrames += seen();
      if (frame == 60) player.Shot("super_card_between_sweeps");
      player.Step();
    }
    EXPECT_GT(seenFrames, 0) << "the light sweeps";
    EXPECT_LT(seenFrames, 40) << "and is out of sight between its sweeps";
  });
}

/// The super card's help bubble shows its whole text on the screen, over its own card, and leaves the window's close
/// button and the card's buttons in sight, at any window shape and in either language.
TEST(Shop, TheSuperCardsHelpIsReadWithinTheScreenAndLeavesTheButtonsInSight) {
  World world{Account::PastTutorial().AtLevel(8)};
  world.Play([&](Player& player) {
    player.RunFor(1s);
    UIMgr::ShowUI<MonthCardUICtrl>();
    player.RunFor(1s);
    // Orders the corners, because a mirrored node can report its minimum beyond its maximum, and
    // the overlap and edge checks below rely on the usual order.
    const auto rectOf = [](const Node& node) {
      const Rect rect = node.GetComponent<RectTransform>()->ScreenRect();
      return Rect{glm::min(rect.min, rect.max), glm::max(rect.min, rect.max)};
    };
    for (const auto& [width, height] : {std::pair{1334, 750}, std::pair{1000, 750}, std::pair{1624, 750}}) {
      Screen::SetSize(width, height);
      for (const int language : {TableDataMgr::LanGuageID_EN, TableDataMgr::LanguageID_CN}) {
        SCOPED_TRACE(Format("{0} x {1} in {2}", width, height, language));
        // The cards write their words as they are shown: shown again, they speak the new language.
        Speak(language);
        UIMgr::HideUI<MonthCardUICtrl>();
        UIMgr::ShowUI<MonthCardUICtrl>();
        player.RunFor(1s);
        player.Tap("superCard/helpButton");
        player.RunFor(300ms);
        // Exactly one bubble may be alive, since the next line takes the first. One left over from
        // the round before would be measured in its place.
        ASSERT_EQ(PoolMgr_MessageDialogueWindow.Live().size(), 1);
        const Node& bubble = PoolMgr_MessageDialogueWindow.Live().front()->GetNode();
        const Rect shown = rectOf(bubble);
        EXPECT_GE(shown.min.x, 0);
        EXPECT_LE(shown.max.x, Screen::Width());
        for (const char* button :
             {"MonthCardUI/closeButton", "superCard/helpButton", "superCard/buyButton", "normolCard/buyButton"}) {
          EXPECT_FALSE(shown.Overlaps(rectOf(*player.Find(button)))) << "the bubble covers " << button;
        }
        const Rect card = rectOf(*player.Find("superCard"));
        EXPECT_GE(shown.Center().x, card.min.x);
        EXPECT_LE(shown.Center().x, card.max.x);
        // Its tail, on the bubble's side towards the button, not towards the screen's edge.
        const auto xOf = [&](const Node& node) { return rectOf(node).Center().x; };
        const Handle<Node> panel = bubble.FindDescendant("dialoguePanelLeftAndRight");
        // The search includes the panel's own image, so that one is skipped and the remaining
        // image is the tail.
        const Node* tail = nullptr;
        for (const Handle<Image>& image : panel->GetComponentsInChildren<Image>())
          if (&image->GetNode() != &*panel) tail = &image->GetNode();
        ASSERT_TRUE(tail);
        // Both comparisons ask whether something lies left of the bubble's middle. They must
        // agree, whichever side the bubble opens to.
        EXPECT_EQ(xOf(*tail) < shown.Center().x, xOf(*player.Find("superCard/helpButton")) < shown.Center().x);
        player.Shot(Format("super_card_help_{0}x{1}_{2}", width, height, language));
        // Gives the bubble time to go away before the next round counts the live ones.
        player.RunFor(2s);
      }
    }
    // The language outlives this test, and others compare English words such as "Days left: 29".
    Speak(TableDataMgr::LanGuageID_EN);
  });
}

TEST(Shop, ASuperCardTakenAgainAfterItEndedRunsAMonthFromNowHereAndAfterTheNextLogin) {
  World world{Account::PastTutorial().AtLevel(8)};
  // The server's clock runs in milliseconds, while a card's end is stored in seconds.
  const auto serverSecond = [&] { return world.Server().UnixMs() / 1000; };
  // A card that ends in the middle of the next session.
  world.Me().Edit([&](SavedGame& game) {
    data::MonthCardItem& card = *game.mutable_base()->mutable_monthcard()->add_list();
    card.set_type(config::MonthCardTypeSuper);
    // Two minutes are enough for the login to find the card active, and the hour skipped in the
    // session then carries the clock well past its end.
    card.set_endtimestamp(serverSecond() + 120);
  });
  world.Play([&](Player& player) {
    ASSERT_TRUE(MonthCardModel::HasSuperCard());
    player.Skip(1h);
    ASSERT_FALSE(MonthCardModel::HasSuperCard());
    ShopModel::BuyGiftPackStoreObject(ShopModel::DiamondList().at(0));
    player.WaitUntil(UIMgr::IsOpen<GainNewObjectUICtrl>, 5s);
    UIMgr::HideUI<GainNewObjectUICtrl>();
    player.RunFor(1s);
    ASSERT_TRUE(MonthCardModel::HasSuperCard());
    EXPECT_NEAR(MonthCardModel::GetRemainingSeconds(config::MonthCardTypeSuper), MonthCardSeconds::kNew, 2);
  });
  // The new card takes the place of the ended one, rather than standing beside it as a second
  // entry.
  ASSERT_EQ(world.Me().Saved().base().monthcard().list_size(), 1);
  const int64_t end = world.Me().Saved().base().monthcard().list(0).endtimestamp();
  // The old end lies about 58 minutes before the purchase, so a month counted from there would
  // miss by some 3480 seconds, far more than the 30 allowed for the rest of the session.
  EXPECT_NEAR(end - serverSecond(), MonthCardSeconds::kNew, 30) << "a month from the purchase, not from the old end";
  world.Play([&](Player&) {
    EXPECT_EQ(TimerMgr::TimestampSecond() + MonthCardModel::GetRemainingSeconds(config::MonthCardTypeSuper), end)
        << "the end that the game showed before";
  });
}

TEST(Shop, AGiftPackPageOpenedFromTheEditorIsWhereTheCampsShopReopens) {
  World world{Account::PastTutorial().WithClearedCamp().AtLevel(8)};
  world.Play([&](Player& player) {
    UIMgr::HideAllUI();
    MapMgr::EnterTerrainEdit();
    UIMgr::ShowUI<EditorTerrainUICtrl>();
    player.Tap("saveButton");
    player.RunFor(500ms);
    player.Tap("buyMonsthCardButton");
    player.RunFor(1s);
    EXPECT_EQ(UIMgr::GetUI<ShopUICtrl>()->CurrentShop(), ShopType::GiftPackCardStore);
    EXPECT_FALSE(player.CanTap("giftPackButton"));
    player.Shot("shop_gift_packs_from_editor");

    const int gold = Gold();
    const auto& packs = ShopModel::GiftPackList();
    const auto daily = std::ranges::find_if(
        packs, [](const auto& pack) { return pack->index == 201 && pack->type == GiftPackType::DailyGiftPack; });
    ASSERT_NE(daily, packs.end());
    // The pack's position in the list is the index of its cell.
    TapIn<GiftPackStoreItem>(player, static_cast<int>(daily - packs.begin()), "buyButton");
    player.WaitUntil(UIMgr::IsOpen<GainNewObjectUICtrl>, 5s);
    player.RunFor(3s);
    EXPECT_EQ(Gold(), gold + 100);
    // The bought pack must not stay on offer: one daily pack is left in the list, and its second
    // entry is no longer pack 201.
    EXPECT_EQ(std::ranges::count(ShopModel::GiftPackList(), GiftPackType::DailyGiftPack, &GiftPackStoreData::type), 1);
    EXPECT_NE(ShopModel::GiftPackList().at(1)->index, 201);
    UIMgr::HideUI<GainNewObjectUICtrl>();
    // The windows are closed from the top down: the shop, then the editor's save dialog, and only
    // then the editor itself.
    player.Tap("ShopUI/closeButton");
    player.RunFor(1s);
    player.Tap("confirmCloseButton");
    player.Tap("EditorTerrainUI/closeButton");
    player.WaitUntil([] { return !UIMgr::IsOpen<EditorTerrainUICtrl>(); });

    UIMgr::ShowUI<ShopUICtrl>();  // as the camp's shop button does
    player.RunFor(1s);
    EXPECT_EQ(UIMgr::GetUI<ShopUICtrl>()->CurrentShop(), ShopType::GiftPackCardStore);
    player.Shot("shop_gift_pack_bought");
  });
  // The pack costs nothing, so it is ordered through the command for free purchases, and exactly
  // once.
  EXPECT_EQ(world.Server().Received<recharge::CreateOrderEvent>(cmd::PurchaseFreePurchase).size(), 1);
}

}  // namespace
