// What a hostile client may claim of chapters, fight levels, matches, raids and the star chests, and what the server
// grants of it: no more than the content tables allow.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/folders.h"
#include "support/server/attacks.h"
#include "tables/lookups.h"
#include "tables/object_ids.h"
#include "tables/table_data_mgr.h"

using namespace std::chrono_literals;

namespace {

// Marks a row whose player enters no chapter, so the test skips Enter() for it. It can't collide
// with a real row, as the chapters opened here are numbered from 1.
constexpr int kNone = 0;

// The static initialiser runs on the first call only, so the tables are loaded once per process
// and later calls just look the value up. Tests that read TableDataMgr directly go through here,
// or through FightLevel(), first.
int Constant(GameConst constant) {
  static const bool loaded = [] {
    // The reader is added before Initialize() runs, so that it is in place when a table is asked
    // for by name. It turns the name into a path: versionInfo becomes Table/versionInfo.txt, and
    // any other name gets .json.
    TableDataMgr::Event_OnLoadOneTableData.Add([](const std::string& name) {
      return Files::Read(Folders::Assets() / "Table" / (name + (name == "versionInfo" ? ".txt" : ".json")));
    });
    TableDataMgr::Initialize();
    return true;
  }();
  return loaded ? ConstValue(constant) : 0;
}

// The id must be one that the table holds, since the result of the lookup is dereferenced at once.
// The caller gets a reference into the loaded table, not a copy.
const FightLevelTableData& FightLevel(int id) {
  Constant(GameConst::kActionPointPrice);  // loads the tables
  return *TableDataMgr::GetSingleFightLevelTableData(id);
}

// This and the two helpers below ask for the saved game anew on each call, so a test can call them
// before and after a request and compare the two values.
int Money(const TestUser& user) { return user.Saved().game().currencymaterial().money(); }
int Diamonds(const TestUser& user) { return user.Saved().game().currencymaterial().diamond(); }
int ActionPoints(const TestUser& user) { return user.Saved().game().currencymaterial().lightning().count(); }

/// A player to whom every chapter of the list is open.
Account InChapters() {
  return Account::PastTutorial().AtLevel(10).With(data::VariableLightning, 10).Edited([](SavedGame& game) {
    // Indexing the map creates the entry of a chapter that has none yet, so this works on a new
    // save too. The range has to cover the chapters that the tests enter, of which 7 is the
    // highest.
    for (int id = 1; id <= 7; ++id) (*game.mutable_level()->mutable_normal()->mutable_levelmap())[id].set_finish(true);
  });
}

// ASSERT_EQ leaves only this helper, not the test that called it: after a refused entry the
// failure is recorded and the caller runs on, so later failures in the same trace may merely
// follow from it. The macro also requires the return type to stay void.
void Enter(const TestUser& user, int chapter) {
  network::EnterLevelEvent entry;
  entry.set_id(chapter);
  entry.set_needlightning(Constant(GameConst::kChapterActionPoints));
  ASSERT_EQ(user.Try(cmd::EnterNormalLevel, entry), 0);
}

TEST(ServerClaims, ATapInAChapterGivesOnlyWhatTheObjectsOfThatChapterCanGive) {
  // Chapter 1's play makes diamond heaps, whose largest gives 160 a tap, though its map gives five diamonds at most;
  // chapter 3 only gold; chapter 7's objects give no supply at all.
  struct Claim {
    const char* what;
    // The chapter whose run is really open, while the field below is the chapter that the event
    // claims. Rows in which the two differ check that the server goes by the run and not by the
    // event.
    int entered;
    int named;
    data::Variable supply;
    int count;
    int code;
    // Compared only for gold and diamonds. For experience and PVP points a row checks the status
    // code alone.
    int credited;
  };
  const Claim claims[] = {
      {"no chapter entered", kNone, 1, data::VariableMoney, 10, network::StatusIdError, 0},
      {"another chapter than the one entered", 1, 2, data::VariableDiamond, 10, network::StatusIdError, 0},
      {"a billion diamonds", 1, 1, data::VariableDiamond, 1'000'000'000, network::StatusRewardError, 0},
      {"the diamonds of its map", 1, 1, data::VariableDiamond, 5, 0, 5},
      {"the largest diamond heap, which its map can make but not so much of", 1, 1, data::VariableDiamond, 160,
       network::StatusRewardError, 0},
      {"more than the largest heap", 1, 1, data::VariableDiamond, 161, network::StatusRewardError, 0},
      {"experience that no tap gives so much of", 1, 1, data::VariableExp, 1401, network::StatusRewardError, 0},
      {"a negative amount", 1, 1, data::VariableMoney, -5, network::StatusRewardError, 0},
      {"a supply that no tap gives", 1, 1, data::VariablePVPPoints, 1, network::StatusRewardError, 0},
      {"diamonds where only gold grows", 3, 3, data::VariableDiamond, 1, network::StatusRewardError, 0},
      {"gold where it grows", 3, 3, data::VariableMoney, 100, 0, 100},
      {"more gold than its map holds, though a tap of a pouch that merges make there gives so much", 3, 3,
       data::VariableMoney, 400, network::StatusRewardError, 0},
      {"anything where nothing grows", 7, 7, data::VariableMoney, 1, network::StatusRewardError, 0},
  };
  TestServer server;
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.what);
    // Each row gets a new player, so what one claim was granted does not use up what the map can
    // still give to the next.
    const TestUser ann = server.AddUser(InChapters());
    if (claim.entered != kNone) Enter(ann, claim.entered);
    server.Advance(10min);  // the run has been played long enough for its map to give anything that it can
    network::LevelAddMaterialEvent event;
    event.set_id(claim.named);
    event.mutable_addmaterial()->set_variable(claim.supply);
    event.mutable_addmaterial()->set_count(claim.count);
    // Taken after the entry and the ten minutes, so that nothing they may change in the purse is
    // counted as a gain from the tap.
    const SavedGame before = ann.Saved();
    EXPECT_EQ(ann.Try(cmd::LevelAddMaterialEvent, event), claim.code);
    const SavedGame after = ann.Saved();
    const auto& purse = after.game().currencymaterial();
    // Any supply other than diamonds falls through to the gold difference. That number means
    // nothing for experience or PVP points, which is why the check below is limited to the two
    // currencies.
    const int gained = claim.supply == data::VariableDiamond
                           ? purse.diamond() - before.game().currencymaterial().diamond()
                           : purse.money() - before.game().currencymaterial().money();
    if (claim.supply == data::VariableDiamond || claim.supply == data::VariableMoney) EXPECT_EQ(gained, claim.credited);
  }
}

TEST(ServerClaims, ATapInAChapterGivesNoMoreGoldThanItsMapAndNothingOnceTheRunIsLeft) {
  // Chapter 4's map gives 164 gold in a run, and 1,232 once eggs are bought there, whose creatures harvest: both less
  // than the 2,000 that a run may give.
  constexpr int kHarvestedGold = 1232;
  constexpr int kEggs = 104;
  // Pairs of eggs bought and gold expected. The row with three purchases expects the same sum as
  // the row with one: further eggs do not raise what the run may give.
  const std::pair<int, int> runs[] = {{0, 164}, {1, kHarvestedGold}, {3, kHarvestedGold}};
  for (const auto [eggsBought, gold] : runs) {
    SCOPED_TRACE(eggsBought);
    TestServer server;
    const TestUser ann = server.AddUser(InChapters().With(data::VariableDiamond, 100));
    Enter(ann, 4);
    network::LevelShopBuyItemEvent buy;
    buy.set_shopid(kEggs);
    for (int bought = 0; bought < eggsBought; ++bought) ASSERT_EQ(ann.Try(cmd::LevelShopBuyItem, buy), 0);
    server.Advance(10min);  // for its map to give all the gold that it can
    const int before = Money(ann);
    // The sums go from large to small, and refusals are expected, so the codes are ignored. With
    // 164 to give, the thousands fail, one 100 passes, then six 10s and four 1s. With 1,232 it is
    // one 1000, two 100s, three 10s and two 1s. Ten taps of each suffice, because less than ten of
    // a size can remain once the next larger one no longer fits.
    for (const int count : {1000, 100, 10, 1}) {
      network::LevelAddMaterialEvent heap;
      heap.set_id(4);
      heap.mutable_addmaterial()->set_variable(data::VariableMoney);
      heap.mutable_addmaterial()->set_count(count);
      for (int tap = 0; tap < 10; ++tap) ann.Try(cmd::LevelAddMaterialEvent, heap);
    }
    EXPECT_EQ(Money(ann) - before, gold);
    // Ends the run. The claim below is for a single coin, so its refusal comes from the missing
    // run and not from the amount, with the same code as for a player who never entered.
    ann.Ask(cmd::ClearEnterLevelRecord);
    network::LevelAddMaterialEvent coin;
    coin.set_id(4);
    coin.mutable_addmaterial()->set_variable(data::VariableMoney);
    coin.mutable_addmaterial()->set_count(1);
    EXPECT_EQ(ann.Try(cmd::LevelAddMaterialEvent, coin), network::StatusIdError);
  }
}

TEST(ServerClaims, TheRewardsOfAWonChapterAreOneOutcomeOfItsRollsAndItsGoodsAreSoldAtTheirPrice) {
  // Chapter 1 gives twice one object of Loot row 1, one of rows 1 and 2 three times and one of row 6 for each task that
  // is not done; its first task gives 100302. It sells three to five of rows 2 to 4, and objects of its map.
  using Items = std::vector<Article>;
  struct Claim {
    const char* what;
    // Entries are not merged by id, so the server has to add them up without overflowing. Two of
    // 2^31 - 1 make 2^32 - 2, which 32 signed bits read as -2, and four of 2^30 make 2^32, which
    // they read as 0. Either would slip under a simple upper limit.
    Items free;
    std::vector<uint32_t> tasks;
    Items bought;
    // What the client says it spends on the goods, which must equal their price exactly: one
    // 100102 passes at 4 diamonds and is refused at 0 and at 5.
    int diamonds;
    int code;
  };
  // With no task done there are eight rolls: two from the first, three from the second and three
  // from the last, one for each task. So 720101, which every list holds, passes eight times and
  // fails at nine, while six of 100101 are more than the 2 + 3 of the first two. Claiming the
  // reward of task 10011 uses up one roll of the last list, leaving two.
  const Claim claims[] = {
      {"one of the first list, twice", {{100101, 2}}, {}, {}, 0, 0},
      {"an outcome of every roll",
       {{100201, 2}, {100102, 1}, {200102, 1}, {300102, 1}, {720201, 1}, {720102, 1}, {300501, 1}},
       {},
       {},
       0,
       0},
      {"all rolls on one object that every list holds", {{720101, 8}}, {}, {}, 0, 0},
      {"the same in two entries", {{720101, 5}, {720101, 3}}, {}, {}, 0, 0},
      {"one more than all rolls give", {{720101, 9}}, {}, {}, 0, network::StatusRewardError},
      {"one more in two entries", {{720101, 5}, {720101, 4}}, {}, {}, 0, network::StatusRewardError},
      {"two entries of 2^31 - 1, which wrap round an int",
       {{720101, INT32_MAX}, {720101, INT32_MAX}},
       {},
       {},
       0,
       network::StatusRewardError},
      {"four of 2^30, which wrap round to none", Items(4, {720101, 1 << 30}), {}, {}, 0, network::StatusRewardError},
      {"more of the first two lists than they give", {{100101, 6}}, {}, {}, 0, network::StatusRewardError},
      {"a billion", {{100101, 1'000'000'000}}, {}, {}, 0, network::StatusRewardError},
      {"an object of no list", {{720205, 1}}, {}, {}, 0, network::StatusRewardError},
      {"a task's reward without the task", {{100302, 1}}, {}, {}, 0, network::StatusRewardError},
      {"a task's reward with it", {{100302, 1}, {720201, 2}}, {10011}, {}, 0, 0},
      {"a roll of the last list for the task done",
       {{100302, 1}, {720201, 3}},
       {10011},
       {},
       0,
       network::StatusRewardError},
      {"a list rolled before the task was done", {{720201, 3}}, {10011}, {}, 0, 0},
      {"a good at its price", {}, {}, {{100102, 1}}, 4, 0},
      {"a good for nothing", {}, {}, {{100102, 1}}, 0, network::StatusDiamondNotMatch},
      {"a good for more than its price", {}, {}, {{100102, 1}}, 5, network::StatusDiamondNotMatch},
      {"more goods than are offered", {}, {}, {{100101, 10}}, 20, network::StatusDiamondNotMatch},
      {"an object that is not for sale", {}, {}, {{610801, 1}}, 0, network::StatusIdError},
  };
  TestServer server;
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.what);
    const TestUser ann = server.AddUser(InChapters().With(data::VariableDiamond, 100));
    Enter(ann, 1);
    network::FinishLevelEvent finish;
    finish.set_id(1);
    for (const auto [id, count] : claim.free) {
      data::CommonItem& item = *finish.add_reward();
      item.set_id(id);
      item.set_count(count);
    }
    for (const auto [id, count] : claim.bought) {
      data::CommonItem& item = *finish.mutable_buy()->add_buylist();
      item.set_id(id);
      item.set_count(count);
    }
    finish.mutable_buy()->set_spenddiamond(claim.diamonds);
    for (const uint32_t task : claim.tasks) finish.add_finishtasks(task);
    EXPECT_EQ(ann.Try(cmd::FinishNormalLevel, finish), claim.code);
    // A refusal must leave the purse untouched, even where the free rewards were at fault and not
    // the purchase.
    EXPECT_EQ(Diamonds(ann), claim.code == 0 ? 100 - claim.diamonds : 100);
    // All rolls and the most goods on offer give no more than 8 + 9 objects.
    uint64_t granted = 0;
    // A local copy, because the loops below walk maps inside it and it has to outlive them.
    const SavedGame saved = ann.Saved();
    for (const auto& [key, ball] : saved.game().camp().floating().fromserver()) {
      for (const auto& [id, count] : ball.list()) granted += count;
    }
    // An upper bound for accepted claims, but exactly nothing for refused ones, since the sum is
    // unsigned. It is kept in 64 bits so that huge counts could not wrap round to a small total
    // and pass.
    EXPECT_LE(granted, claim.code == 0 ? 17u : 0u);
  }
}

TEST(ServerClaims, AFightLevelSellsOnlyItsShortfallOfActionPointsAndAtTheTablesPrice) {
  constexpr int kLevel = 1001;
  const int price = Constant(GameConst::kActionPointPrice);
  // Price and cost come from the tables, and the rows are computed from them, so the limits that
  // they probe, such as cost + 1 points, move along when the tables change.
  const int cost = FightLevel(kLevel).needLightning;
  struct Claim {
    const char* what;
    int bought;
    int diamonds;
    int code;
  };
  const Claim claims[] = {
      {"a million for nothing", 1'000'000, 0, network::StatusDiamondNotMatch},
      {"one for nothing", 1, 0, network::StatusDiamondNotMatch},
      {"one for less than its price", 1, price - 1, network::StatusDiamondNotMatch},
      {"one for more than its price", 1, price + 1, network::StatusDiamondNotMatch},
      {"more than the level costs", cost + 1, (cost + 1) * price, network::StatusDiamondNotMatch},
      {"a price of diamonds that the player does not hold", cost, cost * price, network::StatusLessDiamond},
      {"none", 0, 0, 0},
      {"one at its price", 1, price, 0},
      {"all that the level costs", cost, cost * price, 0},
  };
  TestServer server;
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.what);
    // The row about missing diamonds holds exactly one less than it claims to spend. The other
    // rows hold 100, which has to cover cost * price for the last of them to be accepted.
    const int held = claim.code == network::StatusLessDiamond ? claim.diamonds - 1 : 100;
    const TestUser ann = server.AddUser(
        Account::PastTutorial().AtLevel(3).With(data::VariableLightning, 0).With(data::VariableDiamond, held));
    network::EnterFightLevelEvent enter;
    enter.set_id(kLevel);
    enter.set_buylightningcount(claim.bought);
    enter.set_spenddiamond(claim.diamonds);
    EXPECT_EQ(ann.Try(cmd::EnterFightLevel, enter), claim.code);
    const bool paid = claim.code == 0;
    // The bought points are still there after an accepted entry, so entering does not itself
    // deduct the level's cost. The row that buys none is accepted with no points at all.
    EXPECT_EQ(ActionPoints(ann), paid ? claim.bought : 0);
    EXPECT_EQ(Diamonds(ann), paid ? held - claim.diamonds : held);
  }
}

TEST(ServerClaims, AFightLevelPaysItsGoldAndItsCampsGoldOnce) {
  constexpr int kLevel = 1002;
  const FightLevelTableData& level = FightLevel(kLevel);
  const int campGold = TableDataMgr::GetSingleHouseTableData(level.houseId)->coinReward;
  struct Report {
    const char* what;
    bool campDestroyed;
    int gold;
    int code;
  };
  // The rows are sent in turn by the same player, so their order matters. The two accepted sums,
  // 40 and plunderCoin - 40 + campGold, add up to all that the level and its camp hold. After them
  // even one coin is refused, though a report of 0 still passes. Refused reports must not reduce
  // what is left.
  const Report reports[] = {
      {"a billion", false, 1'000'000'000, network::StatusFightVerifyError},
      {"more than the level holds", false, level.plunderCoin + 1, network::StatusFightVerifyError},
      {"the camp's gold while the camp stands", false, level.plunderCoin + campGold, network::StatusFightVerifyError},
      {"a part of it", false, 40, 0},
      {"the rest with the camp's", true, level.plunderCoin - 40 + campGold, 0},
      {"the camp's again", true, campGold, network::StatusFightVerifyError},
      {"anything more", false, 1, network::StatusFightVerifyError},
      {"nothing", false, 0, 0},
  };
  TestServer server;
  // At the level and past the level before it, as the list offers it.
  const TestUser ann = server.AddUser(
      Account::PastTutorial().AtLevel(level.gamerLevel).With(data::VariableLightning, 100).Edited([](SavedGame& game) {
        (*game.mutable_level()->mutable_fight()->mutable_levelmap())[kLevel - 1].set_star(1);
      }));
  int paid = 0;
  for (const Report& report : reports) {
    SCOPED_TRACE(report.what);
    network::ReportFightLevelResultEvent result;
    result.set_id(kLevel);
    result.set_spendlightning(level.needLightning);
    result.set_star(1);
    result.set_campdestroyed(report.campDestroyed);
    data::Material& loot = *result.add_addmaterial();
    loot.set_variable(data::VariableMoney);
    loot.set_count(report.gold);
    const int before = Money(ann);
    EXPECT_EQ(ann.Try(cmd::ReportFightLevelResult, result), report.code);
    EXPECT_EQ(Money(ann) - before, report.code == 0 ? report.gold : 0);
    if (report.code == 0) paid += report.gold;
  }
  EXPECT_EQ(paid, level.plunderCoin + campGold);
  // The save keeps what the level still has to give, per supply, and this must have come down to 0
  // and not merely be refused.
  EXPECT_EQ(ann.Saved().level().fight().levelmap().at(kLevel).surplusmaterial().at(data::VariableMoney), 0u);
}

/// The record, the defender's purse, his mines and the attacker's gain all follow from the one judged plunder.
TEST(ServerClaims, ARaidPaysTheAttackerOnlyWhatTheDefenderPays) {
  struct Raid {
    const char* what;
    int defendersGold;
  };
  const Raid raids[] = {{"a defender who holds nothing", 0}, {"one who holds a little", 40}, {"a rich one", 5000}};
  for (const Raid& raid : raids) {
    SCOPED_TRACE(raid.what);
    TestServer server;
    const TestUser ann = server.AddUser(Raider(Account::PastTutorial().AtLevel(12)));
    const TestUser bob =
        server.AddUser(Account::PastTutorial().AtLevel(12).With(data::VariableMoney, raid.defendersGold));
    server.Advance(12h);  // for the mines to dig
    const auto match = BeginAttack(ann, bob.Id());
    int campsShare = 0;
    int minesShare = 0;
    for (const auto& [cell, gold] : match.plunderablemap()) {
      // Gold from base camps is owed by the defender's purse, while gold from the other cells is
      // taken out of the mines. The two shares are kept apart because only the first is limited by
      // what the purse holds.
      const bool camp = KindOfObject(match.defensive().gridmap().at(cell).griddata().baseid()) == ObjectKind::kBaseCamp;
      (camp ? campsShare : minesShare) += gold;
    }
    // Makes sure that the raid on a purse of 40 really falls short, since otherwise the limit
    // would not be put to the test.
    ASSERT_GT(campsShare, 40);
    ASSERT_GT(minesShare, 0);
    // A mine's stock is read from losses(), by cell. Each call reads the save again, so the map
    // from before the raid can be set against the one from after it.
    const auto mines = [&] {
      std::map<uint32_t, uint32_t> held;
      const SavedGame saved = bob.Saved();
      for (const auto& [key, cell] : saved.defensive().gridmap()) held[key] = cell.griddata().losses();
      return held;
    };
    const int attackersBefore = Money(ann);
    const int purseBefore = Money(bob);
    const std::map<uint32_t, uint32_t> minesBefore = mines();
    const auto reply = EndAttack(ann, 3);
    const int gained = Money(ann) - attackersBefore;
    // An empty purse yields the mines' share alone, and a purse of 40 adds 40, because the camps'
    // share was asserted to be larger. A rich defender pays the smaller of 5000 and the camps'
    // share.
    EXPECT_EQ(gained, minesShare + std::min(campsShare, raid.defendersGold)) << "all but what the purse lacks";
    EXPECT_EQ(reply.materiallist().contains(data::VariableMoney) ? reply.materiallist().at(data::VariableMoney) : 0,
              gained);

    const data::FightHistoryItem record =
        bob.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history().at(0);
    EXPECT_EQ(record.plunder().plunder(), static_cast<uint32_t>(gained));
    int recorded = 0;
    int fromPurse = 0;
    const std::map<uint32_t, uint32_t> minesAfter = mines();
    for (const auto& [cell, gold] : record.plunderedmap()) {
      recorded += gold;
      const auto mine = minesBefore.find(cell);
      // A cell that held gold before the raid is a mine, and its stock must have dropped by just
      // the recorded amount. Anything else in the record is charged to the purse, whose loss is
      // compared below.
      if (mine != minesBefore.end() && mine->second > 0) {
        EXPECT_EQ(mine->second - minesAfter.at(cell), gold) << "the mine at " << cell;
      } else {
        fromPurse += gold;
      }
    }
    EXPECT_EQ(recorded, gained);
    EXPECT_EQ(purseBefore - Money(bob), fromPurse);
  }
}

/// Whatever the report claims, the stars are the battle's: an honest report is taken, one more star is refused, and
/// the attack is settled by the battle all the same.
TEST(ServerClaims, AnAttackEarnsTheStarsAndDestructionOfItsBattle) {
  TestServer server;
  // Three is left out because the test claims one star more than was earned, and three is what a
  // raid that flattens a standing keep earns. The claims thus stay at 1 to 3, numbers that an
  // honest report could carry.
  for (const int stars : {0, 1, 2}) {
    SCOPED_TRACE(stars);
    const TestUser ann = server.AddUser(Raider(Account::PastTutorial().AtLevel(12)));
    const TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(12));
    const auto match = BeginAttack(ann, bob.Id());
    const RaidEnd raid = FightOut(ann, stars);
    ASSERT_EQ(raid.end.stars(), static_cast<uint32_t>(stars));
    // Has to go out before the request to end the fight, as the battle that the server judges
    // includes it. A raid without such a report sends nothing here.
    if (raid.quit.list_size() > 0) ann.Ask(cmd::ReportFightProcess, raid.quit);
    // A copy of the honest report with only the stars changed, so the refusal can have no other
    // cause.
    network::RequestEndFightEvent claimed = raid.end;
    claimed.set_stars(stars + 1);
    const uint32_t trophies = ann.Saved().trophy();
    EXPECT_EQ(ann.Try(cmd::RequestEndFight, claimed), network::StatusFightVerifyError);
    const data::FightHistoryItem record =
        bob.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history().at(0);
    EXPECT_EQ(record.stars(), static_cast<uint32_t>(stars));
    EXPECT_EQ(record.destructionrate(), raid.end.destructionrate());
    const auto& stake = stars > 0 ? match.wintrophy() : match.losetrophy();
    // Both counts are converted to int before the subtraction. They are unsigned, and a lost
    // attack lowers them, which would otherwise wrap round to a huge number.
    EXPECT_EQ(static_cast<int>(ann.Saved().trophy()) - static_cast<int>(trophies), stake.attackerupdatetrophy());
  }
}

/// The battle lays the map that the attacker was given, with the levels that it recorded then.
TEST(ServerClaims, AnAttacksStarsCountTheKeepAsTheClientShowsIt) {
  constexpr uint32_t kKeep = 400101;
  // Negative because 0 is a level in its own right here, the one of a keep that is only a site.
  constexpr int kNoLevels = -1;
  struct Map {
    const char* what;
    int keepLevel;  ///< As the defender's map records it.
    uint32_t shownLevel;
    uint32_t stars;  ///< Of a raid that flattens it.
  };
  const Map maps[] = {
      {"a keep of level 0 is its site, which counts for nothing", 0, 0, 2},
      {"a keep that stands", 1, 1, 3},
      {"a map stored without levels keeps its keep at a sign-in", kNoLevels, 1, 3},
  };
  TestServer server;
  for (const Map& map : maps) {
    SCOPED_TRACE(map.what);
    const TestUser ann = server.AddUser(Raider(Account::PastTutorial().AtLevel(12)));
    const TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(12).Edited([&](SavedGame& game) {
      auto& levels = *game.mutable_defensive()->mutable_buildingmapping();
      // Empties the whole level map, not just the keep's entry, and leaves the lambda before the
      // line below could add that entry again.
      if (map.keepLevel == kNoLevels) return levels.clear();
      levels[kKeep].set_currentlevel(map.keepLevel);
    }));
    // Must come after the edit and before the attack: the row without levels expects level 1 in
    // the match, and it is the sign-in that restores it.
    bob.Login();  // on a device of the defender's

    const auto match = BeginAttack(ann, bob.Id());
    EXPECT_EQ(match.defensive().buildingmapping().at(kKeep).currentlevel(), map.shownLevel);
    EXPECT_EQ(EndAttack(ann, 3).stars(), map.stars);
  }
}

TEST(ServerClaims, AMatchBuysTheActionPointsOfTheAttackAtTheTablesPriceAndTheNextOpponentAtTheRanks) {
  const int price = Constant(GameConst::kActionPointPrice);
  const int cost = Constant(GameConst::kMatchActionPoints);
  // The price of the rank at 0 trophies, where these new players stand. It may be in diamonds or
  // in gold, so the rows pass its id on as the currency.
  const Article skip = *TableDataMgr::GetSingleRankTableDataByTrophy(0)->replacementCost;
  struct Claim {
    const char* what;
    network::PVPMatchType type;
    int points;
    data::Variable paidIn;
    int paid;
    int code;
  };
  const Claim claims[] = {
      {"points for a diamond", network::PVPMatchTypeMatch, cost, data::VariableDiamond, 1,
       network::StatusDiamondNotMatch},
      {"points for gold", network::PVPMatchTypeMatch, 1, data::VariableMoney, price, network::StatusDiamondNotMatch},
      {"more points than an attack costs", network::PVPMatchTypeMatch, cost + 1, data::VariableDiamond,
       (cost + 1) * price, network::StatusDiamondNotMatch},
      {"points at their price", network::PVPMatchTypeMatch, cost, data::VariableDiamond, cost * price, 0},
      {"the next opponent for less", network::PVPMatchTypeRefresh, 0, static_cast<data::Variable>(skip.id),
       skip.count - 1, network::StatusNotMatchMaterial},
      {"the next opponent with points", network::PVPMatchTypeRefresh, cost, static_cast<data::Variable>(skip.id),
       skip.count, network::StatusNotMatchMaterial},
      {"the next opponent at the rank's price", network::PVPMatchTypeRefresh, 0, static_cast<data::Variable>(skip.id),
       skip.count, 0},
  };
  TestServer server;
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.what);
    const TestUser ann = server.AddUser(Account::PastTutorial()
                                            .With(data::VariableLightning, 0)
                                            .With(data::VariableDiamond, 1000)
                                            .With(data::VariableMoney, 1000));
    ann.Edit([](SavedGame& game) { game.mutable_defensive()->mutable_freematch()->set_remainingcount(1); });
    network::PVPMatchEvent event;
    event.set_type(claim.type);
    event.set_lighting(claim.points);
    event.mutable_spend()->set_variable(claim.paidIn);
    event.mutable_spend()->set_count(claim.paid);
    event.set_version(TableDataMgr::GetTableDataVersion());
    const int diamonds = Diamonds(ann), gold = Money(ann);
    EXPECT_EQ(ann.Try(cmd::Match, event), claim.code);
    // Both currencies are added up, so a charge is noticed whichever purse it came from. This
    // relies on the rank's price being in one of the two.
    const int spent = (diamonds - Diamonds(ann)) + (gold - Money(ann));
    EXPECT_EQ(spent, claim.code == 0 ? claim.paid : 0);
    // The players start with no points, so what they hold afterwards is what they bought. The
    // match itself does not use it up.
    EXPECT_EQ(ActionPoints(ann), claim.code == 0 ? claim.points : 0);
  }
}

TEST(ServerClaims, StarChestsComeByTheClockAndHoldTheRanksReward) {
  TestServer server;
  const TestUser ann = server.AddUser();
  const int interval = Constant(GameConst::kStarChestSeconds);
  ann.Edit([&](SavedGame& game) {
    data::PVPStarsReward& chests = *game.mutable_defensive()->mutable_starreward();
    chests.Clear();
    // Puts the next chest one full interval after the server's starting time. The field counts
    // seconds, hence the division of the milliseconds.
    chests.set_nextrefreshtime(Backend::kStartUnixMs / 1000 + interval);
  });
  // Each field claims something the player has not earned: five chests, a thousand stars, a
  // refresh time long past and a million diamonds. The same event is sent before and after the
  // chest is due.
  network::UpdatePVPStarRewardEvent claim;
  claim.mutable_data()->set_count(5);
  claim.mutable_data()->set_stars(1000);
  claim.mutable_data()->set_nextrefreshtime(1);
  config::Item& chest = *claim.mutable_data()->add_reward();
  chest.set_id(data::VariableDiamond);
  chest.set_count(1'000'000);
  const auto chests = [&] { return ann.Saved().defensive().starreward(); };

  // The code is not checked, since what counts is that the save takes over none of the claimed
  // values.
  ann.Try(cmd::UpdatePVPStarReward, claim);
  EXPECT_EQ(chests().count(), 0u) << "before its time";
  server.Advance(std::chrono::seconds(interval));
  ann.Try(cmd::UpdatePVPStarReward, claim);
  EXPECT_EQ(chests().count(), 1u) << "one a time";
  EXPECT_EQ(chests().stars(), 0u) << "stars come from attacks";
  const auto& award = TableDataMgr::GetSingleRankTableDataByTrophy(0)->fiveStarAward;
  // Stops the test if the sizes differ, because the loop below uses the same index for the table's
  // list.
  ASSERT_EQ(chests().reward_size(), std::ssize(award));
  for (int i = 0; i < chests().reward_size(); ++i) {
    EXPECT_EQ(chests().reward(i).id(), award[i].id);
    EXPECT_EQ(chests().reward(i).count(), award[i].count);
  }
  // The chest has arrived, but without stars it can't be opened.
  EXPECT_EQ(ann.Try(cmd::ObtainPVPStarReward), network::StatusRewardError);
}

}  // namespace
