// The base camp: its seed, and the reports with which a client keeps the stored camp like its own.

#include <fmt/format.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include "schema/records.h"
#include "support/server/test_server.h"

namespace {

using namespace std::chrono_literals;

constexpr int kSprout = 100101;
constexpr int kFern = 100102;
constexpr int kTulip = 100201;
constexpr int kLog = 200201;
constexpr int kCottage = 200204;
constexpr int kGrass = 100103;       // creatures harvest gold pouches from it
constexpr int kTulipPatch = 100205;  // spawns tulips
constexpr int kMushroom = 100501;    // withers into a sprout, or a fern in the rain
constexpr int kBramble = 600503;     // breaks into sprouts and tulips
constexpr int kGoldPouch = 720101;
constexpr int kEgg = 520301;
constexpr int kMossling = 520302;
constexpr int kRainShrine = 600108;
constexpr int kRainCharm = 600109;
constexpr int kRainDevice = 800101;  // armed by a merge
constexpr int kWell = 600201;
constexpr int kFirstDen = 600401;
constexpr int kHealingLight = 601001;
constexpr int kLockedChest = 701101;
constexpr int kBlindBox = 730001;

// Pieces of messages in the text format.
std::string At(const char* field, int x, int y, int id) {
  // Doubled braces are fmt's escape for a literal brace. At("before", 8, 8, kSprout) gives "before
  // { coordinate { x: 8 y: 8 } id: 100101 } ". The trailing space lets pieces be joined with a
  // plain +, in any number, and still parse as separate fields.
  return fmt::format("{} {{ coordinate {{ x: {} y: {} }} id: {} }} ", field, x, y, id);
}
// The cell is nested twice: the inner At is itself named "coordinate" and carries the id a second
// time. The onlyId comes from the column alone, so New("addObject", 8, 8, kFern) gets 108, and so
// does an object at (8, 10). Extra object fields, such as a count or a status, go into state as
// text.
std::string New(const char* field, int x, int y, int id, const char* state = "") {
  return fmt::format("{} {{ {} object {{ id: {} onlyId: {} {} }} }} ", field, At("coordinate", x, y, id), id, 100 + x,
                     state);
}
// One entry of a move message. Both ends carry the same id, so the entry says which object is
// expected at the start as well as where it goes; several entries joined together travel as one
// message.
std::string Moved(int id, int fromX, int fromY, int toX, int toY) {
  return "moveList { " + At("before", fromX, fromY, id) + At("after", toX, toY, id) + "} ";
}
std::string Mossling(const char* field, int onlyId, int ap) {
  return fmt::format("{} {{ monsterId: {} attribute {{ onlyId: {} ap: {} }} }} ", field, kMossling, onlyId, ap);
}

// Record appears only in the return type, so a caller must name it. A text that does not parse
// marks the test as failed and prints the text, but the test goes on with whatever was read.
// ASSERT_TRUE could not stand here, because it returns from the function without a value.
template <class Record>
Record Read(const std::string& text) {
  Record record;
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &record)) << text;
  return record;
}

// googletest builds a new fixture for each test, so no stored camp passes from one test to the
// next. The tests share one pattern: Start an account, send reports as text, then read the saved
// game back through the getters below.
class CampTest : public testing::Test {
 protected:
  static Account Empty() { return Account::PastTutorial().WithClearedCamp(); }
  // May be called more than once in a test. Each call replaces the user with one for the new
  // account, while the server stays the same, so checks after a second Start no longer see the
  // first account.
  void Start(const Account& account) { me = server.AddUser(account); }

  // For reports the server should accept. Event is the message that the text is parsed as, and
  // Reply is what comes back, NullData where a command has nothing to tell. Where a refusal is
  // expected, the tests call me.Try instead and compare the status it returns.
  template <class Event, class Reply = data::NullData>
  Reply Send(int command, const std::string& text) {
    return me.Ask<Reply>(command, Read<Event>(text));
  }
  // Reads the saved game anew on each call and returns it by value. A figure to compare with
  // later, like the taps or the experience below, must therefore be taken before the command is
  // sent.
  data::GameData Game() const { return me.Saved().game(); }
  data::CurrencyMaterialData Purse() const { return Game().currencymaterial(); }
  // The grid is a map with the key x * 1000 + y, so cell (8, 9) is 8009. The key is unique only
  // while y stays below 1000. A protobuf map's at() aborts on a missing key, so ask only for cells
  // that the camp has.
  data::GridInfo Cell(int x, int y) const { return Game().camp().griddata().grid().at(x * 1000 + y); }
  // An empty cell still answers, with an object whose id is 0. That is how the tests check that
  // something is gone.
  data::MapObjectData Object(int x, int y) const { return Cell(x, y).entity(); }

  TestServer server;
  // Declared after the server because it is constructed from it. This first user only fills the
  // member until Start assigns the real one.
  TestUser me{server, 0};
};

TEST_F(CampTest, ANewAccountHasBothMapsAndItsDenGrowsWithItsLevel) {
  Start(Account::New());
  const SavedGame saved = me.Login();
  EXPECT_EQ(saved.game().camp().griddata().grid().size(), 41u * 41u);
  EXPECT_GT(saved.game().camp().weather().afteronlinetime(), 0u);
  EXPECT_NE(saved.game().camp().weather().nexttype(), data::WeatherTypeSunny);
  EXPECT_TRUE(saved.game().sign().signdata().at(kSprout));
  EXPECT_TRUE(saved.defensive().buildingmapping().contains(400101));
  EXPECT_TRUE(saved.defensive().gridmap().contains(23025));
  EXPECT_FALSE(saved.defensive().gridmap().contains(18010)) << "a cell of a locked step";

  Start(Empty().With(kFirstDen, {{8, 8}}).AtLevel(20));
  Send<network::MoveObjectEvent>(cmd::MoveObject, Moved(kFirstDen, 8, 8, 9, 8));  // as a client that lags names it
  // The message named the first den, yet the cell it moved to holds a higher id. The stored den
  // was moved as it is, and not rebuilt from the id that the client sent.
  EXPECT_GT(Object(9, 8).id(), kFirstDen);
}

TEST_F(CampTest, AMessageIsOneStepAndAWrongOneChangesNothing) {
  Start(Empty().With(kSprout, {{8, 8}}).With(kTulip, {{9, 8}}));
  // A swap: each object moves to the cell that the other still holds. Taken one entry at a time,
  // the first move would find its target occupied, so the message must be judged by the state
  // after all its entries.
  Send<network::MoveObjectEvent>(cmd::MoveObject, Moved(kSprout, 8, 8, 9, 8) + Moved(kTulip, 9, 8, 8, 8));
  // Three ways to be wrong after the swap. The first message begins with a valid move, but its
  // second entry names a fern where a sprout stands, so the valid half must not be kept either.
  // The second moves onto an occupied cell. The third has a y out of range whose key, 7 * 1000 +
  // 1009 = 8009, is that of the free cell (8, 9).
  for (const std::string& wrong : {Moved(kTulip, 8, 8, 9, 9) + Moved(kFern, 9, 8, 10, 9), Moved(kTulip, 8, 8, 9, 8),
                                   Moved(kTulip, 8, 8, 7, 1009)}) {
    EXPECT_NE(me.Try(cmd::MoveObject, Read<network::MoveObjectEvent>(wrong)), 0) << wrong;
  }
  EXPECT_EQ(Object(8, 8).id(), kTulip);
  EXPECT_EQ(Object(9, 8).id(), kSprout);
}

TEST_F(CampTest, AMergeHealsMovesAddsAndDiscovers) {
  Start(Empty().With(kSprout, {{8, 8}, {9, 8}, {10, 8}, {11, 8}}).WithDeadLand(2, {{11, 8}}));
  // The parts depend on each other. Removing three sprouts frees (9, 8) for the fourth, and its
  // move from (8, 8) frees that cell for the fern. The terrain entry heals the dead cell (11, 8),
  // from which the last sprout was taken.
  Send<network::MergeObjectEvent>(cmd::MergeObject,
                                  At("removeCoordinate", 9, 8, kSprout) + At("removeCoordinate", 10, 8, kSprout) +
                                      At("removeCoordinate", 11, 8, kSprout) + Moved(kSprout, 8, 8, 9, 8) +
                                      New("addObject", 8, 8, kFern) + "terrainList { x: 11 y: 8 } addExp: 2");
  EXPECT_EQ(Object(8, 8).id(), kFern);
  EXPECT_EQ(Object(9, 8).id(), kSprout);
  EXPECT_EQ(Object(11, 8).id(), 0);
  EXPECT_EQ(Cell(11, 8).state(), data::GridStateUnlockAndCured);
  EXPECT_EQ(Cell(11, 8).deadlevel(), 0);
  EXPECT_GE(Purse().exp(), 2);

  // Eggs make a creature, and an output that finds no room waits in a ball.
  Start(Empty().With(kEgg, {{8, 8}, {9, 8}, {10, 8}}).With(kSprout, {{8, 9}, {9, 9}, {10, 9}}));
  const auto three = [](int id, int y) {
    return At("removeCoordinate", 8, y, id) + At("removeCoordinate", 9, y, id) + At("removeCoordinate", 10, y, id);
  };
  Send<network::MergeObjectEvent>(cmd::MergeObject, three(kEgg, 8) + Mossling("addMonster", 1, 7) + "addExp: 2");
  EXPECT_EQ(Game().monster().list().at(kMossling).list().at(1).ap(), 7);
  // Two checks in one: at() needs the entry to exist, which shows that the creature was found, and
  // its value false says that it is still to be revealed.
  EXPECT_FALSE(Game().sign().signdata().at(kMossling)) << "found, and not yet revealed";
  // No addObject this time: the fern made from three sprouts is listed in a ball with the client's
  // own id, 4. Such balls are kept under fromclient, apart from the fromserver balls that hold
  // granted loot.
  Send<network::MergeObjectEvent>(
      cmd::MergeObject,
      three(kSprout, 9) + "addExp: 2 addFloating { floatingOnlyId: 4 rarity: 1 list { key: 100102 value: 1 } }");
  EXPECT_TRUE(Game().camp().floating().fromclient().contains(4));
}

TEST_F(CampTest, HealingAddsUpAndAnAreaOpensAtItsLevel) {
  // The discoveries are wiped so that the log counts as unknown. Only then can the test show that
  // an object on dead land is not discovered until its land is healed.
  Start(Empty().With(kLog, {{12, 9}}).WithDeadLand(1, {{12, 9}}).Edited([](SavedGame& saved) {
    saved.mutable_game()->clear_sign();
  }));
  const std::string cell = At("coordinate", 12, 9, kLog);
  Send<network::CureTerrainEvent>(cmd::CureTerrain, cell + "cureValue: 1 state: GridStateUnlockAndDead");
  Send<network::CureTerrainEvent>(cmd::CureTerrain, cell + "cureValue: 2 state: GridStateUnlockAndDead");
  EXPECT_EQ(Cell(12, 9).curevalue(), 3);
  EXPECT_FALSE(Game().sign().signdata().contains(kLog));
  // The first two cures leave 1 + 2 = 3 on the cell, which stays dead; this one adds the last
  // point and reports it cured. The message is kept in a variable because it is sent again below,
  // where the healed cell must refuse it.
  const auto last = Read<network::CureTerrainEvent>(cell + "cureValue: 1 state: GridStateUnlockAndCured");
  me.Ask(cmd::CureTerrain, last);
  EXPECT_TRUE(Game().sign().signdata().contains(kLog));
  EXPECT_GT(Purse().exp(), 0);
  EXPECT_EQ(me.Try(cmd::CureTerrain, last), network::StatusCureTerrainError);

  // The same area is refused here for the level and opened below by an account of level 3. In
  // between, id 403 is refused with another status, so a wrong id is told apart from a level that
  // is too low.
  EXPECT_EQ(me.Try(cmd::UnlockTerrain, Read<network::UnlockTerrainEvent>("id: 1")), network::StatusLevelError);
  Start(Account::PastTutorial().AtLevel(3));
  EXPECT_EQ(me.Try(cmd::UnlockTerrain, Read<network::UnlockTerrainEvent>("id: 403")), network::StatusIdError);
  Send<network::UnlockTerrainEvent>(cmd::UnlockTerrain, "id: 1");
  EXPECT_EQ(Cell(19, 9).lockid(), 0);
  EXPECT_NE(Cell(19, 9).state(), data::GridStateLocked);
}

TEST_F(CampTest, AStockPaysEveryCurrencyOnceAndKeepsWhatFoundNoRoom) {
  constexpr int kDevourer = 601801;  // turns a big flower into experience and a bush or two
  constexpr int kBigFlower = 100403;
  constexpr int kBush = 100303;
  Start(Empty().With(kWell, {{8, 8}}).With(kDevourer, {{10, 10}}).With(kBigFlower, {{12, 12}}));
  const int taps = Object(8, 8).lefttapcount();
  // The sprout goes into the well's stock and not onto the grid, and the tap costs one of the
  // well's remaining taps.
  Send<network::TapObjectEvent>(cmd::TapObject, At("coordinate", 8, 8, kWell) + "list { id: 100101 count: 1 }");
  EXPECT_EQ(Object(8, 8).lefttapcount(), taps - 1);
  EXPECT_EQ(Object(8, 8).stock().at(kSprout), 1);

  const int experience = Purse().exp();
  Send<network::DeleteObjectEvent>(cmd::DeleteObject, At("objectList", 12, 12, kBigFlower));  // swallowed
  // The stock mixes a currency with objects: entry 4 holds 12 experience, and the other holds two
  // bushes. The release below pays the 12 in full but finds a cell for one bush only, so the stock
  // must end with a single entry, the bush, at 2 - 1 = 1.
  Send<network::AddObjectStockDataEvent>(
      cmd::AddObjectStockData,
      At("object", 10, 10, kDevourer) + "list { id: 4 count: 12 } list { id: " + std::to_string(kBush) + " count: 2 }");
  const std::string release = At("coordinate", 10, 10, kDevourer) + New("addObject", 11, 10, kBush) +
                              "material { variable: VariableExp count: 12 }";
  Send<network::RemoveObjectStockDataEvent>(cmd::RemoveObjectStockData, release);
  EXPECT_GE(Purse().exp(), experience + 12);
  EXPECT_EQ(Object(11, 10).id(), kBush);
  EXPECT_EQ(Object(10, 10).stock().size(), 1u);
  EXPECT_EQ(Object(10, 10).stock().at(kBush), 1);
}

TEST_F(CampTest, ALootBallEmptiesInSteps) {
  Start(Empty().Granted({{kFern, 2}, {kHealingLight, 1}}));
  const std::string ball = "onlyId: 1 isServer: true ";
  Send<network::UpdateFloatingEvent>(cmd::UpdateFloating, ball + New("addObject", 8, 8, kFern));
  // size() counts the kinds in the ball, not the pieces. One of the two ferns has been laid out,
  // and the entry must outlast it, since the second fern is taken from the same ball below.
  EXPECT_EQ(Game().camp().floating().fromserver().at(1).list().size(), 1u);
  // The ball holds no tulip, so none can be taken from it. The refusal must leave the ball as it
  // was, or the last step could not take the second fern.
  EXPECT_EQ(me.Try(cmd::UpdateFloating, Read<network::UpdateFloatingEvent>(ball + New("addObject", 9, 8, kTulip))),
            network::StatusObjectStockError);
  Send<network::UpdateFloatingEvent>(cmd::UpdateFloating, ball + "delete: true " + New("addObject", 9, 8, kFern));
  EXPECT_TRUE(Game().camp().floating().fromserver().empty());
  EXPECT_EQ(Object(9, 8).id(), kFern);
}

TEST_F(CampTest, ACreatureCarriesItsHarvestUntilItLaysItDown) {
  Start(Empty().With(kGrass, {{8, 8}}).With(kCottage, {{9, 8}}).WithMonsters(kMossling, 2));
  // The harvest empties the cell because of destroy, but the pouch does not appear on the grid. It
  // is noted under the creature's key, onlyId * 1000000 + monster id, here 2000000 + 520302 =
  // 2520302, until the creature lays it down on the cell that was freed.
  Send<network::MonsterCollectEvent>(cmd::MonsterCollect,
                                     At("coordinate", 8, 8, kGrass) + Mossling("collectMonster", 2, 3) +
                                         "objectId: 720101 removeCollectCount: true destroy: true");
  EXPECT_EQ(Object(8, 8).id(), 0);
  EXPECT_EQ(Game().monster().collect().at(2'000'000 + kMossling), kGoldPouch);
  Send<network::MonsterCollectLayDownEvent>(cmd::MonsterCollectLayDown,
                                            Mossling("collectMonster", 2, 3) + New("addObject", 8, 8, kGoldPouch));
  EXPECT_TRUE(Game().monster().collect().empty());
  EXPECT_EQ(Game().monster().list().at(kMossling).list().at(2).ap(), 3);

  const std::string cottage = At("coordinate", 9, 8, kCottage);
  // The recharge sets two outputs and each receipt takes one, so 1 is left after the first. The
  // second receipt also brings the end of the next recharge, which is stored as its timestamp.
  Send<network::FixedTimeOutputRechargeEvent>(cmd::FixedTimeOutputRechargeEvent, cottage + "count: 2");
  Send<network::ReceivedFixedTimeOutputEvent>(cmd::ReceivedFixedTimeOutputEvent, cottage);
  EXPECT_EQ(Object(9, 8).fixedoutput().leftcount(), 1);
  Send<network::ReceivedFixedTimeOutputEvent>(cmd::ReceivedFixedTimeOutputEvent, cottage + "rechargeTime { end: 77 }");
  EXPECT_EQ(Object(9, 8).fixedoutput().rechargetime().timestamp(), 77);
}

TEST_F(CampTest, AHarvestLowersItsCountAndARefillStaysWithinItsRow) {
  constexpr int kPine = 200103;  // three logs, which grow again in 1800 s
  Start(Empty().With(kPine, {{8, 8}}).WithMonsters(kMossling, 1));
  // Unlike the harvest of the grass above, this one sends no destroy, so the pine stays in its
  // cell and only its count falls, from 3 to 2 and then to 1.
  const auto harvest = [&] {
    Send<network::MonsterCollectEvent>(cmd::MonsterCollect,
                                       At("coordinate", 8, 8, kPine) + Mossling("collectMonster", 1, 3) +
                                           fmt::format("objectId: {} removeCollectCount: true", kLog));
  };
  harvest();
  EXPECT_EQ(Object(8, 8).leftcollectcount(), 2);
  harvest();
  EXPECT_EQ(Object(8, 8).leftcollectcount(), 1);

  // Full again a whole charge after the first harvest; a count beyond the row's is cut down to it.
  server.Advance(1800s);
  Send<network::UpdateObjectPartDataEvent>(
      cmd::UpdateObjectPartData,
      "type: UpdateObjectPartTypeCollect " + New("object", 8, 8, kPine, "leftCollectCount: 30"));
  EXPECT_EQ(Object(8, 8).leftcollectcount(), 3);
}

TEST_F(CampTest, WhatWithersOrBreaksMakesRoomForItsOutput) {
  Start(Empty().With(kMushroom, {{8, 8}}).With(kBramble, {{9, 8}}).With(kSprout, {{10, 8}}));
  // The output goes to the very cell of the object that withers, and the bramble's does the same.
  // This is accepted only if the old object is taken away before the new one is placed.
  Send<network::DieOutObjectEvent>(cmd::DieOutObject, At("object", 8, 8, kMushroom) + New("addObject", 8, 8, kFern));
  Send<network::DestroyObjectEvent>(cmd::DestroyObject, At("object", 9, 8, kBramble) + New("addObject", 9, 8, kSprout));
  Send<network::DeleteObjectEvent>(cmd::DeleteObject, At("objectList", 10, 8, kSprout));
  EXPECT_EQ(Object(8, 8).id(), kFern);
  EXPECT_EQ(Object(9, 8).id(), kSprout);
  EXPECT_EQ(Object(10, 8).id(), 0);

  // A patch spawns without end; an oak drops its six acorns and no more.
  constexpr int kOak = 200104;
  Start(Empty().With(kTulipPatch, {{9, 8}}).With(kOak, {{12, 8}}));
  Send<network::SpawnObjectEvent>(cmd::SpawnObject, At("coordinate", 9, 8, kTulipPatch));
  // A count of -1 stands for an endless supply and must not be lowered by a spawn. The oak's count
  // is finite: its first spawn leaves 5 of 6, and the loop follows it down to 0.
  EXPECT_EQ(Object(9, 8).leftspawncount(), -1);
  for (int left = 5; left >= 0; --left) {
    Send<network::SpawnObjectEvent>(cmd::SpawnObject, At("coordinate", 12, 8, kOak));
    EXPECT_EQ(Object(12, 8).leftspawncount(), left);
  }
}

TEST_F(CampTest, AMealIsKeptUntilTheEaterIsFullAndThenGivesWayToItsOutput) {
  constexpr int kThirstyTree = 800401;  // three flasks fill it
  constexpr int kDewFlask = 800201;
  constexpr int kBeaconStone = 610801;
  Start(Empty().With(kThirstyTree, {{9, 9}}).With(kDewFlask, {{8, 8}, {8, 9}, {8, 10}}).With(kSprout, {{10, 10}}));
  const auto meal = [](int x, int y, int food, const std::string& rest = "") {
    return At("food", x, y, food) + New("target", 9, 9, kThirstyTree) + rest;
  };
  Send<network::FeedObjectEvent>(cmd::FeedObject, meal(8, 8, kDewFlask));
  EXPECT_EQ(Object(8, 8).id(), 0);
  EXPECT_EQ(Object(9, 9).feedprogress(), 1);

  // Two refusals: a sprout is no food for this tree, and the second flask claims to finish the
  // meal when it would only bring the progress to 2 of 3. The client's word that the eater is full
  // is checked against the stored progress.
  for (const std::string& wrong : {meal(10, 10, kSprout), meal(8, 9, kDewFlask, "finished: true")}) {
    EXPECT_NE(me.Try(cmd::FeedObject, Read<network::FeedObjectEvent>(wrong)), 0) << wrong;
  }
  EXPECT_EQ(Object(8, 9).id(), kDewFlask) << "a refused meal leaves the food";
  EXPECT_EQ(Object(9, 9).feedprogress(), 1);

  Send<network::FeedObjectEvent>(cmd::FeedObject, meal(8, 9, kDewFlask));
  // The third flask fills the tree, so finished is now true. The beacon stone is placed at (9, 9),
  // the eater's own cell, which means that the tree is removed in the same step.
  Send<network::FeedObjectEvent>(cmd::FeedObject,
                                 meal(8, 10, kDewFlask, "finished: true " + New("addObject", 9, 9, kBeaconStone)));
  EXPECT_EQ(Object(8, 10).id(), 0);
  EXPECT_EQ(Object(9, 9).id(), kBeaconStone);
  EXPECT_NE(me.Try(cmd::FeedObject, Read<network::FeedObjectEvent>(meal(10, 10, kSprout))), 0) << "no eater is left";
}

TEST_F(CampTest, ASalePaysOnlyThePriceOfTheTable) {
  Start(Empty().With(kEgg, {{8, 8}}).With(data::VariableMoney, 0));
  // The text stops inside the price, and each use adds the count and the closing brace. One sale
  // can so be sent first with 999, which must leave the egg in place, and then with the right 20.
  const std::string sale = At("saleObject", 8, 8, kEgg) + "price { variable: VariableMoney count: ";
  EXPECT_EQ(me.Try(cmd::SaleObject, Read<network::SaleObjectEvent>(sale + "999 }")), network::StatusMoneyError);
  Send<network::SaleObjectEvent>(cmd::SaleObject, sale + "20 }");
  EXPECT_EQ(Purse().money(), 20);
  EXPECT_EQ(Object(8, 8).id(), 0);
}

TEST_F(CampTest, ABottleDriftsUntilItIsTapped) {
  Start(Empty());
  // Begins at the brace, without a field name, so the same bottle can be reported as addFlyObject
  // when it appears and as flyObject when it is tapped. Id and onlyId must agree in both, since
  // the stored bottles are looked up by 601602 and then by 2.
  const std::string bottle = "{ coordinate { x: -3 y: 4 } obj { id: 601602 onlyId: 2 } } ";
  me.Edit([](SavedGame& game) {  // the rain is due
    game.mutable_game()->mutable_camp()->mutable_weather()->set_nexttype(data::WeatherTypeRainy);
    game.mutable_game()->mutable_camp()->mutable_weather()->set_afteronlinetime(0);
  });
  Send<network::WeatherTypeChangeEvent, data::WeatherData>(cmd::WeatherTypeChange, "type: WeatherTypeRainy");
  server.Advance(25s);  // the rain's first batch falls an interval after it began
  Send<network::WeatherAddObjectEvent>(cmd::WeatherAddObject, "addFlyObject " + bottle);
  EXPECT_EQ(Game().camp().flyobjectdata().flyobject().at(601602).flycatemap().at(2).coordinate().x(), -3);
  Send<network::TapFlyObjectEvent>(cmd::TapFlyObject, "flyObject " + bottle + New("addObject", 8, 8, kGoldPouch));
  // A leaf of the sunshine before is never stored.
  Send<network::TapFlyObjectEvent>(cmd::TapFlyObject, "flyObject { obj { id: 601401 } }");
  EXPECT_TRUE(Game().camp().flyobjectdata().flyobject().empty());
  EXPECT_EQ(Object(8, 8).id(), kGoldPouch);
}

TEST_F(CampTest, AnOfferBubbleCostsThePriceOfItsContent) {
  constexpr int kOffer = 600102;
  Start(Empty().With(data::VariableDiamond, 10));
  // The bubble is placed locked, with one egg in its stock. It must be paid for before the stock
  // is released: spending is written as a negative count, so 10 - 6 leaves 4 diamonds. The egg
  // then takes the bubble's own cell, which removeObj clears.
  Send<network::AddObjectEvent>(
      cmd::AddObject, New("objectList", 8, 8, kOffer, "status: MapObjectStatusLocked stock { key: 520301 value: 1 }"));
  Send<network::UnlockCommonPayBoxEvent>(
      cmd::UnlockSpecialBox, At("coordinate", 8, 8, kOffer) + "spend { variable: VariableDiamond count: -6 }");
  Send<network::RemoveObjectStockDataEvent>(
      cmd::RemoveObjectStockData, At("coordinate", 8, 8, kOffer) + New("addObject", 8, 8, 520301) + "removeObj: true");
  EXPECT_EQ(Purse().diamond(), 4);
  EXPECT_EQ(Object(8, 8).id(), 520301);
}

TEST_F(CampTest, TheControlsOpenAndHealLandWithoutExperience) {
  // These builders set the camp up directly, without any report from a client. Healing by report
  // earns experience, as an earlier test shows, so the zero and level 1 below prove that the setup
  // does not pass for play. Only area 1 opens; (9, 19) stays locked.
  Start(Account::PastTutorial().WithOpenArea(1).WithHealedLand().WithDiscovered({200107}));
  EXPECT_EQ(Cell(19, 9).state(), data::GridStateUnlockAndCured);
  EXPECT_EQ(Cell(9, 19).state(), data::GridStateLocked);
  EXPECT_TRUE(Game().sign().signdata().at(200107));
  EXPECT_EQ(Purse().exp(), 0);
  EXPECT_EQ(me.Saved().base().level(), 1);
}

TEST_F(CampTest, AChestIsPaidForAndABlindBoxRolledOnlyOnce) {
  Start(Empty()
            .With(kLockedChest, {{8, 8}})
            .Granted({{kBlindBox, 1}})
            .With(data::VariableMoney, 5)
            .With(data::VariableDiamond, 50));
  const std::string chest = At("coordinate", 8, 8, kLockedChest) + "spend { variable: VariableMoney count: -5 } ";
  // The chest costs 200 gold and the purse holds 5. Without an offer of diamonds the report is
  // refused, and so is one that offers too few. Both refusals must cost nothing, because the
  // accepted report still has to spend all 5 gold and exactly 18 diamonds.
  EXPECT_EQ(me.Try(cmd::UnlockPayBox, Read<network::UnlockCommonPayBoxEvent>(chest)), network::StatusNotMatchMaterial);
  const int diamonds = Purse().diamond();
  // 18 diamonds are the price of the 195 gold missing.
  EXPECT_EQ(me.Try(cmd::UnlockPayBox, Read<network::UnlockCommonPayBoxEvent>(chest + "diamondReplaceCount: 3")),
            network::StatusDiamondNotMatch);
  Send<network::UnlockCommonPayBoxEvent>(cmd::UnlockPayBox, chest + "diamondReplaceCount: 18");
  EXPECT_EQ(Object(8, 8).status(), data::MapObjectStatusNormal);
  EXPECT_EQ(Purse().money(), 0);
  EXPECT_EQ(Purse().diamond(), diamonds - 18);

  Send<network::AddBlindBoxToGridEvent>(cmd::AddBlindBoxToGrid, New("blindBox", 9, 8, kBlindBox, "leftTapCount: 1"));
  EXPECT_TRUE(Game().blindbox().list().empty());
  // The same request is sent twice. The first opening rolls the content and stores it in the box,
  // and the second must answer with that stored roll. The texts are compared by length, which does
  // not depend on the order in which the map's entries are written.
  const auto open = Read<network::OpenBlindBoxEvent>(At("blindBox", 9, 8, kBlindBox));
  const auto first = me.Ask<network::OpenBlindBoxResponse>(cmd::OpenBlindBox, open);
  EXPECT_GE(first.stock().at(520101), 2);
  EXPECT_EQ(Object(9, 8).stock().size(), first.stock().size());
  EXPECT_EQ(Schema::TextForm(me.Ask<network::OpenBlindBoxResponse>(cmd::OpenBlindBox, open)).size(),
            Schema::TextForm(first).size());
}

TEST_F(CampTest, OnlyAShrineChargesForItsWeatherAndACharmIsUsedUp) {
  Start(Empty()
            .With(kRainShrine, {{8, 8}})
            .With(kRainCharm, {{10, 8}})
            .With(kRainDevice, {{11, 8}})
            .With(kSprout, {{8, 9}, {9, 9}, {10, 9}})
            .With(data::VariableDiamond, 99));
  // The device is given as text, together with how it is paid for: removeObject for the charm,
  // spendDiamond for the other two. The rain device's report also names 10 diamonds, yet the purse
  // must still hold 99 after it; only the shrine brings it down to 89.
  const auto rain = [this](const std::string& device) {
    return Send<network::WeatherTypeChangeEvent, data::WeatherData>(cmd::WeatherTypeChange,
                                                                    "type: WeatherTypeRainy endTime: 5 " + device);
  };
  EXPECT_EQ(rain(At("object", 10, 8, kRainCharm) + "removeObject: true").curtype(), data::WeatherTypeRainy);
  EXPECT_EQ(Object(10, 8).id(), 0);
  // The rain device is armed by a merge.
  Send<network::MergeObjectEvent>(cmd::MergeObject, At("removeCoordinate", 8, 9, kSprout) +
                                                        At("removeCoordinate", 9, 9, kSprout) +
                                                        At("removeCoordinate", 10, 9, kSprout) + "addExp: 2");
  EXPECT_EQ(rain(At("object", 11, 8, kRainDevice) + "spendDiamond: 10").endtime(), 5);
  EXPECT_EQ(Purse().diamond(), 99);
  rain(At("object", 8, 8, kRainShrine) + "spendDiamond: 10");
  EXPECT_EQ(Purse().diamond(), 99 - 10);
}

TEST_F(CampTest, APrayerBringsOnlyItsDevicesWeatherAndTheRainDeviceOnceForEachMerge) {
  // As the client's devices pray: a shrine and a charm for each of rain, wind and night, and the rain device for rain.
  constexpr int kWindShrine = 600110, kNightCharm = 600113;
  // One row is one prayer on a new account. The number of merges matters for the rain device
  // alone: its night row includes a merge, so that the refusal there can come only from the
  // weather and not from an unarmed device.
  struct Prayer {
    const char* what;
    int device;
    const char* weather;
    int mergesBefore;
    network::Status code;
  };
  const Prayer prayers[] = {
      {"the wind shrine for wind", kWindShrine, "WeatherTypeWindy", 0, network::StatusSuccess},
      {"the wind shrine for night", kWindShrine, "WeatherTypeNight", 0, network::StatusWeatherStatusError},
      {"the rain shrine for wind", kRainShrine, "WeatherTypeWindy", 0, network::StatusWeatherStatusError},
      {"the night charm for night", kNightCharm, "WeatherTypeNight", 0, network::StatusSuccess},
      {"the night charm for sunshine", kNightCharm, "WeatherTypeSunny", 0, network::StatusWeatherStatusError},
      {"the rain charm for wind", kRainCharm, "WeatherTypeWindy", 0, network::StatusWeatherStatusError},
      {"the rain device, after a merge, for rain", kRainDevice, "WeatherTypeRainy", 1, network::StatusSuccess},
      {"the rain device, after a merge, for night", kRainDevice, "WeatherTypeNight", 1,
       network::StatusWeatherStatusError},
      {"the rain device before any merge", kRainDevice, "WeatherTypeRainy", 0, network::StatusWeatherStatusError},
  };
  for (const Prayer& prayer : prayers) {
    SCOPED_TRACE(prayer.what);
    Start(
        Empty().With(prayer.device, {{8, 8}}).With(kSprout, {{8, 9}, {9, 9}, {10, 9}}).With(data::VariableDiamond, 99));
    if (prayer.mergesBefore) {
      Send<network::MergeObjectEvent>(cmd::MergeObject, At("removeCoordinate", 8, 9, kSprout) +
                                                            At("removeCoordinate", 9, 9, kSprout) +
                                                            At("removeCoordinate", 10, 9, kSprout) + "addExp: 2");
    }
    // Among the ids in this table the shrines are even and the charms odd. The rain device,
    // 800101, is odd as well and has to be excluded by name. A new device added to the table must
    // fit this rule or be named here too.
    const bool isCharm = prayer.device % 2 == 1 && prayer.device != kRainDevice;
    const std::string used = At("object", 8, 8, prayer.device) + (isCharm ? "removeObject: true" : "spendDiamond: 10");
    // Taken before the prayer, so that a refused one can be shown to leave the weather as it was.
    // Rows that succeed stop after the status; the rest also check the diamonds and that the
    // device, even a charm, is still in its cell.
    const data::WeatherData weather = Game().camp().weather();
    EXPECT_EQ(me.Try(cmd::WeatherTypeChange, Read<network::WeatherTypeChangeEvent>(
                                                 fmt::format("type: {} endTime: 500 {}", prayer.weather, used))),
              prayer.code);
    if (prayer.code == 0) continue;
    EXPECT_EQ(Game().camp().weather().curtype(), weather.curtype());
    EXPECT_EQ(Game().camp().weather().endtime(), weather.endtime());
    EXPECT_EQ(Purse().diamond(), 99);
    EXPECT_EQ(Object(8, 8).id(), prayer.device);
  }

  // Once for each merge: used again at once, it brings nothing; after another merge, rain again.
  Start(Empty().With(kRainDevice, {{8, 8}}).With(kSprout, {{8, 9}, {9, 9}, {10, 9}, {8, 10}, {9, 10}, {10, 10}}));
  // Merges the three sprouts of one row and so uses them up. The camp has rows 9 and 10, enough
  // for two merges, each of which arms the device for a single prayer.
  const auto merge = [this](int y) {
    Send<network::MergeObjectEvent>(cmd::MergeObject, At("removeCoordinate", 8, y, kSprout) +
                                                          At("removeCoordinate", 9, y, kSprout) +
                                                          At("removeCoordinate", 10, y, kSprout) + "addExp: 2");
  };
  const auto pray = [this] {
    return me.Try(cmd::WeatherTypeChange,
                  Read<network::WeatherTypeChangeEvent>("type: WeatherTypeRainy endTime: 500 " +
                                                        At("object", 8, 8, kRainDevice) + "spendDiamond: 10"));
  };
  merge(9);
  EXPECT_EQ(pray(), 0);
  EXPECT_EQ(pray(), network::StatusWeatherStatusError);
  merge(10);
  EXPECT_EQ(pray(), 0);
  EXPECT_EQ(pray(), network::StatusWeatherStatusError);
}

TEST_F(CampTest, VuziTurnsFoodAndVisitsIntoLightning) {
  constexpr int kBestFruit = 200407;
  Start(Empty().With(kBestFruit, {{8, 8}}).With(data::VariableLightning, 0));
  Send<network::DuvaDevourEvent>(cmd::DuvaDevour, At("object", 8, 8, kBestFruit));
  const int stored = Game().duvadata().lightningcount();
  // Stops the test here if it fails, because the next step takes 1 and must leave some behind. The
  // purse starts at 0, so the lightning count of 1 read below can only be what was received.
  ASSERT_GT(stored, 1);
  Send<network::ReceiveDuvaOutputEvent>(cmd::ReceiveDuvaOutput, "addCount: 1");
  EXPECT_EQ(Game().duvadata().lightningcount(), stored - 1);
  EXPECT_EQ(me.Ask<network::LightningRecoverResponse>(cmd::LightningRecover).lightning().count(), 1);

  // Counts the visits accepted until one is refused. The bound of 100 ends the loop even if no
  // refusal ever comes, and the check after it then fails. A day later a visit must be accepted
  // again.
  int gifts = 0;
  while (gifts < 100 && me.Try(cmd::DuvaSocial) == 0) ++gifts;
  EXPECT_LT(gifts, 100);
  server.Advance(24h);
  EXPECT_EQ(me.Try(cmd::DuvaSocial), 0);
}

TEST_F(CampTest, ASkinIsWornOnlyOnceItIsBought) {
  Start(Empty().With(data::VariableDiamond, 200));
  // One message for both attempts: refused while the skin is not owned, accepted once it is bought
  // for all 200 diamonds. The purchase alone does not put the skin on; UseSkin has to be sent
  // again.
  const auto wear = Read<network::UseSkinEvent>("skinId: 2 duvaOnlyId: 1");
  EXPECT_EQ(me.Try(cmd::UseSkin, wear), network::StatusIdError);
  Send<network::BuySkinEvent>(cmd::BuySkin, "skinId: 2 spend { variable: VariableDiamond count: -200 }");
  me.Ask(cmd::UseSkin, wear);
  EXPECT_EQ(Game().duvadata().skinid(), 2);
  EXPECT_EQ(Purse().diamond(), 0);
}

}  // namespace

TEST_F(CampTest, TheDebugMenusNullWeatherIsNoWeatherAndChangesNothing) {
  Start(Empty());
  // Kept as serialized bytes, so that both the reply and the saved weather are compared as whole
  // records and not by a few chosen fields.
  const std::string held = Game().camp().weather().SerializeAsString();
  // The type is passed as text because the text format takes an enum either by number or by name:
  // "10" for the null entry, "WeatherTypeNight" for a real one. The real one changes the weather
  // at once, with no device named, which shows that the first call was ignored for its type and
  // not for the command.
  const auto change = [this](const std::string& type) {
    return Send<network::DebugWeatherTypeChangeEvent, data::WeatherData>(cmd::DebugWeatherTypeChange,
                                                                         "type: " + type + " endTime: 500");
  };
  EXPECT_EQ(change("10").SerializeAsString(), held);
  EXPECT_EQ(Game().camp().weather().SerializeAsString(), held);
  EXPECT_EQ(change("WeatherTypeNight").curtype(), data::WeatherTypeNight);
  EXPECT_EQ(Game().camp().weather().curtype(), data::WeatherTypeNight);
}
