// Real-money purchases, rewarded videos, action points and reminders.

#include <limits>

#include "base/format.h"
#include "engine/application.h"
#include "engine/canvas/image.h"
#include "game/account/action_points/action_point_model.h"
#include "game/account/action_points/action_point_screens.h"
#include "game/account/ads/ads_box_ui_ctrl.h"
#include "game/account/ads/adversting_model.h"
#include "game/account/player_model.h"
#include "game/account/purchase/purchase_model.h"
#include "game/common/dialogs/gain_new_object_ui_ctrl.h"
#include "platform/services/desktop.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/object_ids.h"

namespace {

// The tests of the last group rely on this being the ceiling: one starts 10 points below it, the
// other exactly on it and asserts that the game agrees.
constexpr int kMostActionPoints = 30;
// Starting from zero diamonds lets a test read the whole balance as what its purchases granted: 60
// after one pack, 120 after two.
const Account kPoor = Account::PastTutorial().WithClearedCamp().With(data::VariableDiamond, 0);

int Diamonds() { return PlayerModel::GameData().Diamond(); }
// This only starts a purchase. The outcome arrives while the player runs, so a caller must let
// time pass before it checks the balance or the tickets.
void BuySixtyDiamonds() { PurchaseModel::Purchase(recharge::RechargeItemTypeDiamond, 601, 101); }

TEST(Purchase, ADiamondPackIsPaidOnceAfterTwoPaymentsThatFail) {
  World world{kPoor};
  world.Play([&](Player& player) {
    // Each failure has its own toast, and the balance checked at the end would exceed 60 if either
    // had granted anything.
    for (const auto& [payment, toast] : {std::pair{Desktop::Payment::Cancelled, "code:1 msg:cancelled"},
                                         std::pair{Desktop::Payment::Abandoned, "could not be confirmed"}}) {
      Desktop::outcomes.payment = payment;
      BuySixtyDiamonds();
      // A failed payment must give up its hold on purchasing, or the next attempt would be refused
      // like the doubled call below.
      player.WaitUntil(PurchaseModel::CanStartPurchase, 1s);
      player.RunFor(500ms);
      EXPECT_TRUE(IsShown(toast));
    }
    Desktop::outcomes.payment = Desktop::Payment::Paid;
    BuySixtyDiamonds();
    BuySixtyDiamonds();  // refused, since the first is running
    player.WaitUntil(UIMgr::IsOpen<GainNewObjectUICtrl>);
    player.RunFor(3s);
    player.Shot("purchase_reward");
    EXPECT_EQ(Diamonds(), 60);
    EXPECT_TRUE(Desktop::Tickets().empty());
    // Three orders for four calls: cancelled, abandoned and paid. The refused call must not reach
    // the server.
    EXPECT_EQ(world.Server().Received(cmd::PurchaseCreateOrder).size(), 3);
    // The event belongs to the payment that succeeded, so three orders still leave a single
    // record.
    const AnalyticsRecord priceTier{AnalyticsRecord::Receiver::GameAnalytics, "event", "event_3501", {}};
    EXPECT_EQ(std::ranges::count(Desktop::analyticsRecords, priceTier), 1);
  });
  // Playing the same world again enters the game afresh on the same account: a payment granted a
  // second time at the login would show here as 120.
  world.Play([](Player&) { EXPECT_EQ(Diamonds(), 60); });
}

// The purchase is cut off at two different points, before the payment is answered and after the
// server has granted it. Each time the next session must clear the leftover ticket and grant 60
// diamonds in total, neither none nor 120.
TEST(Purchase, APaymentThatWasCutOffIsSettledOnce) {
  World world{kPoor};
  const auto buyAndDie = [](Player& player) {
    BuySixtyDiamonds();
    player.RunFor(1s);
    // The ticket is what outlives the kill and lets the next session settle the payment. Without
    // it the checks after the restart would prove nothing.
    EXPECT_EQ(Desktop::Tickets().size(), 1);
    player.Kill();
  };
  Desktop::outcomes.payment = Desktop::Payment::PaidUnanswered;
  world.Play(buyAndDie);
  // The outcome is reset between sessions, so that the second purchase is cut off by the withheld
  // answer alone.
  Desktop::outcomes = {};
  world.Play([&](Player& player) {
    player.WaitUntil([] { return Desktop::Tickets().empty(); });
    EXPECT_EQ(Diamonds(), 60);
    world.Server().Withhold(cmd::PurchaseVerifyOrder);  // granted, but the client never hears of it
    buyAndDie(player);
  });
  world.Play([](Player& player) {
    player.WaitUntil([] { return Desktop::Tickets().empty(); });
    player.RunFor(1s);
    // 60 from each purchase. Since the second was already granted before the kill, settling its
    // ticket again must add nothing; a double grant would give 180.
    EXPECT_EQ(Diamonds(), 120);
  });
}

TEST(Videos, TheBalloonPaysWhatItShowsButOnlyForAWholeVideo) {
  World world{kPoor};
  world.Play([&](Player& player) {
    player.Skip(590s);
    // The balloon must not be there yet after 590 s; the wait that follows then sees it arrive.
    EXPECT_EQ(CountOnMap(ObjectId::ObjectID_AdsBalloon), 0);
    player.WaitUntil([] { return CountOnMap(ObjectId::ObjectID_AdsBalloon) == 1; });
    player.RunFor(1s);
    TapObject(player, FindOnMap(ObjectId::ObjectID_AdsBalloon));
    Desktop::outcomes.video = Desktop::Video::ClosedEarly;
    player.RunFor(1s);
    player.Shot("video_balloon");
    player.Tap("AdsBalloonUI/watchButton");
    player.RunFor(1s);
    // A video closed early is not reported, and the balloon's screen stays usable for the second
    // try below.
    EXPECT_TRUE(world.Server().Received(cmd::VideoAdWatched).empty());

    Desktop::outcomes.video = Desktop::Video::Finished;
    // Copied before the video is watched, because the balloon is used up by it and the saved
    // reward is compared with what was on offer.
    const std::vector<Article> shown = AdverstingModel::Balloon().rewardList;
    player.Tap("AdsBalloonUI/watchButton");
    player.WaitUntil(UIMgr::IsOpen<GainNewObjectUICtrl>);
    EXPECT_EQ(CountOnMap(ObjectId::ObjectID_AdsBalloon), 0);
    // The reward is looked for among the floating objects saved for the camp: one entry, whose
    // list maps each item's id to its count.
    const auto balls = world.Me().Saved().game().camp().floating().fromserver();
    ASSERT_EQ(balls.size(), 1);
    ASSERT_EQ(shown.size(), 2);
    for (const Article& item : shown) EXPECT_EQ(balls.begin()->second.list().at(item.id), item.count);
  });
}

TEST(Videos, TheBoxIsUsedUpByItsVideo) {
  World world{kPoor};
  world.Play([&](Player& player) {
    // On the first pass stage 0 is next and nothing is masked; on the second, stage 0 is masked
    // and stage 1 is next.
    for (const int watched : {1, 2}) {
      player.WaitUntil([] {
        // The condition also acts: it asks for a box on every poll, until one is on the map.
        AdverstingModel::TryGenerateAdsBox();
        return CountOnMap(ObjectId::ObjectID_AdsBox) == 1;
      });
      player.RunFor(2s);
      TapObject(player, FindOnMap(ObjectId::ObjectID_AdsBox));
      player.RunFor(1s);
      player.Shot("video_box");
      // The next stage stands on its own plate; those watched are masked.
      const Node& box = UIMgr::GetUI<AdsBoxUICtrl>()->GetNode();
      const int stages = std::ssize(AdverstingModel::Box().rewardList);
      ASSERT_GE(stages, 2);
      for (int stage = 0; stage < stages; ++stage) {
        const Handle<Node> mask = box.FindDescendant(Format("mask{0}", stage));
        if (!mask) break;  // more rewards than cells
        const std::string plate = mask->Parent()->GetComponent<Image>()->GetSprite()->name;
        // With watched at 2, stage 1 has "dialog_bg_sub10" while stages 0 and 2 have
        // "dialog_bg_sub11".
        EXPECT_EQ(plate, stage == watched - 1 ? "dialog_bg_sub10" : "dialog_bg_sub11") << stage;
        EXPECT_EQ(mask->GetComponent<Image>()->GetSprite()->name, plate) << stage;
        EXPECT_EQ(mask->ActiveSelf(), stage < watched - 1) << stage;
      }
      player.Tap("AdsBoxUI/watchButton");
      player.WaitUntil(UIMgr::IsOpen<GainNewObjectUICtrl>);
      EXPECT_EQ(CountOnMap(ObjectId::ObjectID_AdsBox), 0);
      EXPECT_EQ(world.Me().Saved().game().extend().videoad().box().watchedcount(), watched);
      // Left open, this screen would satisfy the next pass's wait before its video had paid.
      UIMgr::HideUI<GainNewObjectUICtrl>();
    }
  });
}

TEST(Videos, NoneIsShownBeforeItHasLoadedNorBeyondTheDaysLimit) {
  constexpr int kVideosADay = 30;
  World world{kPoor.With(data::VariableLightning, 0).Edited([](SavedGame& saved) {
    data::VideoAdData& videos = *saved.mutable_game()->mutable_extend()->mutable_videoad();
    // A refresh that never comes due keeps the count set below from being reset, which leaves
    // exactly one video for the day.
    videos.set_nextrefreshtime(std::numeric_limits<int64_t>::max());
    videos.set_acornwatchedcount(kVideosADay - 1);
  })};
  const auto watch = [](Player& player) {
    UIMgr::ShowUI<ActionPointNotFullUICtrl>();
    player.RunFor(1s);
    player.Tap("watchADVideoButton");
    player.RunFor(500ms);
  };
  world.Launch([&](Player& player) {
    Desktop::outcomes.video = Desktop::Video::FailsToLoad;
    EnterGame(player);
    watch(player);
    EXPECT_TRUE(IsShown("The video is still loading"));
    EXPECT_EQ(ActionPointModel::ActionPoint(), 0);
  });
  // The failed load must not use up that last video, which the next session needs.
  EXPECT_TRUE(world.Server().Received(cmd::VideoAdWatched).empty());

  world.Play([&](Player& player) {
    watch(player);
    // The last video raises the count from 29 to 30 and pays 5 points; the next attempt is turned
    // down and pays nothing.
    player.WaitUntil([] { return ActionPointModel::ActionPoint() == 5; }, 1s);
    watch(player);
    EXPECT_TRUE(IsShown("No more videos today"));
    player.Shot("videos_used_up");
    EXPECT_EQ(ActionPointModel::ActionPoint(), 5);
  });
  EXPECT_EQ(world.Server().Received(cmd::VideoAdWatched).size(), 1);
  EXPECT_EQ(world.Me().Saved().game().extend().videoad().acornwatchedcount(), kVideosADay);
}

TEST(ActionPoints, ComeBackOnTheTimerAndByVideoAndAreAnnouncedWhileAway) {
  World world{kPoor.With(data::VariableLightning, 20)};
  world.Play([](Player& player) {
    // 10 points are missing at 240 s each, so 2400 s; the tolerance covers the time spent entering
    // the game.
    EXPECT_NEAR(ActionPointModel::GetActionPointToFullNeedTime(), 10 * 240, 10);
    player.Skip(500s);
    // 500 s hold two whole periods of 240 s, so 20 becomes 22 and the remainder adds nothing yet.
    EXPECT_EQ(ActionPointModel::ActionPoint(), 22);
    UIMgr::ShowUI<ActionPointNotFullUICtrl>();
    player.RunFor(1s);
    player.Shot("action_points");
    player.Tap("watchADVideoButton");
    // 22 and the video's 5. The third timed point is still minutes away, so the timer cannot
    // account for the change.
    player.WaitUntil([] { return ActionPointModel::ActionPoint() == 27; }, 1s);
    EXPECT_FALSE(UIMgr::IsOpen<ActionPointNotFullUICtrl>());

    Application::SetPaused(true);
    std::vector<std::string> channels;
    for (const auto& [id, reminder] : Desktop::scheduledNotifications) channels.push_back(reminder.channelId);
    // Other reminders may be scheduled too, so only these two channels are required. Resuming must
    // then withdraw every one.
    EXPECT_THAT(channels, testing::IsSupersetOf({"channel_action", "channel_notOnline"}));
    Application::SetPaused(false);
    EXPECT_TRUE(Desktop::scheduledNotifications.empty());
  });
}

TEST(ActionPoints, AFullStockStaysFullAndIsShownSo) {
  World world{kPoor.With(data::VariableLightning, kMostActionPoints)};
  world.Play([](Player& player) {
    ASSERT_EQ(ActionPointModel::ActionPointCeiling(), kMostActionPoints);
    player.Skip(500s);
    EXPECT_EQ(ActionPointModel::ActionPoint(), kMostActionPoints);
    EXPECT_EQ(ActionPointModel::GetActionPointToFullNeedTime(), 0);
    UIMgr::ShowUI<ActionPointFullUICtrl>();
    player.RunFor(1s);
    EXPECT_TRUE(IsShown("x30"));
    player.Shot("action_points_full");
    player.Tap("ActionPointFullUI/closeButton");
    // Neither a video nor diamonds add to a full stock: each button says so.
    UIMgr::ShowUI<ActionPointNotFullUICtrl>();
    player.RunFor(1s);
    for (const char* button : {"watchADVideoButton", "ActionPointNotFullUI/diamondBuyButton"}) {
      player.Tap(button);
      player.WaitUntil([] { return IsShown("Your action points are full!"); });
      if (button == std::string_view("watchADVideoButton")) player.Shot("action_points_already_full");
      // The toast has to vanish before the next button is tapped, or the first button's message
      // would pass for the second's.
      player.WaitUntil([] { return !IsShown("Your action points are full!"); });
    }
    // A refusal leaves the screen open, whereas a video that paid closed it in the test above.
    EXPECT_TRUE(UIMgr::IsOpen<ActionPointNotFullUICtrl>());
    UIMgr::HideUI<ActionPointNotFullUICtrl>();
    UIMgr::ShowUI<ActionPointMakeUpUICtrl>();
    player.RunFor(1s);
    player.Shot("action_points_make_up");
    player.Tap("ActionPointMakeUpUI/closeButton");
    player.RunFor(1s);
    EXPECT_FALSE(UIMgr::IsOpen<ActionPointMakeUpUICtrl>());
  });
  EXPECT_TRUE(world.Server().Received(cmd::VideoAdWatched).empty());
}

}  // namespace
