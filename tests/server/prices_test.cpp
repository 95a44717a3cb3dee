// What a hostile client may offer to pay: diamonds stand in for a shortfall, or for waiting, only at the price that the
// tables set, and a report of progress counts only what the tables count.
#include <gtest/gtest.h>

#include "support/server/test_server.h"

using namespace std::chrono_literals;

namespace {

constexpr int kMineRuin = 470100;  // repaired for 50 gold
constexpr int kMine = 470101;      // its research costs 300 gold and takes two minutes
constexpr int kGood = 203;         // a resource-store good of 20 gold

// The sign of the count is the caller's choice and differs by request: a shop good and a repair
// spend with negative counts, while a research and its skipping spend with positive ones.
data::Material Supply(data::Variable variable, int count) {
  data::Material material;
  material.set_variable(variable);
  material.set_count(count);
  return material;
}

// Looks the ruin up in the user's saved grid rather than at a fixed place, and passes over cells
// already repaired. It throws when none is left, so a test stops there instead of sending a repair
// for a default coordinate.
data::Coordinate RuinOf(const TestUser& user, uint32_t baseId) {
  const SavedGame game = user.Saved();
  for (const auto& [key, cell] : game.defensive().gridmap()) {
    if (cell.griddata().baseid() == baseId && !cell.griddata().repaired()) return cell.coordinate();
  }
  throw std::runtime_error("no such ruin");
}

enum class Purchase { Good, Repair, Research };

// Puts the three purchases behind one signature, so that a single table of claims can drive them
// all. Held is the gold offered and diamonds what is offered on top. The result is the server's
// status code, 0 for success.
int Buy(const TestUser& user, Purchase purchase, int held, int diamonds) {
  switch (purchase) {
    case Purchase::Good: {
      network::ShopBuyItemEvent event;
      event.set_type(data::Resources);
      event.set_id(kGood);
      *event.mutable_supplies() = Supply(data::VariableMoney, -held);
      // Here the diamonds travel in a field of their own as a positive number, though the gold
      // beside them is negative.
      event.set_diamondreplacecount(diamonds);
      return user.Try(cmd::BuyShopItem, event);
    }
    case Purchase::Repair: {
      network::RepairRuinsEvent event;
      *event.mutable_coordinate() = RuinOf(user, kMineRuin);
      *event.add_material() = Supply(data::VariableMoney, -held);
      // Without diamonds the list holds the gold entry alone, rather than a second entry of zero.
      // The gold entry is sent even when its count is 0.
      if (diamonds > 0) *event.add_material() = Supply(data::VariableDiamond, -diamonds);
      return user.Try(cmd::RepairRuins, event);
    }
    case Purchase::Research: {
      network::ResearchRoomUpgradeEvent event;
      event.set_id(kMine);
      *event.mutable_spend() = Supply(data::VariableMoney, held);
      event.set_diamond(diamonds);
      return user.Try(cmd::ResearchRoomUpgrade, event);
    }
  }
  // Each enumerator returns from its own case, so this is reached only by a value outside the
  // enum.
  return -1;
}

TEST(ServerPrices, DiamondsStandInForMissingGoldOnlyAtTheTablesPrice) {
  // 15 gold cost 2 diamonds, 40 gold 5 and 200 gold 19.
  struct Claim {
    const char* what;
    Purchase purchase;
    // This is both the gold the user starts with and the gold the request offers, so an accepted
    // claim must leave exactly 0.
    int held;
    int diamonds;
    int code;
  };
  // The shortfall is the price less the gold held. The good costs 20, so holding 5 leaves 15,
  // worth 2 diamonds, and both 1 and 3 are refused. The repair lacks 50 - 10 = 40, worth 5, and
  // the research 300 - 100 = 200, worth 19. For the good, a wrong number of diamonds for a real
  // shortfall has a different code from diamonds offered when nothing is short.
  const Claim claims[] = {
      {"a good for its gold", Purchase::Good, 20, 0, 0},
      {"a good with the shortfall at its price", Purchase::Good, 5, 2, 0},
      {"a good with a diamond too few", Purchase::Good, 5, 1, network::StatusDiamondNotMatch},
      {"a good with a diamond too many", Purchase::Good, 5, 3, network::StatusDiamondNotMatch},
      {"a good with diamonds for no shortfall", Purchase::Good, 20, 1, network::StatusNotMatchMaterial},
      {"a repair with the shortfall at its price", Purchase::Repair, 10, 5, 0},
      {"a repair with a diamond for it all", Purchase::Repair, 0, 1, network::StatusNotMatchMaterial},
      {"a repair with a part of the gold and no diamonds", Purchase::Repair, 10, 0, network::StatusNotMatchMaterial},
      {"a research with the shortfall at its price", Purchase::Research, 100, 19, 0},
      {"a research with a diamond for it all", Purchase::Research, 0, 1, network::StatusNotMatchMaterial},
      {"a research for nothing", Purchase::Research, 0, 0, network::StatusNotMatchMaterial},
  };
  TestServer server;
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.what);
    // A new user for each claim keeps one purchase from changing the balance or the buildings that
    // the next one meets. The 100 diamonds exceed every offer in the table, so no refusal can come
    // from a lack of them.
    const TestUser ann =
        server.AddUser(Account::PastTutorial().With(data::VariableMoney, claim.held).With(data::VariableDiamond, 100));
    EXPECT_EQ(Buy(ann, claim.purchase, claim.held, claim.diamonds), claim.code);
    const SavedGame saved = ann.Saved();
    // A refusal must take nothing, not even a part of the payment. The research at 19 diamonds
    // leaves 100 - 19 = 81, and any refused claim leaves the full 100 and the gold held.
    EXPECT_EQ(saved.game().currencymaterial().diamond(), claim.code == 0 ? 100 - claim.diamonds : 100);
    EXPECT_EQ(saved.game().currencymaterial().money(), claim.code == 0 ? 0 : claim.held);
  }
}

TEST(ServerPrices, AGoodPlacedInABallHoldsThatGoodAndNoMore) {
  struct Claim {
    const char* what;
    // Pairs of object id and count. The good is bought under its shop id, 203, but lies in the
    // ball under its object id, 100201.
    std::vector<std::pair<int, int>> ball;
    int code;
  };
  const Claim claims[] = {
      {"the good", {{100201, 1}}, 0},
      {"fifty of it", {{100201, 50}}, network::StatusIdError},
      {"the good and another object", {{100201, 1}, {720205, 1}}, network::StatusIdError},
      {"another object", {{720205, 1}}, network::StatusIdError},
  };
  TestServer server;
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.what);
    // With 100 gold against a price of 20, the contents of the ball are the only thing that can
    // decide the outcome.
    const TestUser ann = server.AddUser(Account::PastTutorial().With(data::VariableMoney, 100));
    network::ShopBuyItemEvent event;
    event.set_type(data::Resources);
    event.set_id(kGood);
    *event.mutable_supplies() = Supply(data::VariableMoney, -20);
    // The client picks this id, and the last check looks the ball up by it. It can be the same for
    // every claim because each has a user of its own.
    event.mutable_floating()->set_floatingonlyid(7001);
    for (const auto [id, count] : claim.ball) (*event.mutable_floating()->mutable_list())[id] = count;
    EXPECT_EQ(ann.Try(cmd::BuyShopItem, event), claim.code);
    // The status alone would not show a ball that was stored despite the refusal, so the save is
    // checked as well.
    EXPECT_EQ(ann.Saved().game().camp().floating().fromclient().contains(7001), claim.code == 0);
  }
}

TEST(ServerPrices, SkippingAResearchCostsWhatItsTimeLeftCosts) {
  TestServer server;
  const TestUser ann =
      server.AddUser(Account::PastTutorial().With(data::VariableMoney, 300).With(data::VariableDiamond, 10));
  // The rest needs a research under way, so a failure here ends the test. The 300 gold pays the
  // whole price and leaves the 10 diamonds for the skipping.
  ASSERT_EQ(Buy(ann, Purchase::Research, 300, 0), 0);
  network::JumpResearchUpgradeEvent skip;
  // The research is started under kMine but skipped under the id after it, 470102.
  skip.set_id(kMine + 1);
  // Two minutes cost 2 diamonds.
  for (const auto [offered, code] : {std::pair{0, network::StatusDiamondNotMatch},
                                     {1, network::StatusDiamondNotMatch},
                                     {2, network::StatusSuccess}}) {
    // All offers go to the same research, so the two refused ones must leave it running for the
    // third. The accepted offer comes last because it finishes the research.
    SCOPED_TRACE(offered);
    *skip.mutable_spend() = Supply(data::VariableDiamond, offered);
    EXPECT_EQ(ann.Try(cmd::JumpResearchUpgrade, skip), code);
  }
  // 10 - 2 = 8 also proves that the refused offers of 0 and 1 took nothing.
  EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), 8);
  // The building is still keyed by the id of its ruin, not by kMine.
  EXPECT_EQ(ann.Saved().defensive().buildingmapping().at(kMineRuin).currentlevel(), 2);
}

TEST(ServerPrices, AGuildMatesHelpAndAnEarlyRequestCostTheirPrice) {
  constexpr int kLamb = 520302;
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(10).With(data::VariableDiamond, 200));
  // Bob holds the creature that will be asked for and has no lightning, so the action point for
  // his help has to be paid in diamonds.
  const TestUser bob = server.AddUser(Account::PastTutorial()
                                          .AtLevel(10)
                                          .WithMonsters(kLamb)
                                          .With(data::VariableDiamond, 10)
                                          .With(data::VariableLightning, 0));
  network::CreateGuildEvent founding;
  founding.mutable_data()->set_name("Acorns");
  founding.mutable_data()->set_language(102);
  founding.mutable_data()->set_icon(4);
  const auto guild = ann.Ask<network::GuildDataResponse>(cmd::CreateGuild, founding).data();
  network::JoinGuildEvent joining;
  joining.set_guildid(guild.id());
  bob.Ask(cmd::JoinGuild, joining);

  network::GuildRequestHelpEvent ask;
  // This first request is free and starts the wait that makes the next ones early.
  ann.Ask(cmd::RequestGuildHelp, ask);
  // Read only after the guild is founded and the first request made, so the later difference holds
  // the price of the early request alone.
  const int diamonds = ann.Saved().game().currencymaterial().diamond();
  // Four hours too early cost 61 diamonds.
  for (const auto [offered, code] : {std::pair{0, network::StatusGuildHelpListFull},
                                     {60, network::StatusGuildHelpListFull},
                                     {61, network::StatusSuccess}}) {
    // One event is sent again with only the diamonds changed. An offer of 60, one short, gets the
    // same code as no offer at all.
    SCOPED_TRACE(offered);
    ask.set_diamond(offered);
    EXPECT_EQ(ann.Try(cmd::RequestGuildHelp, ask), code);
  }
  EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), diamonds - 61);

  // One action point, which costs two diamonds for one who has none.
  network::GuildHelpEvent help;
  help.set_monsterid(kLamb);
  help.set_destuserid(ann.Id());
  // Too few and too many are both tried before the right price, while Ann's request is still
  // unanswered. Only the last offer is taken, so Bob ends with 10 - 2 = 8.
  for (const auto [offered, code] : {std::pair{1, network::StatusDiamondNotMatch},
                                     {3, network::StatusDiamondNotMatch},
                                     {2, network::StatusSuccess}}) {
    SCOPED_TRACE(offered);
    help.set_diamond(offered);
    EXPECT_EQ(bob.Try(cmd::GuildHelp, help), code);
  }
  EXPECT_EQ(bob.Saved().game().currencymaterial().diamond(), 8);
}

TEST(ServerClaims, AHatchingCountsOneCreatureOfTheTasksKindAtATimeAndOnlyOnesThatCameToTheCamp) {
  // Three eggs hatch a mossling, a creature of level 2 and of the first task's rarity, as the client merges them.
  constexpr int kEgg = 520301, kMossling = 520302, kComet = 601302;  // the comet is of that level and rarity too
  TestServer server;
  // The six eggs form two rows of three, at y 8 and y 9. Each hatching uses up one row, so a user
  // can hatch twice, once per row.
  const TestUser ann = server.AddUser(
      Account::PastTutorial().WithClearedCamp().With(kEgg, {{8, 8}, {9, 8}, {10, 8}, {8, 9}, {9, 9}, {10, 9}}));
  // Merges the three eggs of row y into one mossling with the given id. The assertion inside
  // returns from this lambda only, so after a failed merge the test goes on and the later checks
  // fail too.
  const auto hatch = [&](const TestUser& who, int y, int onlyId) {
    network::MergeObjectEvent merge;
    for (int x = 8; x <= 10; ++x) {
      data::CoordinateData& egg = *merge.add_removecoordinate();
      egg.mutable_coordinate()->set_x(x);
      egg.mutable_coordinate()->set_y(y);
      egg.set_id(kEgg);
    }
    data::SingleMonster& born = *merge.add_addmonster();
    born.set_monsterid(kMossling);
    born.mutable_attribute()->set_onlyid(onlyId);
    merge.set_addexp(2);
    ASSERT_EQ(who.Try(cmd::MergeObject, merge), 0);
  };
  // Returns the status code of one report. Without a user it speaks for Ann.
  const auto report = [&](int task, int monster, int count = 1, const TestUser* who = nullptr) {
    network::ReportMergeEggDataEvent event;
    network::ReportMergeEggDataItem& item = *event.add_list();
    item.set_taskid(task);
    item.set_monsterid(monster);
    item.set_count(count);
    return (who ? *who : ann).Try(cmd::MergeEggCmdReport, event);
  };
  // Reads the first task in the server's answer, which serves here because task 1 is the only one
  // that gains progress. An empty list counts as 0.
  const auto progress = [&](const TestUser* who = nullptr) {
    const auto data = (who ? *who : ann).Ask<network::GetMergeEggDataEventResponse>(cmd::MergeEggCmdGetData);
    return data.list_size() > 0 ? data.list(0).progress() : 0u;
  };

  EXPECT_EQ(report(1, kMossling), network::StatusActivityStageError) << "before any hatched";
  hatch(ann, 8, 1);
  struct Report {
    const char* what;
    int task;
    int monster;
    int count;
  };
  // These are sent while one hatched mossling is still uncounted, so each is refused for its own
  // fault and not because nothing hatched. The accepted report after them shows that they did not
  // use that mossling up.
  const Report refused[] = {
      {"five at once", 1, kMossling, 5},
      {"an egg", 1, kEgg, 1},
      {"a comet of its level and rarity", 1, kComet, 1},
      {"one of another task's rarity", 2, kMossling, 1},
  };
  for (const Report& wrong : refused)
    EXPECT_EQ(report(wrong.task, wrong.monster, wrong.count), network::StatusActivityStageError) << wrong.what;
  EXPECT_EQ(report(1, kMossling), 0) << "the one hatched";
  EXPECT_EQ(report(1, kMossling), network::StatusActivityStageError) << "the one hatched, again";
  EXPECT_EQ(progress(), 1u);
  // The second row brings a creature with a new id, which allows exactly one more report.
  hatch(ann, 9, 2);
  EXPECT_EQ(report(1, kMossling), 0) << "the second hatched";
  EXPECT_EQ(progress(), 2u);

  // A task nine hatchings in before the server kept count of the creatures: that progress is no bound, each creature
  // that comes since counts once more, and one report past them is refused.
  const TestUser bob = server.AddUser(
      Account::PastTutorial().WithClearedCamp().With(kEgg, {{8, 8}, {9, 8}, {10, 8}, {8, 9}, {9, 9}, {10, 9}}));
  // Writes the progress straight into the save, without any hatching behind it.
  bob.Edit<server::MergeEggSaveData>([](auto& saved) {
    data::MergeEggItem& task = *saved.add_list();
    task.set_taskid(1);
    task.set_progress(9);
  });
  hatch(bob, 8, 1);
  EXPECT_EQ(report(1, kMossling, 1, &bob), 0) << "the one hatched since";
  EXPECT_EQ(report(1, kMossling, 1, &bob), network::StatusActivityStageError) << "one past it";
  // 9 + 1 = 10: the old progress is kept, and the refused report added nothing.
  EXPECT_EQ(progress(&bob), 10u);
}

}  // namespace
