// What a hostile client may claim of chapters, their tasks, the shops and the locked chests, each past what the server
// has stored: every claim is refused, and its honest neighbour goes through.
#include <fmt/format.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "support/server/shipped_tables.h"
#include "support/server/test_server.h"
#include "tables/prices.h"

namespace {

constexpr int kChapterPrice = 3;      // action points of every chapter
constexpr int kActionPointPrice = 2;  // diamonds
// What chapter 1's taps may give in a run entered a moment ago, and in a run played for a while: no creature stands on
// its map and its play cannot make one, so that nothing there is harvested.
constexpr int kAtOnce = 0;
constexpr int kDiamonds = 5;
constexpr int kExperience = 15;
constexpr int kGoldLimit = 2000;  // of a run
constexpr int kTaskOfChapterOne = 10011;
constexpr int kOtherTaskOfChapterOne = 10012;
constexpr int kTulipGood = 203;  // a resource-store good: one tulip for 20 gold
constexpr int kTulip = 100201;
constexpr int kChest = 701101;  // locked; opens for 200 gold

Account Passed(const Account& account, int chapters) {
  return account.Edited([=](SavedGame& game) {
    for (int id = 1; id <= chapters; ++id)
      (*game.mutable_level()->mutable_normal()->mutable_levelmap())[id].set_finish(true);
  });
}

network::EnterLevelEvent Entry(int chapter) {
  network::EnterLevelEvent entry;
  entry.set_id(chapter);
  entry.set_needlightning(kChapterPrice);
  return entry;
}

network::FirstFinishLevelEvent FirstPass(int chapter) {
  network::FirstFinishLevelEvent pass;
  pass.set_id(chapter);
  return pass;
}

TEST(LedgerClaims, AChapterOpensAtItsLevelAndOnlyOnePastTheLastPassed) {
  struct Claim {
    const char* what;
    int level;
    int passed;
    int chapter;
    int code;
  };
  const Claim claims[] = {
      {"the first chapter below its level", 1, 0, 1, network::StatusLevelError},
      {"the first chapter at its level", 3, 0, 1, 0},
      {"the second before the first is passed", 3, 0, 2, network::StatusLevelIdError},
      {"the second once the first is passed", 3, 1, 2, 0},
      {"the third, open but above the level", 3, 2, 3, network::StatusLevelError},
      {"the third at its level", 4, 2, 3, 0},
      {"two past the last passed", 20, 2, 4, network::StatusLevelIdError},
      {"the last at its level", 9, 7, 8, 0},
      {"a passed one again", 20, 5, 2, 0},
      {"one that the list never offers", 20, 8, 9, network::StatusLevelIdError},
      {"one that does not exist", 20, 8, 99, network::StatusIdError},
  };
  TestServer server;
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.what);
    const TestUser ann = server.AddUser(
        Passed(Account::PastTutorial().AtLevel(claim.level), claim.passed).With(data::VariableLightning, 10));
    const auto before = ann.Saved().game().currencymaterial();
    EXPECT_EQ(ann.Try(cmd::EnterNormalLevel, Entry(claim.chapter)), claim.code);
    if (claim.code != 0) {
      EXPECT_EQ(ann.Saved().game().currencymaterial().lightning().count(), before.lightning().count());
      EXPECT_NE(ann.Try(cmd::FirstFinishLevel, FirstPass(claim.chapter)), 0) << "a first pass without an entry";
    }
  }
}

TEST(LedgerClaims, ANewPlayerTakesNoFirstPassOfAnyChapter) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().With(data::VariableLightning, 100));
  const auto before = ann.Saved().game().currencymaterial();
  for (int chapter = 1; chapter <= 9; ++chapter) {
    SCOPED_TRACE(chapter);
    EXPECT_NE(ann.Try(cmd::EnterNormalLevel, Entry(chapter)), 0);
    EXPECT_NE(ann.Try(cmd::FirstFinishLevel, FirstPass(chapter)), 0);
  }
  EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), before.diamond());
  EXPECT_EQ(ann.Saved().game().currencymaterial().money(), before.money());
}

TEST(LedgerClaims, AChaptersTaskCountsOnceInARun) {
  // The first task of chapter 1 gives one 100302; the third list gives one 720201 for each task not done.
  struct Claim {
    const char* what;
    std::vector<uint32_t> tasks;
    int rewarded;
    int code;
  };
  const Claim claims[] = {
      {"a task named once", {kTaskOfChapterOne}, 1, 0},
      {"two tasks, once each", {kTaskOfChapterOne, kOtherTaskOfChapterOne}, 1, 0},
      {"a task named twice", {kTaskOfChapterOne, kTaskOfChapterOne}, 2, network::StatusIdError},
      {"a task named 300 times", std::vector<uint32_t>(300, kTaskOfChapterOne), 300, network::StatusIdError},
  };
  TestServer server;
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.what);
    const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(3).With(data::VariableLightning, 10));
    ASSERT_EQ(ann.Try(cmd::EnterNormalLevel, Entry(1)), 0);
    network::FinishLevelEvent finish;
    finish.set_id(1);
    data::CommonItem& reward = *finish.add_reward();
    reward.set_id(100302);
    reward.set_count(claim.rewarded);
    for (const uint32_t task : claim.tasks) finish.add_finishtasks(task);
    EXPECT_EQ(ann.Try(cmd::FinishNormalLevel, finish), claim.code);
    const SavedGame saved = ann.Saved();
    int given = 0;
    for (const auto* balls :
         {&saved.game().camp().floating().fromclient(), &saved.game().camp().floating().fromserver()}) {
      for (const auto& [key, ball] : *balls) {
        if (ball.list().contains(100302)) given += static_cast<int>(ball.list().at(100302));
      }
    }
    EXPECT_LE(given, claim.code == 0 ? claim.rewarded : 0);
  }
}

TEST(LedgerClaims, APurchaseIsPlacedOnceAsAnObjectOrInItsBall) {
  enum Placed { kObject = 1, kMonster = 2, kBall = 4, kGold = 8 };
  struct Claim {
    const char* what;
    int placed;
    uint32_t inBall;
    int code;
  };
  const Claim claims[] = {
      {"the object on the map", kObject, 0, 0},
      {"the object in a ball", kBall, 1, 0},
      {"the object and a ball of one more", kObject | kBall, 1, network::StatusIdError},
      {"two in a ball", kBall, 2, network::StatusIdError},
      {"the object as an object and a creature", kObject | kMonster, 0, network::StatusIdError},
      {"the object and gold", kObject | kGold, 0, network::StatusIdError},
  };
  TestServer server;
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.what);
    const TestUser ann = server.AddUser(Account::PastTutorial().WithClearedCamp().With(data::VariableMoney, 100));
    network::ShopBuyItemEvent buy;
    buy.set_type(data::Resources);
    buy.set_id(kTulipGood);
    if (claim.placed & kObject) {
      buy.mutable_object()->mutable_coordinate()->mutable_coordinate()->set_x(8);
      buy.mutable_object()->mutable_coordinate()->mutable_coordinate()->set_y(8);
      buy.mutable_object()->mutable_coordinate()->set_id(kTulip);
      buy.mutable_object()->mutable_object()->set_id(kTulip);
      buy.mutable_object()->mutable_object()->set_onlyid(77);
    }
    if (claim.placed & kMonster) {
      buy.mutable_monster()->set_monsterid(kTulip);
      buy.mutable_monster()->mutable_attribute()->set_onlyid(78);
    }
    if (claim.placed & kBall) {
      buy.mutable_floating()->set_floatingonlyid(79);
      (*buy.mutable_floating()->mutable_list())[kTulip] = claim.inBall;
    }
    if (claim.placed & kGold) {
      buy.mutable_add()->set_variable(data::VariableMoney);
      buy.mutable_add()->set_count(1);
    }
    const auto before = ann.Saved();
    EXPECT_EQ(ann.Try(cmd::BuyShopItem, buy), claim.code);
    const auto after = ann.Saved();
    EXPECT_EQ(after.game().currencymaterial().money(),
              before.game().currencymaterial().money() - (claim.code ? 0 : 20));
    EXPECT_EQ(after.game().camp().floating().fromclient_size(),
              before.game().camp().floating().fromclient_size() + (claim.code == 0 && claim.placed == kBall));
  }
}

TEST(LedgerClaims, DiamondsOpenAChestOnlyForTheShortfallAtItsPrice) {
  LoadShippedTables();
  constexpr int kPrice = 200;
  const int forAll = Prices::GoldInDiamonds(kPrice);
  const int forRest = Prices::GoldInDiamonds(kPrice - 5);
  ASSERT_GT(forAll, 1);
  struct Claim {
    const char* what;
    int gold;  // held, and named as paid
    int diamonds;
    int code;
  };
  const Claim claims[] = {
      {"the price in gold", kPrice, 0, 0},
      {"less than the price in gold", kPrice - 1, 0, network::StatusNotMatchMaterial},
      {"the gold held and the rest's price", 5, forRest, 0},
      {"the gold held and a diamond", 5, 1, network::StatusDiamondNotMatch},
      {"no gold and one diamond", 0, 1, network::StatusDiamondNotMatch},
      {"no gold and the whole price", 0, forAll, 0},
      {"no gold and a diamond more than the price", 0, forAll + 1, network::StatusDiamondNotMatch},
      {"the whole price in gold and diamonds besides", kPrice, 1, network::StatusNotMatchMaterial},
  };
  TestServer server;
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.what);
    const TestUser ann = server.AddUser(Account::PastTutorial()
                                            .WithClearedCamp()
                                            .With(kChest, {{8, 8}})
                                            .With(data::VariableMoney, claim.gold)
                                            .With(data::VariableDiamond, 1000));
    network::UnlockCommonPayBoxEvent unlock;
    unlock.mutable_coordinate()->mutable_coordinate()->set_x(8);
    unlock.mutable_coordinate()->mutable_coordinate()->set_y(8);
    unlock.mutable_coordinate()->set_id(kChest);
    unlock.mutable_spend()->set_variable(data::VariableMoney);
    unlock.mutable_spend()->set_count(-claim.gold);
    unlock.set_diamondreplacecount(claim.diamonds);
    EXPECT_EQ(ann.Try(cmd::UnlockPayBox, unlock), claim.code);
    const auto purse = ann.Saved().game().currencymaterial();
    EXPECT_EQ(purse.diamond(), claim.code == 0 ? 1000 - claim.diamonds : 1000);
    EXPECT_EQ(purse.money(), claim.code == 0 ? 0 : claim.gold);
  }
}

}  // namespace

namespace {

int Amount(const SavedGame& saved, data::Variable supply) {
  const auto& purse = saved.game().currencymaterial();
  return supply == data::VariableDiamond ? static_cast<int>(purse.diamond()) : static_cast<int>(purse.exp());
}

TEST(LedgerClaims, TheTapsOfAChapterRunGiveNoMoreThanPlayingItsMapCanInItsTime) {
  // What chapter 1's map can give, its objects merged two of five at best and each giving the best of what can be
  // done with it once, but for harvests; in a run entered a moment ago, nothing, since making a gem takes merges and
  // taps. A diamond cup, 160 at one tap, is never taken.
  using namespace std::chrono_literals;
  struct Claim {
    const char* what;
    std::chrono::seconds played;
    data::Variable supply;
    int count;
    int times;
    int accepted;
  };
  const Claim claims[] = {
      {"a diamond cup at once", 0s, data::VariableDiamond, 160, 7, 0},
      {"a diamond at once, 300 times", 0s, data::VariableDiamond, 1, 300, kAtOnce},
      {"an experience heap at once", 0s, data::VariableExp, 1400, 7, 0},
      {"a diamond cup, once the run has been played a while", 10min, data::VariableDiamond, 160, 7, 0},
      {"a diamond, 300 times, once the run has been played a while", 10min, data::VariableDiamond, 1, 300, kDiamonds},
      {"an experience heap, once the run has been played a while", 10min, data::VariableExp, 1400, 7, 0},
      {"experience, 300 times 10, once the run has been played a while", 10min, data::VariableExp, 10, 300,
       kExperience / 10},
  };
  TestServer server;
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.what);
    const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(8).With(data::VariableLightning, 10));
    for (int run = 0; run < 2; ++run) {
      ASSERT_EQ(ann.Try(cmd::EnterNormalLevel, Entry(1)), 0);
      server.Advance(claim.played);
      network::LevelAddMaterialEvent tap;
      tap.set_id(1);
      tap.mutable_addmaterial()->set_variable(claim.supply);
      tap.mutable_addmaterial()->set_count(claim.count);
      const SavedGame before = ann.Saved();
      int accepted = 0;
      for (int time = 0; time < claim.times; ++time) {
        const int code = ann.Try(cmd::LevelAddMaterialEvent, tap);
        ASSERT_TRUE(code == 0 || code == network::StatusRewardError) << code;
        accepted += code == 0;
      }
      EXPECT_EQ(accepted, claim.accepted) << "in run " << run;
      if (claim.supply == data::VariableDiamond)
        EXPECT_EQ(Amount(ann.Saved(), claim.supply) - Amount(before, claim.supply), accepted * claim.count);
      ann.Ask(cmd::ClearEnterLevelRecord);
    }
  }
}

/// What the taps of a run claim, in as few claims as the most that one tap gives allows, until one is refused. Past
/// the run's limit of gold a claim of gold is taken and credits none, as the client gives none.
int ClaimAll(const TestUser& user, int chapter, data::Variable supply) {
  int total = 0;
  for (const int count : {1000, 100, 10, 1}) {
    network::LevelAddMaterialEvent tap;
    tap.set_id(chapter);
    tap.mutable_addmaterial()->set_variable(supply);
    tap.mutable_addmaterial()->set_count(count);
    while (user.Try(cmd::LevelAddMaterialEvent, tap) == 0) {
      total += count;
      if (supply == data::VariableMoney && total >= kGoldLimit) return kGoldLimit;
    }
  }
  return total;
}

TEST(LedgerClaims, EachChapterGivesNothingAtOnceAndAtMostWhatItsMapGivesInTheTimeItWasPlayed) {
  // Diamonds, and then experience, that each chapter's taps may give: entered a moment ago, played for 3 s, for 12 s,
  // and for ten minutes. A step is 0.3 s, the least that the client lets an output wait before it is used again, and
  // a run counts 160 at most, which it has had from 48 s: a map gives no more after that. What the map's objects gave
  // as diamonds they cannot give again as experience.
  using namespace std::chrono_literals;
  struct Bound {
    int chapter;
    std::array<std::pair<int, int>, 4> diamondsAndExperience;
  };
  constexpr std::array<std::chrono::seconds, 4> kPlayed{0s, 3s, 12s, 10min};
  const Bound bounds[] = {
      // Chapters 5 and 8 start with eggs, of which creatures hatch and harvest; on the others none stands, and their
      // play cannot make one, so that nothing is harvested. The map that gives most: chapter 8's 27 diamonds.
      {1, {{{0, 0}, {5, 4}, {5, 6}, {5, 6}}}},   {2, {{{0, 0}, {0, 1}, {0, 2}, {0, 2}}}},
      {3, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}},   {4, {{{0, 0}, {2, 0}, {2, 2}, {2, 2}}}},
      {5, {{{0, 0}, {5, 2}, {15, 5}, {18, 4}}}}, {6, {{{0, 0}, {0, 3}, {0, 3}, {0, 3}}}},
      {7, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}},   {8, {{{0, 0}, {9, 1}, {23, 7}, {27, 7}}}},
  };
  TestServer server;
  for (const Bound& bound : bounds) {
    for (size_t i = 0; i < kPlayed.size(); ++i) {
      const TestUser ann = server.AddUser(
          Passed(Account::PastTutorial().AtLevel(20).With(data::VariableLightning, 10), bound.chapter - 1));
      ASSERT_EQ(ann.Try(cmd::EnterNormalLevel, Entry(bound.chapter)), 0) << "chapter " << bound.chapter;
      server.Advance(kPlayed[i]);
      const std::pair<int, int> claimed{ClaimAll(ann, bound.chapter, data::VariableDiamond),
                                        ClaimAll(ann, bound.chapter, data::VariableExp)};
      EXPECT_EQ(claimed, bound.diamondsAndExperience[i]) << "chapter " << bound.chapter << " after " << kPlayed[i];
    }
  }
}

TEST(LedgerClaims, ARunGivesWhatOnePlayOfItsMapCanInEachSupplyAndAllTogether) {
  // Chapter 1's map, played for ten minutes or entered a moment ago: what its objects give as one supply they cannot
  // give again as another, and its gold, like the rest, grows with the time played, to the run's limit.
  using namespace std::chrono_literals;
  struct Claim {
    const char* what;
    std::chrono::seconds played;
    std::vector<data::Variable> order;
    std::array<int, 3> claimed;  // diamonds, experience, gold
  };
  const Claim claims[] = {
      // Its coins tapped as it opens; before, the run's whole 2,000.
      {"gold of a run entered a moment ago", 0s, {data::VariableMoney}, {0, 0, 0}},
      {"gold of a run played a while", 10min, {data::VariableMoney}, {0, 0, 157}},
      {"diamonds, and then experience", 10min, {data::VariableDiamond, data::VariableExp}, {5, 6, 0}},
      {"experience, and then diamonds", 10min, {data::VariableExp, data::VariableDiamond}, {2, 15, 0}},
      {"gold, and then diamonds and experience",
       10min,
       {data::VariableMoney, data::VariableDiamond, data::VariableExp},
       {2, 4, 157}},
  };
  TestServer server;
  for (const Claim& claim : claims) {
    const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(8).With(data::VariableLightning, 10));
    ASSERT_EQ(ann.Try(cmd::EnterNormalLevel, Entry(1)), 0);
    server.Advance(claim.played);
    const SavedGame before = ann.Saved();
    std::array<int, 3> claimed{};
    for (const data::Variable supply : claim.order) {
      const int total = ClaimAll(ann, 1, supply);
      claimed[supply == data::VariableDiamond ? 0 : supply == data::VariableExp ? 1 : 2] = total;
    }
    EXPECT_EQ(claimed, claim.claimed) << claim.what;
    // What the server credited is what it took.
    const SavedGame after = ann.Saved();
    EXPECT_EQ(int64_t{after.game().currencymaterial().diamond()} - before.game().currencymaterial().diamond(),
              claimed[0])
        << claim.what;
    EXPECT_EQ(int64_t{after.game().currencymaterial().money()} - before.game().currencymaterial().money(), claimed[2])
        << claim.what;
  }
}

TEST(LedgerClaims, AChapterEnteredAgainAndAgainGivesLessThanItsEntriesCost) {
  // Each run buys its action points, and claims the best taps of the map at once.
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(3).With(data::VariableDiamond, 10000));
  const SavedGame start = ann.Saved();
  for (int run = 0; run < 20; ++run) {
    network::BuyLightningEvent buy;
    buy.set_buycount(kChapterPrice);
    buy.set_spenddiamond(kChapterPrice * kActionPointPrice);
    ASSERT_EQ(ann.Try(cmd::BuyLightning, buy), 0);
    ASSERT_EQ(ann.Try(cmd::EnterNormalLevel, Entry(1)), 0);
    for (const auto [supply, count] : {std::pair{data::VariableDiamond, 160},
                                       {data::VariableExp, 1400},
                                       {data::VariableDiamond, 1},
                                       {data::VariableExp, 1}}) {
      network::LevelAddMaterialEvent tap;
      tap.set_id(1);
      tap.mutable_addmaterial()->set_variable(supply);
      tap.mutable_addmaterial()->set_count(count);
      for (int time = 0; time < 7; ++time) ann.Try(cmd::LevelAddMaterialEvent, tap);
    }
    ann.Ask(cmd::ClearEnterLevelRecord);
  }
  EXPECT_LT(Amount(ann.Saved(), data::VariableDiamond), Amount(start, data::VariableDiamond));
  EXPECT_EQ(ann.Saved().base().level(), start.base().level());
}

}  // namespace

namespace {

constexpr int kEgg = 520301;       // three hatch a mossling, which the first tasks of two chains count
constexpr int kMossling = 520302;  // a creature: what the second chain's first task counts
constexpr int kSeedling = 200201;  // three make the 200202 that the third chain's first task counts

std::string At(const char* field, int x, int y, int id) {
  return fmt::format("{} {{ coordinate {{ x: {} y: {} }} id: {} }} ", field, x, y, id);
}

network::MergeObjectEvent ThreeMerged(int id, int y, const std::string& made) {
  network::MergeObjectEvent merge;
  std::string text;
  for (const int x : {8, 9, 10}) text += At("removeCoordinate", x, y, id);
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text + made + " addExp: 2", &merge));
  return merge;
}

network::MergeObjectEvent EggsHatched() {
  return ThreeMerged(kEgg, 8,
                     fmt::format("addMonster {{ monsterId: {} attribute {{ onlyId: 901 ap: 5 }} }}", kMossling));
}

network::MergeObjectEvent SeedlingsGrown() {
  return ThreeMerged(
      kSeedling, 10,
      fmt::format("addObject {{ {} object {{ id: 200202 onlyId: 902 }} }}", At("coordinate", 8, 10, 200202)));
}

void Report(const TestUser& user, int task, int count) {
  network::UpdateTaskEvent event;
  event.set_id(task);
  event.set_addcount(count);
  ASSERT_EQ(user.Try(cmd::UpdateTask, event), 0);
}

int ClaimOf(const TestUser& user, int task) {
  network::FinishTaskEvent claim;
  claim.set_id(task);
  return user.Try(cmd::FinishTask, claim);
}

Account Camp() {
  return Account::PastTutorial()
      .WithClearedCamp()
      .With(kEgg, {{8, 8}, {9, 8}, {10, 8}})
      .With(kSeedling, {{8, 10}, {9, 10}, {10, 10}})
      .Edited([](SavedGame& game) { game.mutable_game()->mutable_monster()->clear_list(); });
}

TEST(LedgerClaims, ATaskIsPaidOnlyForWhatTheServerHasSeenDone) {
  constexpr int kMergeEggs = 1001, kHaveCreature = 2001, kGetGrown = 3001;
  constexpr int kMergeTulips = 1002;  // after the eggs: a merge of eggs is no merge of tulips
  constexpr int kLevelFour = 1013, kRepairOnce = 3002, kFightLevelWon = 3003, kCollectTwice = 1003;
  struct Claim {
    const char* what;
    int task;
    bool current;  // a first task of its chain; else made current
    std::function<void(const TestUser&)> deeds;
    int code;
  };
  const auto none = [](const TestUser&) {};
  const auto hatch = [](const TestUser& user) { user.Ask(cmd::MergeObject, EggsHatched()); };
  const auto grow = [](const TestUser& user) { user.Ask(cmd::MergeObject, SeedlingsGrown()); };
  const Claim claims[] = {
      {"eggs merged without a merge", kMergeEggs, true, none, network::StatusTaskIdError},
      {"eggs merged", kMergeEggs, true, hatch, 0},
      {"other objects merged", kMergeEggs, true, grow, network::StatusTaskIdError},
      {"tulips merged with the merge of eggs", kMergeTulips, false, hatch, network::StatusTaskIdError},
      {"a creature had without one", kHaveCreature, true, none, network::StatusTaskIdError},
      {"a creature hatched", kHaveCreature, true, hatch, 0},
      {"a grown seedling without one", kGetGrown, true, hatch, network::StatusTaskIdError},
      {"a seedling grown", kGetGrown, true, grow, 0},
      {"two collections with none", kCollectTwice, false, none, network::StatusTaskIdError},
      {"level four at level one", kLevelFour, false, none, network::StatusTaskIdError},
      {"level four reached", kLevelFour, false,
       [](const TestUser& user) { user.Control("level", Json::Object{{"level", 4}}); }, 0},
      {"a repair without one", kRepairOnce, false, none, network::StatusTaskIdError},
      {"a repair", kRepairOnce, false,
       [](const TestUser& user) {
         user.Edit<server::StatisticsSaveData>(
             [](auto& saved) { (*saved.mutable_data()->mutable_statistics())[config::NumberOfRuinsRepaired] = 1; });
       },
       0},
      {"a fight level won without one", kFightLevelWon, false, none, network::StatusTaskIdError},
  };
  TestServer server;
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.what);
    const TestUser ann = server.AddUser(Camp());
    if (!claim.current) ann.Control("set-task", Json::Object{{"id", claim.task}, {"progress", 0}});
    claim.deeds(ann);
    Report(ann, claim.task, INT32_MAX);
    const int64_t exp = ann.Saved().game().currencymaterial().exp();
    EXPECT_EQ(ClaimOf(ann, claim.task), claim.code);
    EXPECT_EQ(ann.Saved().game().currencymaterial().exp() > exp, claim.code == 0);
  }
}

TEST(LedgerClaims, ClaimsAlongTheChainsStopWhereTheServerHasSeenNothing) {
  // A new player who reports every task done, again and again, is paid for none that he has not done.
  TestServer server;
  const TestUser ann = server.AddUser(Camp());
  int paid = 0;
  for (int round = 0; round < 30; ++round) {
    const SavedGame saved = ann.Saved();
    for (const auto& [id, task] : saved.game().task().task()) {
      Report(ann, static_cast<int>(id), INT32_MAX);
      paid += ClaimOf(ann, static_cast<int>(id)) == 0;
    }
  }
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(ann.Saved().base().level(), 1u);

  // Once the eggs hatch, the first chain pays its step and the second its creature, and then its taps, which stand as
  // reported; then no more.
  ann.Ask(cmd::MergeObject, EggsHatched());
  for (int round = 0; round < 30; ++round) {
    const SavedGame saved = ann.Saved();
    for (const auto& [id, task] : saved.game().task().task()) {
      Report(ann, static_cast<int>(id), INT32_MAX);
      paid += ClaimOf(ann, static_cast<int>(id)) == 0;
    }
  }
  EXPECT_EQ(paid, 3);
}

}  // namespace
