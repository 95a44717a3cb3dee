// The sign-in, the level pass, the timed activities and the offers, played against the server.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/activities/activity_model.h"
#include "game/activities/level_glory_buy_ui_ctrl.h"
#include "game/activities/level_glory_interface.h"
#include "game/activities/level_glory_model.h"
#include "game/activities/lucky_tree_activity_model.h"
#include "game/activities/lucky_tree_activity_ui_ctrl.h"
#include "game/activities/merge_activity_ui_ctrl.h"
#include "game/activities/novice_benefits_ui_ctrl.h"
#include "game/activities/permanent_activity_ui_ctrl.h"
#include "game/activities/specia_festive_ui_ctrl.h"
#include "game/app/game_mgr.h"
#include "game/collection/defen_item_unlock_ui_ctrl.h"
#include "game/common/com_util/supplies.h"
#include "game/common/dialogs/gain_new_object_ui_ctrl.h"
#include "game/common/object_info.h"
#include "game/hud/insufficient_supplies_ui_ctrl.h"
#include "game/map/manager/map_mgr.h"
#include "game/shop/gift_ui_ctrl.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "resources/res_mgr.h"
#include "support/journey/clearing.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/game_constants.h"
#include "tables/table_data_mgr.h"
#include "ui/red_dot_component.h"

namespace {

constexpr int kSprout = 100101;
constexpr int kMosslingEgg = 520301;
constexpr int kFestivalToken = 813003;

// The count comes from the client's own model. A test that must know what the server holds reads
// the saved game as well.
int Diamonds() { return PlayerModel::GameData().Diamond(); }

/// A player past the tutorial and without diamonds, to whom the welcome gifts of that day are due.
Account OnSignInDay(int day) {
  // Diamonds start at zero, so a later count is exactly what the sessions have brought in.
  return Account::PastTutorial()
      .AtLevel(8)
      .With(data::VariableDiamond, 0)
      .WithControl("sign-in-day", Json::Object{{"day", day}});
}

/// Until the welcome gifts stand open and their Claim has come in.
void WaitForTheSignIn(Player& player) {
  player.WaitUntil(UIMgr::IsOpen<NoviceBenefitsUICtrl>, 5s);
  player.RunFor(1s);
}

// Asks the server for the activity data again. Tests also call it after changing the saved game,
// because the client's lists stay as they were until an answer comes in. The half second is for
// that answer.
void OpenTimedActivities(Player& player) {
  GameMgr::GameNetMgr().Send(cmd::ManageCmdGetActivityData, ActivityModel::ServerCallBackHandler());
  player.RunFor(500ms);
}

// Waits for the reward dialog and hides it through the UI manager instead of tapping its button,
// so the dialog has to come up but its own button is not tried here.
void DismissReward(Player& player) {
  player.WaitUntil(UIMgr::IsOpen<GainNewObjectUICtrl>, 10s);
  UIMgr::HideUI<GainNewObjectUICtrl>();
}

// The gift screen must be open, since its node is searched for the label. The result is null when
// no cell shows the glory offer, and callers use it at once.
Handle<GiftLabelItem> GloryLabel() {
  for (const auto& cell : UIMgr::GetUI<GiftUICtrl>()->GetNode().GetComponentsInChildren<GiftLabelItem>()) {
    // A cell may stand in the list without data, so that is checked before its type is read.
    if (cell->Data() && cell->Data()->type == GiftType::Glory) return cell;
  }
  return nullptr;
}

/// Through the activity's button on the camp's HUD.
void Enter(Player& player, const std::string& entrance, const std::string& shot) {
  player.Tap(entrance + "/button");
  player.RunFor(1s);
  player.Shot(shot);
}

// Shows the screen directly, for tests whose subject is not the way in. Enter goes through the
// button on the HUD instead.
template <class Screen>
void Open(Player& player, const std::string& shot) {
  UIMgr::ShowUI<Screen>();
  player.RunFor(1s);
  player.Shot(shot);
}

// Three sessions of one account: a claim on day 3, a return on the same day, and a claim four days
// later. The same claim steps serve both days, and the shot takes its name from the day so that
// the second does not replace the first.
TEST(Activities, OneSignInTakesAllDueDaysAndTheLastOpensTheBank) {
  World world{OnSignInDay(3)};
  const auto claim = [](Player& player) {
    WaitForTheSignIn(player);
    player.Shot(Format("sign_in_day_{0}", NoviceBenefitsModel::ThatDay()));
    // Today's gift is due, so the clock is not the next gift's.
    EXPECT_TRUE(IsShown("Today ends in"));
    player.Tap("NoviceBenefitsUI/receiveButton");
    DismissReward(player);
  };
  world.Play(claim);
  world.Play([](Player& player) {
    player.RunFor(1s);
    EXPECT_FALSE(UIMgr::IsOpen<NoviceBenefitsUICtrl>());
    // The comparison works both ways: days 1 to 3 must be received by the one claim, and the days
    // after them must still be open.
    for (const auto& [day, entry] : NoviceBenefitsModel::NoviceBenefitsDict()) EXPECT_EQ(entry->isReceived, day <= 3);
  });
  // Day 3 and four days more make day 7.
  world.Skip(4 * 24h);
  world.Play([&](Player& player) {
    claim(player);
    // The account began with 0 diamonds, so 100 is the whole gain of the three sessions.
    EXPECT_EQ(Diamonds(), 100);
  });
}

/// A claim tapped is claimed once, though the player leaves the camp before the bank has taken the day's diamonds, as
/// the Repair of a "New defence!" that came up over the sign-in takes him to the defence map.
TEST(Activities, ASignInLeftWhileItsDiamondsFlyIsClaimedOnce) {
  World world{OnSignInDay(1)};
  world.Play([](Player& player) {
    WaitForTheSignIn(player);
    player.Tap("NoviceBenefitsUI/receiveButton");
    // Long enough for the tap to be taken and short enough that the screen is still open. The
    // assertion after it stops the test if the claim is already over, since leaving would then
    // prove nothing.
    player.RunFor(100ms);
    ASSERT_TRUE(UIMgr::IsOpen<NoviceBenefitsUICtrl>()) << "the diamonds are on their way to the bank";
    GameMgr::InFightDefScene();
    // The state alone is not enough: the map it names may still be loading, so the flag has to
    // clear as well.
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
    // The reward has to come up here, on the other map, which shows that the claim went on after
    // the camp was left.
    player.WaitUntil(UIMgr::IsOpen<GainNewObjectUICtrl>, 10s);
    player.RunFor(2s);
    player.Shot("sign_in_claimed_on_the_defence_map");
    player.Tap("GainNewObjectUI/confirmButton");
    GoToBaseCamp(player);
    player.RunFor(2s);
    // A return to the camp is a chance for the sign-in to open again, and a claim that had been
    // lost would bring it back.
    EXPECT_FALSE(UIMgr::IsOpen<NoviceBenefitsUICtrl>()) << "today's gift was claimed";
  });
  // A new session starts from what the server has saved, so the claim must have reached it and not
  // just the client's model.
  world.Play([](Player& player) {
    player.RunFor(2s);
    EXPECT_FALSE(UIMgr::IsOpen<NoviceBenefitsUICtrl>());
    EXPECT_TRUE(NoviceBenefitsModel::NoviceBenefitsDict().ValueOr(1)->isReceived);
  });
}

/// A "New defence!" that came up over the sign-in is put off with Later, and the Claim tapped as it goes, while its
/// buttons still stand for a moment where the sign-in has come to light, claims.
TEST(Activities, TheSignInClaimsAtOnceAfterANewDefenceOverItIsPutOff) {
  constexpr int kBricks = 300103;
  World world{OnSignInDay(1)};
  world.Play([](Player& player) {
    player.WaitUntil(UIMgr::IsOpen<NoviceBenefitsUICtrl>, 5s);
    // The place of the button is noted while nothing covers it. The later tap goes to this point
    // and not to the button by name, so it lands on whatever takes input there at that moment.
    const Vec2 claim = player.Locate("NoviceBenefitsUI/receiveButton");
    UIMgr::ShowUI<DefenItemUnlockUICtrl>(TableDataMgr::GetSingleMapObjectTableData(kBricks));
    player.WaitUntil([&] { return player.CanTap("DefenItemUnlockUI/laterButton"); });
    player.RunFor(500ms);
    player.Tap("DefenItemUnlockUI/laterButton");
    // The tap on Later has to be followed closely: after a longer wait the dialog would be quite
    // gone, and the case would be an ordinary claim.
    player.RunFor(400ms);
    player.Shot("sign_in_as_a_new_defence_goes");
    player.Tap(claim);
    player.WaitUntil(UIMgr::IsOpen<GainNewObjectUICtrl>, 5s);
    player.RunFor(1s);
    player.Shot("sign_in_claimed_after_a_new_defence");
    EXPECT_FALSE(UIMgr::IsOpen<NoviceBenefitsUICtrl>());
  });
}

/// A second look at the sign-in, whose answer opens the screen again over itself, while the claim is under way leaves
/// the claim to go on.
TEST(Activities, ASignInShownAgainWhileItClaimsClaims) {
  World world{OnSignInDay(1)};
  world.Play([](Player& player) {
    WaitForTheSignIn(player);
    player.Tap("NoviceBenefitsUI/receiveButton");
    // No frame runs between the tap and this check, so its answer comes in while the claim is
    // still being carried out.
    NoviceBenefitsModel::CheckNoviceBenfit();
    DismissReward(player);
    player.RunFor(1s);
    EXPECT_FALSE(UIMgr::IsOpen<NoviceBenefitsUICtrl>());
  });
  world.Play([](Player& player) {
    player.RunFor(2s);
    EXPECT_FALSE(UIMgr::IsOpen<NoviceBenefitsUICtrl>()) << "today's gift was claimed";
  });
}

/// A look at the sign-in whose answer was written before the claim came in finds today's gift still due, and opens the
/// screen again as it shrinks away after its claim: it closes all the same.
TEST(Activities, ASignInShownAgainAsItClosesAfterItsClaimCloses) {
  World world{OnSignInDay(1)};
  world.Play([](Player& player) {
    WaitForTheSignIn(player);
    player.Tap("NoviceBenefitsUI/receiveButton");
    // Waits for the moment when the claim is done and the screen has begun to close but still
    // exists.
    player.WaitUntil([] { return UIMgr::GetUI<NoviceBenefitsUICtrl>()->IsClosing(); }, 10s);
    // Shown by hand in place of the late answer, which makes the moment exact instead of a matter
    // of timing.
    UIMgr::ShowUI<NoviceBenefitsUICtrl>();
    DismissReward(player);
    player.RunFor(1s);
    player.Shot("sign_in_shown_again_as_it_closes");
    EXPECT_FALSE(UIMgr::IsOpen<NoviceBenefitsUICtrl>()) << "its claim was sent";
  });
}

TEST(Activities, OneTapClaimsEveryLevelReached) {
  World world{Account::PastTutorial().AtLevel(7).With(data::VariableDiamond, 0)};
  // Reads the number on the gift button in the camp, so the camp's HUD must be showing.
  const auto giftBadge = [](Player& player) {
    return player.Find("BaseCampUI/giftRedDot")->GetComponent<RedDotComponent>()->ShowCount();
  };
  // Starts from the camp. The label can be looked up only after the gift screen has opened, hence
  // the wait between the two taps.
  const auto openGlory = [](Player& player) {
    player.Tap("BaseCampUI/giftButton");
    player.RunFor(1s);
    player.Tap(GloryLabel()->GetNode());
    player.RunFor(1s);
  };
  world.Play([&](Player& player) {
    player.RunFor(1s);
    EXPECT_EQ(LevelGloryModel::CanReceiveTipCount(), 3);
    // The badge may count other gifts besides the level rewards, so this is a lower bound. The
    // second session compares the badge with its own earlier value instead.
    EXPECT_GE(giftBadge(player), 3);
    openGlory(player);
    player.Shot("level_glory");
    // One item is tapped, yet the count of open rewards falls from 3 to 0 and 80 diamonds come in.
    player.Tap("generalRewardItem/itemButton");
    DismissReward(player);
    EXPECT_EQ(Diamonds(), 80);
    EXPECT_EQ(LevelGloryModel::CanReceiveTipCount(), 0);
    // The advanced track is owned after every load, so the panel offers no purchase.
    EXPECT_FALSE(player.CanTap("buyGloryButton"));
    // Shown directly for its picture, because the panel has no button that leads to it.
    Open<LevelGloryBuyUICtrl>(player, "level_glory_purchase");
  });
  world.Play([&](Player& player) {
    player.RunFor(1s);
    EXPECT_EQ(LevelGloryModel::CanReceiveTipCount(), 0);
    EXPECT_EQ(Diamonds(), 80);
    // Several levels at once open every row that they pass. The server gives the same experience.
    const int badge = giftBadge(player);
    world.Me().Control("level", Json::Object{{"level", 10}});
    // Each pass adds just what the present level still lacks: if a level needed 100 and 30 were
    // held, 70 would be added. The lower limit of 1 keeps the loop moving when nothing is lacking
    // but the level has not yet risen.
    while (PlayerModel::GameData().Level() < 10) {
      const int need = TableDataMgr::GetSingleRoleLevelTableData(PlayerModel::GameData().Level())->needExp;
      ComUtil::ModifySupplies(data::VariableExp, std::max(1, need - PlayerModel::GameData().Exp()));
    }
    player.RunFor(1s);
    const int gained = PlayerModel::GameData().Level() - 7;
    // From 7 to 10 is three levels. The checks below count one new reward for each, so the test
    // stops here if the level went past 10.
    ASSERT_EQ(gained, 3);
    EXPECT_EQ(LevelGloryModel::CanReceiveTipCount(), gained);
    EXPECT_EQ(giftBadge(player), badge + gained);
    openGlory(player);
    player.Tap("generalRewardItem/itemButton");
    DismissReward(player);
    EXPECT_EQ(LevelGloryModel::CanReceiveTipCount(), 0);
    EXPECT_GT(Diamonds(), 80);
    // The sum is not fixed here, just that it grew; what matters is that client and server agree
    // on it.
    EXPECT_EQ(Diamonds(), world.Me().Saved().game().currencymaterial().diamond());
  });
}

TEST(Activities, AnAnnouncedActivityWaitsOpensAndCloses) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    const auto status = [] { return ActivityModel::GetActivityStatus(data::ActivityTypeBounty); };
    // Builds the server's answer and hands it straight to the handler, so the times can be chosen
    // freely. Both are seconds from now on the client's clock.
    const auto announce = [](int startsIn, int endsIn) {
      network::GetActivitySummaryDataResponse summary;
      data::ActivitySummaryData& activity = *summary.add_openlist();
      activity.set_type(data::ActivityTypeBounty);
      activity.set_starttime(TimerMgr::TimestampSecond() + startsIn);
      activity.set_endtime(TimerMgr::TimestampSecond() + endsIn);
      ActivityModel::ServerCallBackHandler()({.receivedData = summary.SerializeAsString()});
    };
    std::vector<ActiveStatus> heard;
    // Both events write to one list, so the order between a refresh and a close is checked too.
    // The status is read inside the event, as a listener would see it.
    ActivityModel::Event_ActivityDataRefresh.Add([&] { heard.push_back(status()); });
    ActivityModel::Event_ActivityClose.Add([&] { heard.push_back(status()); });

    // A start nine hours away gives WaitNoShow, and the second announcement, 20 seconds ahead,
    // gives Wait.
    announce(9 * 3600, 10 * 3600);
    announce(20, 40);
    // One minute passes both the start at 20 seconds and the end at 40, so Open and Close follow
    // without another announcement.
    player.Skip(1min);
    using enum ActiveStatus;
    EXPECT_EQ(heard, (std::vector{WaitNoShow, Wait, Open, Close}));
  });
}

TEST(Activities, TheLuckyTreeTakesWhatItAsksFor) {
  World world{Clearing().With(kSprout, {{9, 9}, {11, 9}, {13, 9}, {9, 11}, {11, 11}})};
  world.Play([&](Player& player) {
    OpenTimedActivities(player);
    Open<LuckyTreeActivityUICtrl>(player, "lucky_tree_draw");
    // The draw comes first because the edit below changes entries of the saved list, and these
    // must exist before they can be reached by index.
    player.Tap("lotButton");
    player.WaitUntil([] { return !LuckyTreeActivityModel::DataList().empty(); }, 5s);

    // Two tasks for three sprouts each.
    world.Me().Edit<server::LuckyTreeSaveData>([](auto& tree) {
      for (const int index : {0, 1}) tree.mutable_list(index)->set_taskid(1);
    });
    // The edit was made in the server's save, so the client has to fetch the tasks again before
    // the screen is shown.
    OpenTimedActivities(player);
    Open<LuckyTreeActivityUICtrl>(player, "lucky_tree");
    player.Tap("slot1/completeButton");
    DismissReward(player);
    // Five sprouts less the three paid leave two. The second task asks for the same kind, so its
    // count falls to 2 of 3 and its button must go.
    EXPECT_EQ(CountOnCuredLand(kSprout), 2);
    EXPECT_EQ(LuckyTreeActivityModel::DataList()[1]->CurrentCount, 2);
    EXPECT_TRUE(player.Find("slot1/completed"));
    EXPECT_FALSE(player.Find("slot2/completeButton"));
    player.Shot("lucky_tree_paid");
  });
  // Read after the session has ended: the sprouts must be gone from the server's save as well as
  // from the map.
  EXPECT_EQ(CountSaved(world.Me().Saved(), kSprout), 2);
}

TEST(Activities, ALuckyTreeKindWithoutEligibleRowsAsksForTaskNothing) {
  // The codex knows only the log: only one task of the plainest kind may be drawn.
  constexpr int kLog = 200201, kLogTask = 3;
  World world{Account::PastTutorial().AtLevel(1).Edited([](SavedGame& game) {
    auto& codex = *game.mutable_game()->mutable_sign()->mutable_signdata();
    codex.clear();
    codex[kLog] = true;
  })};
  world.Play([&](Player& player) {
    OpenTimedActivities(player);
    Open<LuckyTreeActivityUICtrl>(player, "lucky_tree_draw");
    player.Tap("lotButton");
    player.WaitUntil([] { return !LuckyTreeActivityModel::DataList().empty(); }, 5s);

    // The draw is judged by what the client sent, since the list on the screen does not show which
    // picks were empty.
    const auto sent = world.Server().Received<network::CreateLuckyTreeTaskEvent>(cmd::LuckyTreeCmdCreateTask);
    ASSERT_EQ(sent.size(), 1);
    const std::vector<int> picks(sent[0].tasklist().begin(), sent[0].tasklist().end());
    ASSERT_EQ(std::ssize(picks), ConstValue(GameConst::kLuckyTreeTaskCount));
    // The picks up to this number must be 0, and each one after it may be 0 or the log's task.
    const int nothing = ConstValue(GameConst::kLuckyTreeMonsterTasks) + ConstValue(GameConst::kLuckyTreeMinObjectTasks);
    for (int i = 0; i < std::ssize(picks); ++i) {
      if (i < nothing) EXPECT_EQ(picks[i], 0) << i;
      EXPECT_TRUE(picks[i] == 0 || picks[i] == kLogTask) << i;
    }
    const auto tasks = LuckyTreeActivityModel::DataList();
    // A pick of 0 makes no task, so the list is as long as the number of log tasks among the
    // picks.
    EXPECT_EQ(std::ssize(tasks), std::ranges::count(picks, kLogTask));
    for (const auto& task : tasks) EXPECT_EQ(task->TaskData->id, kLogTask);
    player.Shot("lucky_tree_few_tasks");
  });
}

TEST(Activities, FestivalObjectsBecomeCoinsThatBuyGoods) {
  World world{Clearing().AtLevel(5).With(kFestivalToken, {{9, 9}})};
  world.Play([](Player& player) {
    OpenTimedActivities(player);
    player.RunFor(100ms);
    player.Shot("festival_entrance");
    Enter(player, "festivalEntrance", "festival_shop");
    EXPECT_TRUE(UIMgr::IsOpen<SpeciaFestiveUICtrl>());
    player.Tap("SpeciaFestiveUI/exchangeButton");
    // The coin stands in one column, however wide the number beside it.
    std::set<float> coins;
    // Collects the left edge of each visible coin, rounded to whole pixels so that fractions do
    // not count as a second column. One value in the set means one column, and finding no coin at
    // all would fail too.
    for (const Handle<Image>& image : player.Find("exchangeScrollView")->GetComponentsInChildren<Image>()) {
      const Node& node = image->GetNode();
      if (node.Name() != "speciaFestiveIconImage" || !node.ActiveInHierarchy()) continue;
      coins.insert(std::round(node.GetComponent<RectTransform>()->ScreenRect().min.x));
    }
    EXPECT_EQ(coins.size(), 1u);
    player.Shot("festival_exchange");
    player.Tap("exchangeScrollView/exchangeButton");
    player.RunFor(1s);
    // The token leaves the map and 32 coins take its place. The purchase below costs 20 and leaves
    // 12.
    EXPECT_EQ(CountOnMap(kFestivalToken), 0);
    EXPECT_EQ(SpeciaFestiveModel::ExchangeCount(), 32);

    player.Tap("SpeciaFestiveUI/shopButton");
    player.Tap("shopKDScrollView/objectBox");
    player.RunFor(1s);
    player.Tap("BuyItemDialogUI/buyButton");
    player.RunFor(1s);
    EXPECT_EQ(SpeciaFestiveModel::ExchangeCount(), 12);
  });
  // The balance and the number bought must both come back from the server in a new session.
  world.Play([](Player& player) {
    OpenTimedActivities(player);
    EXPECT_EQ(SpeciaFestiveModel::ExchangeCount(), 12);
    EXPECT_EQ(SpeciaFestiveModel::Data().shopList.front()->buyCount, 1);
  });
}

TEST(Activities, HatchingPaysItsLastPhaseAndThenSells) {
  // Two eggs lie side by side at 9 and 10. The third, dragged from 12 to 11, completes the row.
  World world{Clearing().With(kMosslingEgg, {{9, 9}, {10, 9}, {12, 9}}).With(data::VariableDiamond, 50)};
  // The task is saved with most of its progress made, so that a single merge in the session is
  // enough to reach the reward.
  world.Me().Edit<server::MergeEggSaveData>([](auto& saved) {
    data::MergeEggItem& task = *saved.add_list();
    task.set_taskid(1);
    task.set_progress(9);
    task.set_receivingstage(2);
  });
  world.Play([](Player& player) {
    OpenTimedActivities(player);
    DragCell(player, {12, 9}, {11, 9});
    player.WaitUntil([] { return MergeActivityModel::ActivityDatas().front()->CanReceive(); }, 10s);
    player.RunFor(3s);
    Enter(player, "hatchingEntrance", "hatching");
    EXPECT_TRUE(UIMgr::IsOpen<MergeActivityUICtrl>());
    player.Tap("card1/receiveButton");
    DismissReward(player);
    // Once the reward is taken, the same card offers a purchase. The balance goes from 50 to 20
    // over the two steps.
    player.Tap("card1/buyButton");
    DismissReward(player);
    EXPECT_EQ(Diamonds(), 20);
    player.Shot("hatching_offer");
  });
}

TEST(Activities, AnOfferTakesItsPriceOnce) {
  World world{Account::PastTutorial().With(data::VariableDiamond, 100)};
  world.Play([&](Player& player) {
    player.RunFor(1s);
    Open<PermanentActivityUICtrl>(player, "offer_single");
    player.Tap("diamondAContent/buyButton");
    DismissReward(player);
    // The offer costs 60 of the 100 diamonds, and the 40 left are too few for the good tried
    // further on.
    EXPECT_EQ(Diamonds(), 40);
    EXPECT_EQ(player.Find("diamondAContent/limitedPurchas")->GetComponent<Label>()->Text(), "Bought: 1/3");
    const auto tabs = player.Find("PermanentActivityUI/scrollView")->GetComponent<KDScrollView>();
    for (const int tab : {1, 2}) {
      player.Tap(tabs->GetItem(tab)->GetNode());
      player.RunFor(1s);
      player.Shot(Format("offer_tab_{0}", tab));
      // The second of these tabs is opened for its picture alone.
      if (tab != 1) continue;
      // The third good costs 120 diamonds: a toast names what is missing, and nothing is asked of the server.
      const auto goods = player.Find("diamondBContent")->GetComponentInChildren<KDScrollView>();
      player.Tap(*goods->GetItem(2)->GetNode().FindDescendant("buyButton"));
      player.RunFor(300ms);
      EXPECT_TRUE(IsShown(L10Mgr::GetText(TextId{217000112}, ObjectInfo(data::VariableDiamond).Name)));
      player.Shot("offer_too_dear");
      EXPECT_FALSE(UIMgr::IsOpen<InsufficientSuppliesUICtrl>());
      // The one request is the first purchase; the tap on the dear good must not add another.
      EXPECT_EQ(world.Server().Received(cmd::BuyRechargeActivity).size(), 1u);
      // Gives the toast time to go before the next tab is tapped and pictured.
      player.RunFor(3s);
    }
  });
  world.Play([](Player& player) {
    player.RunFor(1s);
    EXPECT_EQ(Diamonds(), 40);
    const int offer = PermanentActivityModel::AllActivity().front()->OnlyID;
    // A new session must still count one purchase, so the limit of three goes on from there.
    EXPECT_EQ(PermanentActivityModel::DiamondADic().at(offer)->Purchased, 1);
  });
}

}  // namespace
