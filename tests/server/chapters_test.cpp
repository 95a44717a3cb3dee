#include <gtest/gtest.h>

#include "cmd.pb.h"
#include "support/server/test_server.h"

namespace {

template <class Event>
Event About(int id) {
  Event event;
  event.set_id(id);
  return event;
}

using Reward = network::CommonRewardResponse;

/// At the price of every chapter.
network::EnterLevelEvent Entry(int id) {
  auto entry = About<network::EnterLevelEvent>(id);
  entry.set_needlightning(3);
  return entry;
}

TEST(ServerChapters, PayAFirstPassOnceAndOtherRewardsOncePerEntry) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(3));
  const auto firstPass = About<network::FirstFinishLevelEvent>(1);
  const auto finish = About<network::FinishLevelEvent>(1);
  EXPECT_NE(ann.Try(cmd::FirstFinishLevel, firstPass), 0);

  for (const bool first : {true, false}) {
    EXPECT_EQ(ann.Try(cmd::EnterNormalLevel, About<network::EnterLevelEvent>(1)), network::StatusLightningError);
    EXPECT_EQ(ann.Try(cmd::EnterNormalLevel, Entry(1)), 0);
    EXPECT_EQ(ann.Ask<Reward>(cmd::FirstFinishLevel, firstPass).has_reward(), first);
    EXPECT_EQ(ann.Try(cmd::FinishNormalLevel, finish), 0);
    EXPECT_NE(ann.Try(cmd::FinishNormalLevel, finish), 0);
  }
}

TEST(ServerChapters, RaiseTheShopsPriceWithinARun) {
  TestServer server;
  const TestUser ann =
      server.AddUser(Account::PastTutorial().AtLevel(3).With(data::VariableDiamond, 100).Edited([](SavedGame& game) {
        (*game.mutable_level()->mutable_normal()->mutable_levelmap())[1].set_finish(true);
      }));
  network::LevelShopBuyItemEvent hearts;
  hearts.set_shopid(101);
  const auto pay = [&] {
    return -ann.Ask<Reward>(cmd::LevelShopBuyItem, hearts).reward().materialmap().at(data::VariableDiamond);
  };
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(ann.Try(cmd::EnterNormalLevel, Entry(2)), 0);
    EXPECT_EQ(pay(), 3);
    EXPECT_EQ(pay(), 4);
  }
  EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), 86);
}

TEST(ServerChapters, AFightLevelChargesItsPriceAtTheEndAndKeepsTheBestStarsAndTheGoldLeft) {
  constexpr int kLevel = 1001;
  TestServer server;
  const TestUser ann =
      server.AddUser(Account::PastTutorial().With(data::VariableLightning, 3).With(data::VariableDiamond, 50));
  auto enter = About<network::EnterFightLevelEvent>(kLevel);
  enter.set_buylightningcount(1);
  enter.set_spenddiamond(2);
  ASSERT_EQ(ann.Try(cmd::EnterFightLevel, enter), 0);
  EXPECT_EQ(ann.Saved().game().currencymaterial().lightning().count(), 4u);
  EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), 48u);

  auto result = About<network::ReportFightLevelResultEvent>(kLevel);
  result.set_star(2);
  data::Material& loot = *result.add_addmaterial();
  loot.set_variable(data::VariableMoney);
  loot.set_count(40);
  EXPECT_EQ(ann.Try(cmd::ReportFightLevelResult, result), network::StatusLightningError) << "a price of nothing";
  result.set_spendlightning(2);
  ASSERT_EQ(ann.Try(cmd::ReportFightLevelResult, result), 0);
  result.set_star(1);
  loot.set_count(60);
  ASSERT_EQ(ann.Try(cmd::ReportFightLevelResult, result), 0);

  const SavedGame saved = ann.Saved();
  EXPECT_EQ(saved.game().currencymaterial().lightning().count(), 0u);
  const data::FightLevelItem& record = saved.level().fight().levelmap().at(kLevel);
  EXPECT_EQ(record.star(), 2u);
  EXPECT_EQ(record.surplusmaterial().at(data::VariableMoney), 0u);
}

}  // namespace
