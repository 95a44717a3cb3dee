// The lottery: draws that open the chest and turn the cards, the lucky gift, and the defence map's shop building.

#include "game/account/player_model.h"
#include "game/shop/lottery_model.h"
#include "game/shop/lottery_reward_show_ui.h"
#include "game/shop/lottery_store_ui_ctrl.h"
#include "game/shop/shop_building_model.h"
#include "game/shop/shop_building_ui_ctrl.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/game_constants.h"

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
  });
  // The monsters wait in the camp after a new login.
  world.Play([&](Player&) { EXPECT_GT(BallObjects(world.Me()), 0); });
}
