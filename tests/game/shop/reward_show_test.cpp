// The lottery's reward show: which objects get cards, and the order in which open-all turns them.

#include "framework/timer_mgr.h"
#include "game/shop/lottery_reward_show_ui.h"
#include "game/shop/lottery_store_ui_ctrl.h"
#include "support/ui/interface_test.h"

namespace {

constexpr int kSprout = 100101;  // rarity 1: no card
// The ids sort as A, C, S, which is neither the order of rarity nor the order in which the tests
// list them.
constexpr int kCardC = 520302, kCardA = 520202, kCardS = 520402;

// Opens the lottery store, hands its reward show a made-up reward and lets the tests read the
// cards. The server time is set before any screen opens, so it does not depend on when the tests
// run.
class RewardShow : public InterfaceTest {
 protected:
  RewardShow() { TimerMgr::ResetSeverTimestamp(DateTime(2026, 5, 6, 12).ToUnixMs(), 0); }

  Handle<LotteryRewardShowUI> Open(const std::vector<std::pair<int, int>>& objects) {
    const auto screen = UIMgr::ShowUI<LotteryStoreUICtrl>();
    FinishAnimations();
    // The show may still be inactive at this point, so the search has to include inactive nodes.
    const auto show = screen->GetNode().GetComponentInChildren<LotteryRewardShowUI>(Inactive::Include);
    data::RewardData reward;
    for (const auto& [id, count] : objects) (*reward.mutable_floating()->mutable_list())[id] = count;
    show->ShowReward(reward);
    return show;
  }

  // Gives the first card of the rarity, so with several C cards only one is looked at. Throws when
  // there is none, which fails the test.
  static const LotteryRewardSkeleton& CardOf(const Handle<LotteryRewardShowUI>& show, RarityEnum rarity) {
    for (const auto& card : show->Cards()) {
      if (card->rarityEnum == rarity) return *card;
    }
    throw std::runtime_error("no card of that rarity");
  }
};

TEST_F(RewardShow, ARewardWithoutCardsCanBeClosedAtOnce) {
  const auto show = Open({{kSprout, 2}});
  int over = 0;
  show->Event_ShowRewardOver.Add([&] { ++over; });
  EXPECT_EQ(show->ShowCount(), 0);
  EXPECT_TRUE(show->Cards().empty());
  Tap("closeButton");
  EXPECT_EQ(over, 1);
}

TEST_F(RewardShow, AnObjectPastTheSeventhGetsNoCardAndIsNotWaitedFor) {
  // In the order of the ids: the A card, six C cards, and the S card, which is the eighth.
  const auto show = Open({{kCardC, 6}, {kCardA, 1}, {kCardS, 1}});
  EXPECT_EQ(show->Cards().size(), 7u);
  // Counts the cards still to be turned. Were the eighth object counted too, the number could not
  // reach 0 through the seven cards.
  EXPECT_EQ(show->ShowCount(), 7);
  EXPECT_FALSE(show->ExitRarity(RarityEnum::S));
  RunFor(600ms);
  Tap("openAllButton");
  RunFor(2s);
  EXPECT_EQ(show->ShowCount(), 0);
  EXPECT_TRUE(CanTap("closeButton"));
}

TEST_F(RewardShow, OpenAllTurnsTheRarestFirst) {
  const auto show = Open({{kCardC, 3}, {kCardA, 1}, {kCardS, 1}});
  RunFor(600ms);
  Shot("reward_show");
  Tap("openAllButton");
  RunFor(100ms);
  // Times run from the tap: at 100 ms only the S card of these two is open, at 250 ms the A card
  // has followed, and by 500 ms the first C card.
  EXPECT_TRUE(CardOf(show, RarityEnum::S).hasOpen);
  EXPECT_FALSE(CardOf(show, RarityEnum::A).hasOpen);
  RunFor(150ms);
  EXPECT_TRUE(CardOf(show, RarityEnum::A).hasOpen);
  EXPECT_FALSE(CardOf(show, RarityEnum::C).hasOpen);
  RunFor(250ms);
  EXPECT_TRUE(CardOf(show, RarityEnum::C).hasOpen);
  RunFor(2s);
  // The check above covers one C card only; a count of 0 shows that the other two have turned as
  // well.
  EXPECT_EQ(show->ShowCount(), 0);
  Shot("reward_show_open");
}

}  // namespace
