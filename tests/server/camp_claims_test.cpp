// What a hostile client may claim of its camp: each claim is refused and changes nothing, while its honest neighbour
// goes through.

#include <fmt/format.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "support/server/test_server.h"

namespace {

// Builds one camp on a test server, sends it reports written as protobuf text, and compares the
// status code of each answer with the expected one. The claims sit in tables that pair a command
// and its message with a code, and a loop plays them in order against a single account. The
// refused ones are also held against a snapshot of the save, while the accepted ones build on one
// another, so their order matters. A last test sends figures that are too high and looks at what
// the save holds afterwards instead of at a code.
constexpr int kSprout = 100101;  // three make a fern
constexpr int kFern = 100102;
constexpr int kTulip = 100201;
constexpr int kGrass = 100103;       // creatures harvest gold pouches from it
constexpr int kTulipPatch = 100205;  // spawns tulips
constexpr int kMushroom = 100501;    // withers into a sprout
constexpr int kCottage = 200204;     // fills with three or four gold pouches
// The creature merges below spell this id out as 520302, and other message texts do the same with
// 100102, 100201, 600201 and 720205. A constant that changes has to be changed in those strings
// too.
constexpr int kMossling = 520302;
constexpr int kWell = 600201;  // gives what a sprout gives, and now and then an egg
constexpr int kThirstyTree = 800401;
constexpr int kDewFlask = 800201;
constexpr int kDiamondChest = 720205;  // 160 diamonds, once
constexpr int kAdBox = 600106;

// Gives one field in protobuf text format, where the doubled braces are fmt's escape for single
// ones. At("saleObject", 20, 20, 720205) becomes "saleObject { coordinate { x: 20 y: 20 } id:
// 720205 }". The space at the end lets callers join fragments with a plain +, and calling it twice
// with one field name adds two entries to a repeated field.
std::string At(const char* field, int x, int y, int id) {
  return fmt::format("{} {{ coordinate {{ x: {} y: {} }} id: {} }} ", field, x, y, id);
}
// Describes an object that the client says has appeared. The place is itself an id with a
// coordinate, hence the coordinate inside a coordinate. The onlyId is worked out from the cell, so
// (15, 9) gives 1000 + 750 + 9 = 1759, and two cells never share one while y stays from 0 to 49.
// Further fields of the object, such as a stock, go in through state.
std::string New(const char* field, int x, int y, int id, const std::string& state = "") {
  return fmt::format("{} {{ {} object {{ id: {} onlyId: {} {} }} }} ", field, At("coordinate", x, y, id), id,
                     1000 + x * 50 + y, state);
}
// Names a creature by its onlyId. The claims use 1 for one that the camp already has, and 9 for
// one that a merge pretends to have made.
std::string Mossling(const char* field, int onlyId) {
  return fmt::format("{} {{ monsterId: {} attribute {{ onlyId: {} ap: 5 }} }} ", field, kMossling, onlyId);
}
// Writes one entry for each cell, in the order given and without dropping repeats. The claim that
// merges one object thrice depends on this, as it passes (8, 8) three times.
std::string Removed(int id, const std::vector<std::pair<int, int>>& cells) {
  std::string text;
  for (const auto [x, y] : cells) text += At("removeCoordinate", x, y, id);
  return text;
}
// Three of the four sprouts in the row, the start of most merge claims. The fourth, at (11, 8),
// stays out, so that a claim can add it to make a merge of four.
const std::string kThreeSprouts = Removed(kSprout, {{8, 8}, {9, 8}, {10, 8}});

struct Claim {
  const char* what;
  int command;
  // Held through the base type, because each row of a table may carry a different kind of event.
  std::shared_ptr<const Schema::Record> message;
  network::Status code;
};

// Parses the text into the given event type. A misspelt field name makes the parse fail, which
// marks the test as failed and prints the text. The check is an EXPECT because gtest's ASSERT
// cannot be used in a function that returns a value, so the record is still handed back, perhaps
// half filled.
template <class Event>
std::shared_ptr<const Schema::Record> Read(const std::string& text) {
  auto record = std::make_shared<Event>();
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, record.get())) << text;
  return record;
}

// gtest builds this fixture anew for each test, so no test sees the camp that another has changed.
// Within one test all claims meet the same server and the same account.
class CampClaimsTest : public testing::Test {
 protected:
  /// Sprouts in a row, with a tulip below them; a sprout on dead land apart; a well, a diamond chest, a tulip patch,
  /// grass, a cottage, a mushroom, a thirsty tree and its food, and three mosslings.
  static Account Camp() {
    // The cells here are repeated as plain numbers in the claims, so moving an object means
    // changing both. Of the three flasks, two are fed to the tree before the refused claims and
    // the one at (9, 11) is left for the claim itself. Diamonds and money start at 0, so that a
    // later balance shows exactly what was paid.
    return Account::PastTutorial()
        .WithClearedCamp()
        .With(kSprout, {{8, 8}, {9, 8}, {10, 8}, {11, 8}})
        .With(kTulip, {{8, 9}})
        .With(kSprout, {{12, 12}})
        .WithDeadLand(1, {{12, 12}})
        .With(kWell, {{14, 8}})
        .With(kDiamondChest, {{15, 8}})
        .With(kTulipPatch, {{16, 8}})
        .With(kGrass, {{17, 8}})
        .With(kCottage, {{8, 14}})
        .With(kMushroom, {{18, 8}})
        .With(kThirstyTree, {{8, 11}})
        .With(kDewFlask, {{9, 11}, {10, 11}, {11, 11}})
        .WithMonsters(kMossling, 3)
        .With(data::VariableDiamond, 0)
        .With(data::VariableMoney, 0);
  }

  /// Whether all that a claim could change is as it was.
  bool HoldsAsBefore(const SavedGame& before) const {
    // Read once, so that all the comparisons below look at the same save.
    const SavedGame now = me.Saved();
    using google::protobuf::util::MessageDifferencer;
    // Only these five parts are compared, and a change elsewhere in the save goes unnoticed. A
    // claim that can touch another part needs that part added here. The result is a bare yes or
    // no, so a failure does not tell which part differed.
    return MessageDifferencer::Equals(now.game().camp().griddata(), before.game().camp().griddata()) &&
           MessageDifferencer::Equals(now.game().camp().floating(), before.game().camp().floating()) &&
           MessageDifferencer::Equals(now.game().monster(), before.game().monster()) &&
           MessageDifferencer::Equals(now.game().currencymaterial(), before.game().currencymaterial()) &&
           MessageDifferencer::Equals(now.base(), before.base());
  }
  int Try(const Claim& claim) const { return me.Try(claim.command, *claim.message); }
  // The object in a cell, returned by value so that it outlives the save it was read from.
  data::MapObjectData Object(int x, int y) const {
    // The grid is keyed by x * 1000 + y, so (15, 8) is 15008. A protobuf map's at() ends the
    // program when the key is missing, so ask only for cells that the grid holds. A cell whose
    // object is gone must still be there, with id 0.
    return me.Saved().game().camp().griddata().grid().at(x * 1000 + y).entity();
  }

  // Must stay declared above the user: members are initialised in order of declaration, and the
  // user is made by calling this server.
  TestServer server;
  TestUser me = server.AddUser(Camp());
};

// Each claim has to leave the camp untouched, so the next one meets the same state and the rows
// can stand in any order.
TEST_F(CampClaimsTest, WhatTheRowsDoNotGiveIsRefusedAndChangesNothing) {
  const auto merge = [](const std::string& text) { return Read<network::MergeObjectEvent>(text); };
  const auto tap = [](const std::string& text) { return Read<network::TapObjectEvent>(text); };
  const std::string well = At("coordinate", 14, 8, kWell);
  const std::string chest = At("coordinate", 15, 8, kDiamondChest);
  // Many rows differ from an accepted claim by a single detail: 161 diamonds where the chest pays
  // 160, or 3 experience where the merge pays 2. The expected code is part of the check, as it
  // tells a claim refused for its output from one refused for its source. Some amounts are near
  // the limits of integers: 2147483647 is the most that a signed 32-bit number holds, and
  // 4000000000 is beyond it.
  const Claim claims[] = {
      {"a command that the client never sends", cmd::ObjectActionAddMaterial,
       Read<network::ObjectActionAddMaterialEvent>(
           "addMaterial { variable: VariableDiamond count: 2147483647 } "
           "addMaterial { variable: VariableMoney count: 2147483647 } addMaterial { variable: VariableExp count: 1 }"),
       network::StatusRequestError},
      {"a ball that nothing made", cmd::AddFloating,
       Read<network::AddFloatingEvent>("addFloating { floatingOnlyId: 9 list { key: 3 value: 1000000 } }"),
       network::StatusRequestError},
      {"objects put anywhere", cmd::ReplaceObject,
       Read<network::ReplaceObjectEvent>(New("objectList", 8, 8, kDiamondChest)), network::StatusRequestError},

      {"a merge of nothing", cmd::MergeObject, merge("addExp: 4000000000"), network::StatusSourceObjError},
      {"a merge of two", cmd::MergeObject, merge(Removed(kSprout, {{8, 8}, {9, 8}}) + "addExp: 2"),
       network::StatusSourceObjError},
      {"a merge of objects that are not there", cmd::MergeObject,
       merge(Removed(kSprout, {{8, 20}, {9, 20}, {10, 20}}) + "addExp: 2"), network::StatusSourceObjError},
      {"a merge of one object thrice", cmd::MergeObject,
       merge(Removed(kSprout, {{8, 8}, {8, 8}, {8, 8}}) + "addExp: 2"), network::StatusSourceObjError},
      {"a merge of two kinds", cmd::MergeObject,
       merge(Removed(kSprout, {{8, 8}, {9, 8}}) + Removed(kTulip, {{8, 9}}) + "addExp: 2"),
       network::StatusSourceObjError},
      {"a merge of four that leaves none over", cmd::MergeObject,
       merge(Removed(kSprout, {{8, 8}, {9, 8}, {10, 8}, {11, 8}}) + "addExp: 2"), network::StatusSourceObjError},
      {"a merge that pays more experience", cmd::MergeObject, merge(kThreeSprouts + "addExp: 3"),
       network::StatusExpError},
      {"a merge that makes a diamond chest", cmd::MergeObject,
       merge(kThreeSprouts + New("addObject", 8, 8, kDiamondChest) + "addExp: 2"), network::StatusOutputDataError},
      {"a merge that makes two of one roll", cmd::MergeObject,
       merge(kThreeSprouts + New("addObject", 8, 8, kFern) + New("addObject", 9, 8, kFern) + "addExp: 2"),
       network::StatusOutputDataError},
      {"a merge that hides its second output in a ball", cmd::MergeObject,
       merge(kThreeSprouts + New("addObject", 8, 8, kFern) +
             "addExp: 2 addFloating { floatingOnlyId: 4 list { key: 100102 value: 1 } }"),
       network::StatusOutputDataError},
      {"a merge that makes a creature of another row", cmd::MergeObject,
       merge(kThreeSprouts + Mossling("addMonster", 9) + "addExp: 2"), network::StatusOutputDataError},
      {"a merge whose output holds diamonds", cmd::MergeObject,
       merge(kThreeSprouts + New("addObject", 8, 8, kFern, "stock { key: 3 value: 1000 }") + "addExp: 2"),
       network::StatusObjectStockError},
      {"a merge that heals land it does not stand on", cmd::MergeObject,
       merge(kThreeSprouts + "terrainList { x: 12 y: 12 } addExp: 2"), network::StatusGridStateError},

      {"an object that nothing gave", cmd::AddObject,
       Read<network::AddObjectEvent>("type: AddObjectTypeVideoAdBox " + New("objectList", 20, 20, kDiamondChest)),
       network::StatusAddObjectError},
      {"two video boxes", cmd::AddObject,
       Read<network::AddObjectEvent>("type: AddObjectTypeVideoAdBox " + New("objectList", 20, 20, kAdBox) +
                                     New("objectList", 21, 20, kAdBox)),
       network::StatusAddObjectError},
      {"a sale of what was never given", cmd::SaleObject,
       Read<network::SaleObjectEvent>(At("saleObject", 20, 20, kDiamondChest) +
                                      "price { variable: VariableMoney count: 320 }"),
       network::StatusSourceObjError},

      {"a tap that gives a diamond chest", cmd::TapObject, tap(well + New("addObject", 15, 9, kDiamondChest)),
       network::StatusOutputDataError},
      {"a tap that gives two of one roll", cmd::TapObject,
       tap(well + New("addObject", 15, 9, kSprout) + New("addObject", 15, 10, kSprout)),
       network::StatusOutputDataError},
      {"a tap that pays diamonds", cmd::TapObject, tap(well + "material { variable: VariableDiamond count: 1000 }"),
       network::StatusOutputDataError},
      {"a chest that pays more", cmd::TapObject,
       tap(chest + "removeObj: true material { variable: VariableDiamond count: 161 }"),
       network::StatusOutputDataError},
      {"a chest that pays gold", cmd::TapObject,
       tap(chest + "removeObj: true material { variable: VariableMoney count: 160 }"), network::StatusOutputDataError},
      {"a tap on what has no taps", cmd::TapObject, tap(At("coordinate", 8, 9, kTulip)), network::StatusSourceObjError},
      {"a spawn that gives a diamond chest", cmd::SpawnObject,
       Read<network::SpawnObjectEvent>(At("coordinate", 16, 8, kTulipPatch) + New("addObject", 16, 9, kDiamondChest)),
       network::StatusOutputDataError},
      {"a spawn that gives two", cmd::SpawnObject,
       Read<network::SpawnObjectEvent>(At("coordinate", 16, 8, kTulipPatch) + New("addObject", 16, 9, kTulip) +
                                       "list { id: 100201 count: 1 }"),
       network::StatusOutputDataError},
      {"a stock of diamonds that nothing digested", cmd::AddObjectStockData,
       Read<network::AddObjectStockDataEvent>(At("object", 14, 8, kWell) + "list { id: 3 count: 100000 }"),
       network::StatusOutputDataError},
      {"a harvest of a diamond chest", cmd::MonsterCollect,
       Read<network::MonsterCollectEvent>(At("coordinate", 17, 8, kGrass) + Mossling("collectMonster", 1) +
                                          "objectId: 720205"),
       network::StatusOutputDataError},
      {"a harvest laid down that nobody carried", cmd::MonsterCollectLayDown,
       Read<network::MonsterCollectLayDownEvent>(Mossling("collectMonster", 1) + New("addObject", 17, 9, kSprout)),
       network::StatusOutputDataError},
      {"a cottage filled beyond its row", cmd::FixedTimeOutputRechargeEvent,
       Read<network::FixedTimeOutputRechargeEvent>(At("coordinate", 8, 14, kCottage) + "count: 99"),
       network::StatusOutputDataError},
      {"a cottage that gives a diamond chest", cmd::ReceivedFixedTimeOutputEvent,
       Read<network::ReceivedFixedTimeOutputEvent>(At("coordinate", 8, 14, kCottage) + Mossling("collectMonster", 1) +
                                                   "objectId: 720205"),
       network::StatusOutputDataError},
      {"a tree that turns into a diamond chest", cmd::FeedObject,
       Read<network::FeedObjectEvent>(At("food", 9, 11, kDewFlask) + New("target", 8, 11, kThirstyTree) +
                                      "finished: true " + New("addObject", 8, 11, kDiamondChest)),
       network::StatusOutputDataError},
      {"a mushroom that withers into a diamond chest", cmd::DieOutObject,
       Read<network::DieOutObjectEvent>(At("object", 18, 8, kMushroom) + New("addObject", 18, 8, kDiamondChest)),
       network::StatusOutputDataError},
      {"a weather that brings a diamond chest", cmd::WeatherAddObject,
       Read<network::WeatherAddObjectEvent>(New("addObject", 20, 20, kDiamondChest)), network::StatusOutputDataError},
      {"a creature merge that pays more experience", cmd::SynthesisMonster,
       Read<network::SynthesisMonsterEvent>(
           "merge { monsterId: 520302 srcList: [1, 2, 3] destList: [10] } extra { addExp: 4000000000 }"),
       network::StatusExpError},
      {"a creature merge that makes two", cmd::SynthesisMonster,
       Read<network::SynthesisMonsterEvent>(
           "merge { monsterId: 520302 srcList: [1, 2, 3] destList: [10, 11] } extra { addExp: 3 }"),
       network::StatusMonsterError},
      {"a creature merge that drops a diamond chest", cmd::SynthesisMonster,
       Read<network::SynthesisMonsterEvent>("merge { monsterId: 520302 srcList: [1, 2, 3] destList: [10] } "
                                            "extra { addExp: 3 extra { " +
                                            New("addObject", 20, 20, kDiamondChest) + "} }"),
       network::StatusOutputDataError},
  };
  // Two meals of the tree's three.
  for (const int x : {10, 11}) {
    // With these two meals eaten, the claim that says "finished: true" brings the third, and only
    // the chest in it is wrong.
    me.Ask(cmd::FeedObject,
           *Read<network::FeedObjectEvent>(At("food", x, 11, kDewFlask) + New("target", 8, 11, kThirstyTree)));
  }
  // Taken after the meals, which are not part of what is compared, and never renewed. If one claim
  // slips through and changes something, the rows after it fail this comparison as well, so look
  // at the first failure.
  const SavedGame before = me.Saved();
  for (const Claim& claim : claims) {
    // EXPECT lets the loop go on after a failure, so one run reports on the whole table.
    EXPECT_EQ(Try(claim), claim.code) << claim.what;
    EXPECT_TRUE(HoldsAsBefore(before)) << claim.what;
  }
}

// The counterpart of the refusals: without it, a server that refused everything would pass the
// test above.
TEST_F(CampClaimsTest, TheirHonestNeighboursGoThrough) {
  // The order counts here. The pouch can be laid down only after mossling 1 has harvested it, and
  // the creature merge comes last because it uses up mosslings 1, 2 and 3.
  const Claim claims[] = {
      {"a merge", cmd::MergeObject,
       Read<network::MergeObjectEvent>(kThreeSprouts + New("addObject", 8, 8, kFern) + "addExp: 2"),
       network::StatusSuccess},
      {"the video box", cmd::AddObject,
       Read<network::AddObjectEvent>("type: AddObjectTypeVideoAdBox " + New("objectList", 20, 20, kAdBox)),
       network::StatusSuccess},
      {"the chest's diamonds", cmd::TapObject,
       Read<network::TapObjectEvent>(At("coordinate", 15, 8, kDiamondChest) +
                                     "material { variable: VariableDiamond count: 160 }"),
       network::StatusSuccess},
      {"the well's sprout", cmd::TapObject,
       Read<network::TapObjectEvent>(At("coordinate", 14, 8, kWell) + New("addObject", 14, 9, kSprout)),
       network::StatusSuccess},
      {"a tulip", cmd::SpawnObject,
       Read<network::SpawnObjectEvent>(At("coordinate", 16, 8, kTulipPatch) + New("addObject", 21, 8, kTulip)),
       network::StatusSuccess},
      {"a gold pouch harvested", cmd::MonsterCollect,
       Read<network::MonsterCollectEvent>(At("coordinate", 17, 8, kGrass) + Mossling("collectMonster", 1) +
                                          "objectId: 720101 removeCollectCount: true"),
       network::StatusSuccess},
      {"and laid down", cmd::MonsterCollectLayDown,
       Read<network::MonsterCollectLayDownEvent>(Mossling("collectMonster", 1) + New("addObject", 17, 9, 720101)),
       network::StatusSuccess},
      {"a mushroom's sprout", cmd::DieOutObject,
       Read<network::DieOutObjectEvent>(At("object", 18, 8, kMushroom) + New("addObject", 18, 8, kSprout)),
       network::StatusSuccess},
      {"a creature merge", cmd::SynthesisMonster,
       Read<network::SynthesisMonsterEvent>(
           "merge { monsterId: 520302 srcList: [1, 2, 3] destList: [10] } extra { addExp: 3 }"),
       network::StatusSuccess},
  };
  for (const Claim& claim : claims) EXPECT_EQ(Try(claim), claim.code) << claim.what;
  const SavedGame saved = me.Saved();
  // The balance began at 0 and the chest's is the only claim in the table that names diamonds, so
  // its 160 must be the whole of it.
  EXPECT_EQ(saved.game().currencymaterial().diamond(), 160);
  // The accepted tap leaves out the removeObj that the refused chest claims carry, so the server
  // has to clear the cell by itself.
  EXPECT_EQ(Object(15, 8).id(), 0) << "its row uses it up, though the client had not removed it";

  // The chest had one tap, and none comes back.
  EXPECT_EQ(me.Try(cmd::TapObject, *Read<network::TapObjectEvent>(At("coordinate", 15, 8, kDiamondChest) +
                                                                  "material { variable: VariableDiamond count: 160 }")),
            network::StatusSourceObjError);
  // The first box stands at (20, 20) and this one asks for (21, 20), so an occupied cell cannot be
  // the reason for the refusal.
  EXPECT_EQ(me.Try(cmd::AddObject, *Read<network::AddObjectEvent>("type: AddObjectTypeVideoAdBox " +
                                                                  New("objectList", 21, 20, kAdBox))),
            network::StatusAddObjectError)
      << "a second box while the first stands";
}

// The two reports belong together: the first tries to plant 100000 diamonds in the well's stock,
// and the second tries to take them out.
TEST_F(CampClaimsTest, ACountOrAStockThatTheClientNamesStaysWithinTheRows) {
  me.Ask(
      cmd::UpdateObjectPartData,
      *Read<network::UpdateObjectPartDataEvent>(
          "type: UpdateObjectPartTypeTap object { " + At("coordinate", 14, 8, kWell) +
          "object { id: 600201 leftTapCount: 1000 status: MapObjectStatusNormal stock { key: 3 value: 100000 } } }"));
  // The report named 1000 taps, and the save holds 12.
  EXPECT_EQ(Object(14, 8).lefttapcount(), 12);
  EXPECT_TRUE(Object(14, 8).stock().empty());
  me.Ask(cmd::RemoveObjectStockData,
         *Read<network::RemoveObjectStockDataEvent>(At("coordinate", 14, 8, kWell) +
                                                    "material { variable: VariableDiamond count: 100000 }"));
  // Still the 0 that the camp started with, so nothing was paid from a stock that only the client
  // had named.
  EXPECT_EQ(me.Saved().game().currencymaterial().diamond(), 0);
}

}  // namespace
