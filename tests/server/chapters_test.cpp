/*
 * Plays normal chapters and fight levels as a client would, against a fresh TestServer in each
 * test, and checks the reply codes, the rewards and the saved game. Each player is prepared with
 * the level, materials and progress that the case needs, then sends an entry followed by purchases
 * or results. The order matters: a refused request must leave the balance and progress on which
 * the requests after it rely.
 */
#include <gtest/gtest.h>

#include "cmd.pb.h"
#include "support/server/test_server.h"

namespace {

// Works for an event type that has set_id; all other fields keep their defaults, so a price not
// set afterwards is sent as 0.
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
  // Before any entry there is no pass to report, so the first-pass request is refused.
  EXPECT_NE(ann.Try(cmd::FirstFinishLevel, firstPass), 0);

  // The second turn enters the same chapter again: the first-pass request then brings no reward,
  // while the ordinary finish is accepted once more.
  for (const bool first : {true, false}) {
    // This entry names no lightning, hence a price of 0, and is refused; the full price right
    // after it still gets in.
    EXPECT_EQ(ann.Try(cmd::EnterNormalLevel, About<network::EnterLevelEvent>(1)), network::StatusLightningError);
    EXPECT_EQ(ann.Try(cmd::EnterNormalLevel, Entry(1)), 0);
    EXPECT_EQ(ann.Ask<Reward>(cmd::FirstFinishLevel, firstPass).has_reward(), first);
    EXPECT_EQ(ann.Try(cmd::FinishNormalLevel, finish), 0);
    // The finish above used up the entry, so repeating it without a new one fails.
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
  // The reply carries the diamonds as a negative change, negated here into the price paid. A reply
  // without a diamond entry makes at() throw.
  const auto pay = [&] {
    return -ann.Ask<Reward>(cmd::LevelShopBuyItem, hearts).reward().materialmap().at(data::VariableDiamond);
  };
  // The second run starts without finishing the first, and its price begins at 3 again.
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(ann.Try(cmd::EnterNormalLevel, Entry(2)), 0);
    EXPECT_EQ(pay(), 3);
    EXPECT_EQ(pay(), 4);
  }
  // Two runs of 3 + 4 diamonds take 14 of the 100.
  EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), 86);
}

TEST(ServerChapters, AFightLevelChargesItsPriceAtTheEndAndKeepsTheBestStarsAndTheGoldLeft) {
  constexpr int kLevel = 1001;
  TestServer server;
  const TestUser ann = server.AddUser(
      Account::PastTutorial().AtLevel(3).With(data::VariableLightning, 3).With(data::VariableDiamond, 50));
  auto enter = About<network::EnterFightLevelEvent>(kLevel);
  enter.set_buylightningcount(1);
  enter.set_spenddiamond(2);
  ASSERT_EQ(ann.Try(cmd::EnterFightLevel, enter), 0);
  // Entering adds the bought lightning to the 3 held and takes no price yet: 3 + 1 = 4, for 2 of
  // the 50 diamonds.
  EXPECT_EQ(ann.Saved().game().currencymaterial().lightning().count(), 4u);
  EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), 48u);

  auto result = About<network::ReportFightLevelResultEvent>(kLevel);
  result.set_star(2);
  // A reference into result, so the later set_count changes the message that is sent again.
  data::Material& loot = *result.add_addmaterial();
  loot.set_variable(data::VariableMoney);
  loot.set_count(40);
  EXPECT_EQ(ann.Try(cmd::ReportFightLevelResult, result), network::StatusLightningError) << "a price of nothing";
  result.set_spendlightning(2);
  ASSERT_EQ(ann.Try(cmd::ReportFightLevelResult, result), 0);
  // A second, worse result for the same level, with no new entry: it is charged again but must not
  // lower the stars.
  result.set_star(1);
  loot.set_count(60);
  ASSERT_EQ(ann.Try(cmd::ReportFightLevelResult, result), 0);

  const SavedGame saved = ann.Saved();
  // Two accepted results at 2 each use up the 4; the refused one took nothing.
  EXPECT_EQ(saved.game().currencymaterial().lightning().count(), 0u);
  const data::FightLevelItem& record = saved.level().fight().levelmap().at(kLevel);
  EXPECT_EQ(record.star(), 2u);
  EXPECT_EQ(record.surplusmaterial().at(data::VariableMoney), 0u);
}

TEST(ServerChapters, AFightLevelSettlesOnlyAsTheListOffersIt) {
  // Of the player's level, once the level before it is won: 1001 and 1003 from level 3, 1004 from level 4.
  struct Case {
    const char* what;
    int playerLevel;
    int level;
    int wonBefore;  // the level before it, won with a star; 0 for none
    network::Status code;
  };
  const Case cases[] = {
      {"the first, at its level", 3, 1001, 0, network::StatusSuccess},
      {"the first, a level below it", 2, 1001, 0, network::StatusLevelError},
      {"the fourth, at its level, the third won", 4, 1004, 1003, network::StatusSuccess},
      {"the fourth, a level below it, the third won", 3, 1004, 1003, network::StatusLevelError},
      {"the fourth, at its level, the third never won", 4, 1004, 0, network::StatusLevelIdError},
      {"the last, at level 1, the one before won", 1, 1010, 1009, network::StatusLevelError},
  };
  TestServer server;
  for (const Case& tried : cases) {
    // A new player for each case keeps one case's wins out of the next, and 10 lightning covers
    // either price, so a refusal can't come from a lack of it.
    const TestUser ann = server.AddUser(Account::PastTutorial()
                                            .AtLevel(tried.playerLevel)
                                            .With(data::VariableLightning, 10)
                                            .Edited([&](SavedGame& game) {
                                              if (!tried.wonBefore) return;
                                              auto& won = (*game.mutable_level()->mutable_fight()->mutable_levelmap());
                                              won[tried.wonBefore].set_id(tried.wonBefore);
                                              won[tried.wonBefore].set_star(1);
                                            }));
    const SavedGame before = ann.Saved();
    // The result is sent even when entry was refused, so both requests must make the same check on
    // their own.
    EXPECT_EQ(ann.Try(cmd::EnterFightLevel, About<network::EnterFightLevelEvent>(tried.level)), tried.code)
        << tried.what;
    auto result = About<network::ReportFightLevelResultEvent>(tried.level);
    result.set_star(3);
    // The price is 2 below level 1006 and 3 from there on, so 1010 sends 3 and is refused for the
    // player's level, not for its price.
    result.set_spendlightning(tried.level < 1006 ? 2 : 3);
    result.set_campdestroyed(true);
    EXPECT_EQ(ann.Try(cmd::ReportFightLevelResult, result), tried.code) << tried.what;
    if (tried.code != 0) {
      EXPECT_FALSE(ann.Saved().level().fight().levelmap().contains(tried.level)) << tried.what;
      EXPECT_EQ(ann.Saved().game().currencymaterial().lightning().count(),
                before.game().currencymaterial().lightning().count())
          << tried.what;
    }
  }
}

}  // namespace
