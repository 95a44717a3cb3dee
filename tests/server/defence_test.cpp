/*
 * Tests the server's rules for a player's defence map by sending the same messages a game client
 * would: repairs, upgrades, moves, map edits, unlocked land, regrown obstacles and research. A
 * test starts its own server, adds a user in a chosen state, sends requests and compares both the
 * returned status and the stored map with what the rule demands. Refusals are mostly paired with a
 * nearby request that must succeed, so that a server refusing everything would fail too. State
 * lives in the server between requests, so the steps inside a test depend on their order, and time
 * passes for the rules only through Advance. The helpers at the top find cells and build the
 * requests that several tests share.
 */
#include "support/server/test_server.h"
#include "tables/object_ids.h"

using namespace std::chrono_literals;

namespace {

constexpr int kTowerSite = 410100;
constexpr int kMineBase = 470100;
constexpr int kWallBase = 450100;
constexpr int kWeeds = 440101;
/// The table's period of the regrowth of obstacles, one obstacle each.
constexpr int64_t kRegrowSeconds = 7200;

data::Material Supply(data::Variable variable, int count) {
  data::Material material;
  material.set_variable(variable);
  material.set_count(count);
  return material;
}

// The key of a cell in the grid map, in the requests as in the saved game: x 30, y 24 gives 30024.
// Keys stay distinct as long as y is below 1000.
uint32_t KeyOf(int x, int y) { return x * 1000 + y; }

/// The cells whose object is of this base id.
std::vector<data::DefensiveGridData> AllOf(const data::DefensiveData& defence, uint32_t baseId) {
  // Holds copies of the records, so the result stays valid after the map passed in is gone;
  // callers pass the map of a temporary saved game.
  std::vector<data::DefensiveGridData> found;
  for (const auto& [key, cell] : defence.gridmap()) {
    if (cell.griddata().baseid() == baseId) found.push_back(cell.griddata());
  }
  // A protobuf map has no fixed iteration order. Sorting by onlyid lets two lists taken at
  // different times be compared index by index, as the wall repair test does.
  std::ranges::sort(found, {}, &data::DefensiveGridData::onlyid);
  return found;
}

/// Takes every obstacle off the map, so that the level's limit leaves room for a claim of as many.
void ClearObstacles(const TestUser& user) {
  // Only the object is cleared. The cell and its coordinate stay in the map, so the land is still
  // there and free to be grown on.
  user.Edit([](SavedGame& game) {
    for (auto& [key, cell] : *game.mutable_defensive()->mutable_gridmap()) {
      // Dividing by 100 drops the last two digits, so 440101, 440103 and 440104 all come down to
      // 4401 and every obstacle of that group goes, not just the weeds.
      if (cell.griddata().baseid() / 100 == kWeeds / 100) cell.clear_griddata();
    }
  });
}

// Finds a building in the state asked for: `repaired` false looks for a ruin or an obstacle. With
// several matches it returns whichever the map yields first, so a caller may rely on the kind of
// object but not on which one it gets.
data::Coordinate CellOf(const TestUser& user, uint32_t baseId, bool repaired) {
  // The saved game is held in a named variable because the loop walks a map inside it; a temporary
  // could be destroyed before the loop runs.
  const SavedGame game = user.Saved();
  for (const auto& [key, cell] : game.defensive().gridmap()) {
    if (cell.griddata().baseid() == baseId && cell.griddata().repaired() == repaired) return cell.coordinate();
  }
  // Throwing ends the test with a clear reason, where a default coordinate would quietly point the
  // request at cell 0, 0.
  throw std::runtime_error("no such building");
}

/// Moves the first gold mine, which stands where it was repaired, to that cell.
int MoveTheMine(const TestUser& ann, uint32_t x, uint32_t y) {
  // A move is sent as entries in pairs: first the object's id with the cell it leaves, then an
  // entry with only the cell it goes to.
  network::MoveDefensiveItemEvent move;
  data::CoordinateData& from = *move.add_movecoordinates();
  // The request names the mine as 470101, while its cell on the map holds the base id 470100.
  from.set_id(kMineBase + 1);
  *from.mutable_coordinate() = CellOf(ann, kMineBase, true);
  data::Coordinate& to = *move.add_movecoordinates()->mutable_coordinate();
  to.set_x(x);
  to.set_y(y);
  // The status is returned unchecked, so that callers can use this for refused moves as well as
  // accepted ones.
  return ann.Try(cmd::MoveDefensiveItem, move);
}

// Takes the tower from ruin to level 3. The codex entry discovered at the start allows level 1,
// and the later one raises the ceiling to 3.
TEST(DefenceServer, ATowerRisesOneLevelAtATimeUpToTheCodex) {
  constexpr int kGrantsLevel1 = 200202;
  constexpr int kGrantsLevel3 = 200204;
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().WithDiscovered({kGrantsLevel1}));
  // Reads the saved game anew at every call, so it shows the state after the latest request. The
  // mapping must already hold the tower, since at() on a missing key of a protobuf map is fatal;
  // the first call comes after the repair.
  const auto level = [&] { return ann.Saved().defensive().buildingmapping().at(kTowerSite).currentlevel(); };
  network::RepairRuinsEvent repair;
  *repair.mutable_coordinate() = CellOf(ann, kTowerSite, false);
  // The count is left unset and reads as 0, so this names money as the material at no cost.
  repair.add_material()->set_variable(data::VariableMoney);
  ann.Ask<network::RepairRuinsResponse>(cmd::RepairRuins, repair);
  // The same ruin can't be repaired twice, and the check below shows that the refused request did
  // not raise the level.
  EXPECT_EQ(ann.Try(cmd::RepairRuins, repair), network::StatusStatusError);
  EXPECT_EQ(level(), 1);

  ann.Control("discover", Json::Object{{"ids", Json::Array{kGrantsLevel3}}});
  network::UpgradeBuildingEvent upgrade;
  upgrade.set_baseid(kTowerSite);
  // One upgrade adds one level even though the codex already allows 3: from 1 to 2, then to 3. The
  // third request finds the tower at the ceiling and leaves it at 3.
  for (const int expected : {2, 3, 3}) {
    ann.Ask(cmd::UpgradeBuilding, upgrade);
    EXPECT_EQ(level(), expected);
  }
}

TEST(DefenceServer, AMinePaysOnceForEachCharge) {
  TestServer server;
  const TestUser ann = server.AddUser();
  // The same request is sent three times; only the clock and the state of the mine's charge change
  // its outcome.
  network::CollectMaterialsEvent collect;
  *collect.add_list()->mutable_coordinate() = CellOf(ann, kMineBase, true);
  EXPECT_EQ(ann.Try(cmd::CollectMaterials, collect), network::StatusTimeError);
  server.Advance(24h);
  EXPECT_GT(ann.Ask<network::CollectMaterialsResponse>(cmd::CollectMaterials, collect).list(0).count(), 0);
  // No time has passed since the payment, so the charge has started over and there is nothing to
  // collect yet.
  EXPECT_EQ(ann.Try(cmd::CollectMaterials, collect), network::StatusTimeError);
}

TEST(DefenceServer, ABuildingMovesOnlyToOpenFreeLand) {
  TestServer server;
  const TestUser ann = server.AddUser();
  // Takes int and casts, so the calls below can pass plain literals.
  const auto moveTo = [&](int x, int y) {
    return MoveTheMine(ann, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
  };
  EXPECT_EQ(moveTo(24, 26), network::StatusDestObjError) << "the keep";
  EXPECT_EQ(moveTo(20, 15), network::StatusDestObjError) << "a sealed area";
  EXPECT_EQ(moveTo(30, 24), network::StatusSuccess);
  EXPECT_EQ(CellOf(ann, kMineBase, true).x(), 30);
}

TEST(DefenceServer, AClaimedPlaceIsRefusedWhereTheGameLetsNothingStandAndTheNextLandCellTakesIt) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(12));
  // The first five steps open the land east of the centre up to the sea at x 42; the sixth, south of it, stays sealed.
  for (int step = 1; step <= 5; ++step) {
    network::UnlockDefensiveTerrainEvent unlock;
    unlock.set_foggyid(step);
    ann.Ask(cmd::UnlockDefensiveTerrain, unlock);
  }
  const auto moveTo = [&](uint32_t x, uint32_t y) { return MoveTheMine(ann, x, y); };
  // The largest 32-bit unsigned value. The mine is two cells wide, so its second column would be
  // kFar + 1, which wraps to 0; a bounds check on that sum alone would take it for a column on the
  // map.
  constexpr uint32_t kFar = 4'294'967'295;  // one more cell is x 0
  // A place that must be refused, with a nearby one that must be accepted. At x 41 the mine covers
  // 41 and 42, and 42 is sea; at x 40 it covers 40 and 41 and fits. Likewise y 33 reaches row 34
  // of the sealed step, while y 32 ends at 33.
  struct Claim {
    const char* what;
    uint32_t x, y;
    uint32_t honestX, honestY;
  };
  // The gold mine covers two cells by two.
  for (const Claim& claim : std::initializer_list<Claim>{
           {"on the sea", 44, 22, 40, 22},
           {"half on the sea", 41, 22, 40, 22},
           {"on a sealed step", 20, 36, 20, 32},
           {"half on a sealed step", 20, 33, 20, 32},
           {"off the map", 52, 22, 40, 22},
           {"far off the map, reaching round to x 0", kFar, 22, 40, 22},
           {"over the keep", 25, 26, 26, 28},
       }) {
    // The mine's place changes from row to row, since the accepted move of one row is the starting
    // point of the next.
    const data::Coordinate before = CellOf(ann, kMineBase, true);
    EXPECT_EQ(moveTo(claim.x, claim.y), network::StatusDestObjError) << claim.what;
    EXPECT_EQ(CellOf(ann, kMineBase, true).x(), before.x()) << claim.what << ": it stays where it stood";
    // Some rows in succession name 40, 22, so this also moves the mine onto the very cells it
    // already covers; its own footprint must not count as an obstacle.
    EXPECT_EQ(moveTo(claim.honestX, claim.honestY), network::StatusSuccess) << claim.what << ", beside";
    EXPECT_EQ(CellOf(ann, kMineBase, true).x(), claim.honestX) << claim.what << ", beside";
  }

  // The other messages that set objects down claim the sea no better.
  network::EditDefensiveMapEvent edit;
  const SavedGame game = ann.Saved();
  for (const auto& [key, cell] : game.defensive().gridmap()) {
    // An edit lists standing buildings only, so ruins, obstacles and empty cells are left out.
    if (!cell.griddata().repaired() || cell.griddata().baseid() == 0) continue;
    // A copy is altered and then stored under the key of its new coordinate. Everything but the
    // mine is sent where it stands, which leaves the mine at x 44 as the one reason to refuse.
    data::DefensiveGridInfo sent = cell;
    if (cell.griddata().baseid() == kMineBase) sent.mutable_coordinate()->set_x(44);
    (*edit.mutable_gridmap())[KeyOf(sent.coordinate().x(), sent.coordinate().y())] = sent;
  }
  EXPECT_EQ(ann.Try(cmd::EditDefensiveMap, edit), network::StatusDestObjError) << "an edit";
  // A day is 86400 seconds, or twelve periods of 7200, so the requests below are not refused for
  // lack of time.
  server.Advance(24h);
  ClearObstacles(ann);
  const auto regrow = [&](int x, int y) {
    network::GenerateRenewableObstaclesEvent grown;
    // The request gives the clock in milliseconds and the saved map holds it in seconds, hence the
    // factor of 1000. One period is added for the one obstacle sent.
    grown.set_refreshtime((ann.Saved().defensive().rebirthblocktime() + kRegrowSeconds) * 1000);
    data::DefensiveGridData& weeds = (*grown.mutable_blockposition())[KeyOf(x, y)];
    weeds.set_baseid(kWeeds);
    // A new object takes the number after the map's counter. It is read again at each call,
    // because an accepted regrowth may have moved it.
    weeds.set_onlyid(ann.Saved().defensive().only_id() + 1);
    return ann.Try(cmd::GenerateRenewableObstacles, grown);
  };
  EXPECT_EQ(regrow(44, 30), network::StatusDestObjError) << "weeds grown on the sea";
  EXPECT_EQ(regrow(20, 36), network::StatusDestObjError) << "weeds grown on a sealed step";
  EXPECT_EQ(regrow(30, 30), network::StatusSuccess) << "weeds grown on the land";
}

TEST(DefenceServer, ObstaclesRegrowOnlyAsTheirClockMovesOnAndTheClockNeverGoesBack) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(12));
  // Exactly ten periods, 72000 seconds, fall due. The cases below and the final count of ten rest
  // on this number.
  server.Advance(std::chrono::seconds(10 * kRegrowSeconds));
  ClearObstacles(ann);  // the limit of level 12 leaves room for the ten
  const auto clock = [&] { return ann.Saved().defensive().rebirthblocktime(); };
  const size_t weedsBefore = AllOf(ann.Saved().defensive(), kWeeds).size();
  // Grows weeds on that many of the free cells of a row of the open land, and sets the clock at that many seconds from
  // where it stands.
  int x = 18;
  // Sends `count` obstacles with the clock moved by `clockMoves` seconds, which may be zero or
  // negative, and returns the status.
  const auto regrow = [&](int count, int64_t clockMoves) {
    network::GenerateRenewableObstaclesEvent grown;
    grown.set_refreshtime((clock() + clockMoves) * 1000);
    for (int i = 0; i < count; ++i) {
      data::DefensiveGridData& weeds = (*grown.mutable_blockposition())[KeyOf(x + i, 29)];
      weeds.set_baseid(kWeeds);
      weeds.set_onlyid(ann.Saved().defensive().only_id() + 1 + i);
    }
    const int code = ann.Try(cmd::GenerateRenewableObstacles, grown);
    // The row advances only when the weeds were placed. A refused request leaves its cells free,
    // and the next call uses them again, so an occupied cell never causes a refusal here.
    if (code == network::StatusSuccess) x += count;
    return code;
  };
  // Kept so that every refused case can be shown to leave the clock where it was. The third case
  // also uses it to reach a time below zero: start - start - 7200 is -7200.
  const int64_t start = clock();
  // Obstacles cost one period each: two need 14400 seconds, so 14399 is refused. Eleven would need
  // 79200, but only 72000 have passed. Moving the clock beyond the present is refused even for a
  // single obstacle.
  for (const auto& [what, count, clockMoves] : std::vector<std::tuple<std::string, int, int64_t>>{
           {"the clock left where it stands", 1, 0},
           {"the clock set back", 1, -kRegrowSeconds},
           {"the clock set before the first second", 1, -start - kRegrowSeconds},
           {"a second less than the obstacles take", 2, 2 * kRegrowSeconds - 1},
           {"the clock set an hour past now", 1, 10 * kRegrowSeconds + 3600},
           {"more obstacles than have grown due", 11, 10 * kRegrowSeconds},
       }) {
    EXPECT_EQ(regrow(count, clockMoves), network::StatusTimeError) << what;
    EXPECT_EQ(clock(), start) << what;
  }
  EXPECT_EQ(regrow(2, 2 * kRegrowSeconds), network::StatusSuccess) << "two obstacles, for two periods";
  EXPECT_EQ(regrow(0, 0), network::StatusSuccess) << "none, as the game reports a regrowth that placed nothing";
  // The eight periods left, once each, whatever the clock is told afterwards.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(regrow(1, kRegrowSeconds), network::StatusSuccess) << i;
  // Two periods and then eight have used up all ten, so one more would put the clock ahead of the
  // present.
  EXPECT_EQ(regrow(1, kRegrowSeconds), network::StatusTimeError) << "a ninth";
  // Leaving the clock alone does not get round the limit, since an obstacle must be paid for with
  // a period.
  EXPECT_EQ(regrow(1, 0), network::StatusTimeError) << "a ninth, on the clock as it stands";
  EXPECT_EQ(AllOf(ann.Saved().defensive(), kWeeds).size(), weedsBefore + 10);
}

// Each claim that the game could not have made, beside the one at its bound that it could.
TEST(DefenceServer, ARegrownObstacleIsTakenOnlyAsTheGameWouldGrowIt) {
  constexpr int kShrub = 440103;    // grows from level 4
  constexpr int kBramble = 440104;  // grows from level 8
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(3));
  // Far more periods than the test spends, so that a refusal below comes from the obstacle's
  // record, the level or the limit, and not from the clock.
  server.Advance(std::chrono::seconds(100 * kRegrowSeconds));
  ClearObstacles(ann);
  const auto reach = [&](int level) { ann.Control("level", Json::Object{{"level", level}}); };
  // Obstacles of that id on the next free cells of a row of the open land, one period of the clock each, numbered on
  // from the map's counter, as the game grows them; `change` then alters each record.
  int x = 18;
  const auto regrow = [&](int count, int id, const std::function<void(data::DefensiveGridData&)>& change = {}) {
    // One snapshot supplies both the clock and the counter, so the whole request is built from the
    // same state.
    const data::DefensiveData map = ann.Saved().defensive();
    network::GenerateRenewableObstaclesEvent grown;
    grown.set_refreshtime((map.rebirthblocktime() + count * kRegrowSeconds) * 1000);
    for (int i = 0; i < count; ++i) {
      data::DefensiveGridData& obstacle = (*grown.mutable_blockposition())[KeyOf(x + i, 29)];
      obstacle.set_baseid(id);
      obstacle.set_onlyid(map.only_id() + 1 + i);
      // Runs last, so that a change can overwrite the id or the number set just above. Without a
      // change the function is empty, and calling it would throw.
      if (change) change(obstacle);
    }
    const int code = ann.Try(cmd::GenerateRenewableObstacles, grown);
    if (code == network::StatusSuccess) x += count;
    return code;
  };

  EXPECT_EQ(regrow(1, kShrub), network::StatusLevelError) << "a shrub a level below its row";
  reach(4);
  EXPECT_EQ(regrow(1, kShrub), network::StatusSuccess) << "a shrub at the level of its row";
  reach(7);
  EXPECT_EQ(regrow(1, kBramble), network::StatusLevelError) << "a bramble a level below its row";
  reach(8);
  EXPECT_EQ(regrow(1, kBramble), network::StatusSuccess) << "a bramble at the level of its row";
  EXPECT_EQ(regrow(1, 0), network::StatusAddObjectError) << "the id that no row names";

  using Change = std::function<void(data::DefensiveGridData&)>;
  // Taken after the shrub and the bramble were placed. The value stays right through the refused
  // cases below, because a refused regrowth does not advance the counter.
  const uint32_t counter = ann.Saved().defensive().only_id();
  for (const auto& [what, change] : std::vector<std::pair<std::string, Change>>{
           {"built", [](auto& obstacle) { obstacle.set_repaired(true); }},
           {"with a stock", [](auto& obstacle) { obstacle.set_losses(1); }},
           {"with a charge that ends", [](auto& obstacle) { obstacle.set_starttime(1); }},
           {"with a sentry", [](auto& obstacle) { obstacle.mutable_sentrymonster()->set_id(1); }},
           {"without an id", [](auto& obstacle) { obstacle.set_onlyid(0); }},
           {"with an id one past the counter's next", [&](auto& obstacle) { obstacle.set_onlyid(counter + 2); }},
       }) {
    EXPECT_EQ(regrow(1, kWeeds, change), network::StatusAddObjectError) << what;
  }
  // The first of the two has the right number, counter + 1, and the second repeats it, so the
  // request is refused for the duplicate alone.
  EXPECT_EQ(regrow(2, kWeeds, [&](auto& obstacle) { obstacle.set_onlyid(counter + 1); }), network::StatusAddObjectError)
      << "two under one id";
  EXPECT_EQ(regrow(1, kWeeds, [&](auto& obstacle) { obstacle.set_onlyid(counter); }), network::StatusSuccess)
      << "under an id that the counter has reached, as a game behind it numbers";
  EXPECT_EQ(regrow(2, kWeeds), network::StatusSuccess) << "two, numbered on";

  // Five stand; level 8 allows eight, and level 9 nine.
  EXPECT_EQ(regrow(4, kWeeds), network::StatusAddObjectError) << "one past the limit";
  EXPECT_EQ(regrow(3, kWeeds), network::StatusSuccess) << "up to the limit";
  EXPECT_EQ(regrow(1, kWeeds), network::StatusAddObjectError) << "one more at the limit";
  EXPECT_EQ(regrow(0, kWeeds), network::StatusSuccess) << "none, at the limit";
  reach(9);
  EXPECT_EQ(regrow(1, kWeeds), network::StatusSuccess) << "one more at the next level";
  // Nine obstacles stand, but this counts the weeds alone: 1, 2, 3 and 1. The shrub and the
  // bramble have ids of their own.
  EXPECT_EQ(AllOf(ann.Saved().defensive(), kWeeds).size(), 7);
}

TEST(DefenceServer, TheOpenLandIsListedWholeAndASealedStepOnlyOnceItIsUnlocked) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(12));
  // Asks for the login data each time, because this test is about which cells the client is told
  // of, and not only what is saved.
  const auto listed = [&](int x, int y) { return ann.Login().defensive().gridmap().contains(KeyOf(x, y)); };
  EXPECT_TRUE(listed(30, 24)) << "an empty cell of the open land";
  EXPECT_FALSE(listed(20, 15)) << "a cell of the first sealed step";

  network::UnlockDefensiveTerrainEvent unlock;
  // Step 2 is asked for while step 1 is still sealed, which is refused even though the player's
  // level is high enough.
  unlock.set_foggyid(2);
  EXPECT_EQ(ann.Try(cmd::UnlockDefensiveTerrain, unlock), network::StatusIdError);
  EXPECT_FALSE(listed(20, 15)) << "a refused unlock changes nothing";
  unlock.set_foggyid(1);
  ann.Ask(cmd::UnlockDefensiveTerrain, unlock);
  EXPECT_TRUE(listed(20, 15));
  EXPECT_FALSE(listed(12, 20)) << "the second step";
  EXPECT_EQ(ann.Login().defensive().unlockfoggyid(), 1);

  // The request still names step 1, the right next step for a new player, so the level is the only
  // thing that stands in the way.
  const TestUser ben = server.AddUser(Account::PastTutorial().AtLevel(1));
  EXPECT_EQ(ben.Try(cmd::UnlockDefensiveTerrain, unlock), network::StatusLevelError);
}

TEST(DefenceServer, ARepairPaysItsCostAndOneFreeRepairRaisesEveryWall) {
  TestServer server;
  constexpr int kStonework = 300102;  // the codex's first wall
  const TestUser ann =
      server.AddUser(Account::PastTutorial().With(data::VariableMoney, 1000).WithDiscovered({kStonework}));
  // The mine still in ruins is repaired here. Costs in a repair are sent as negative counts, so
  // -50 takes 50 from the 1000.
  network::RepairRuinsEvent mine;
  *mine.mutable_coordinate() = CellOf(ann, kMineBase, false);
  *mine.add_material() = Supply(data::VariableMoney, -50);
  const auto reply = ann.Ask<network::RepairRuinsResponse>(cmd::RepairRuins, mine);
  EXPECT_EQ(reply.reward().materialmap().at(data::VariableMoney), -50) << "the cost comes back as a loss";
  EXPECT_EQ(
      ann.Saved().defensive().gridmap().at(KeyOf(mine.coordinate().x(), mine.coordinate().y())).griddata().onlyid(),
      reply.onlyid());
  // The list holds the mine that stood from the start and the one just repaired; both must now be
  // standing and charging.
  for (const auto& built : AllOf(ann.Saved().defensive(), kMineBase)) {
    EXPECT_TRUE(built.repaired());
    EXPECT_GT(built.starttime(), 0) << "its charge has started";
  }

  // Clearing weeds at their price of 20 while claiming a million in return. The same request
  // without the reward is accepted at the end of this test, so the claim is what gets it refused.
  network::RepairRuinsEvent greedy;
  *greedy.mutable_coordinate() = CellOf(ann, kWeeds, false);
  *greedy.add_material() = Supply(data::VariableMoney, -20);
  *greedy.add_reward() = Supply(data::VariableMoney, 1'000'000);
  EXPECT_EQ(ann.Try(cmd::RepairRuins, greedy), network::StatusRewardError) << "more than the ruin gives";

  // The walls as they are before the repair. More than one is required, or the test could not show
  // that a single repair raises the others.
  const std::vector<data::DefensiveGridData> walls = AllOf(ann.Saved().defensive(), kWallBase);
  ASSERT_GT(walls.size(), 1);
  network::RepairRuinsEvent wall;
  *wall.mutable_coordinate() = CellOf(ann, kWallBase, false);
  *wall.add_material() = Supply(data::VariableMoney, 0);
  ann.Ask<network::RepairRuinsResponse>(cmd::RepairRuins, wall);
  const std::vector<data::DefensiveGridData> repaired = AllOf(ann.Saved().defensive(), kWallBase);
  ASSERT_EQ(repaired.size(), walls.size());
  // Both lists are in order of onlyid, so equal numbers at each index mean that the same walls
  // were raised in place and not replaced by new ones.
  for (size_t i = 0; i < walls.size(); ++i) {
    EXPECT_TRUE(repaired[i].repaired());
    EXPECT_EQ(repaired[i].onlyid(), walls[i].onlyid());
  }
  // Walls share one level, kept in the mapping under their base id, and not one level per wall.
  EXPECT_EQ(ann.Saved().defensive().buildingmapping().at(kWallBase).currentlevel(), 1);

  network::RepairRuinsEvent weeds;
  *weeds.mutable_coordinate() = CellOf(ann, kWeeds, false);
  *weeds.add_material() = Supply(data::VariableMoney, -20);
  ann.Ask<network::RepairRuinsResponse>(cmd::RepairRuins, weeds);
  EXPECT_EQ(
      ann.Saved().defensive().gridmap().at(KeyOf(weeds.coordinate().x(), weeds.coordinate().y())).griddata().baseid(),
      0)
      << "a cleared obstacle leaves its cell empty";
}

// The edit carries ids and places, and the server has to fill in the rest from its own record of
// each building.
TEST(DefenceServer, AnEditMovesBuildingsByTheirIdsAndKeepsWhatItDoesNotName) {
  TestServer server;
  const TestUser ann = server.AddUser();
  const data::DefensiveData before = ann.Saved().defensive();
  network::EditDefensiveMapEvent edit;
  data::DefensiveGridData mine;
  for (const auto& [key, cell] : before.gridmap()) {
    const data::DefensiveGridData& object = cell.griddata();
    if (!object.repaired() || object.baseid() == 0) continue;
    data::DefensiveGridInfo sent = cell;
    // The charge and the stock are stripped from what is sent, so if they are there after the
    // edit, they came from the server's record and not from the request.
    sent.mutable_griddata()->clear_starttime();
    sent.mutable_griddata()->clear_losses();
    if (object.baseid() == kMineBase) {
      mine = object;
      sent.mutable_coordinate()->set_x(30);
      sent.mutable_coordinate()->set_y(24);
    }
    (*edit.mutable_gridmap())[KeyOf(sent.coordinate().x(), sent.coordinate().y())] = sent;
  }
  // Makes sure that a standing mine was found; otherwise the edit would move nothing and the
  // checks below would say little.
  ASSERT_GT(mine.onlyid(), 0);

  // The same edit without the mine. Leaving out a standing building must be refused, or an edit
  // could make it vanish.
  network::EditDefensiveMapEvent partial = edit;
  partial.mutable_gridmap()->erase(KeyOf(30, 24));
  EXPECT_EQ(ann.Try(cmd::EditDefensiveMap, partial), network::StatusDefenceCountNotEnough);
  ann.Ask(cmd::EditDefensiveMap, edit);

  const data::DefensiveData after = ann.Saved().defensive();
  const data::DefensiveGridData& moved = after.gridmap().at(KeyOf(30, 24)).griddata();
  EXPECT_EQ(moved.onlyid(), mine.onlyid());
  EXPECT_EQ(moved.starttime(), mine.starttime()) << "its charge goes with it";
  EXPECT_EQ(moved.losses(), mine.losses());
  // The ruins were never named in the edit, so equal counts show that an edit does not drop what
  // it leaves out.
  EXPECT_EQ(AllOf(after, kWallBase).size(), AllOf(before, kWallBase).size()) << "ruins stay where they are";
  EXPECT_EQ(AllOf(after, kMineBase).size(), AllOf(before, kMineBase).size());
}

/// The editor joins two walls in line by a piece at their level, or at the level that the codex grants walls, and a
/// piece keeps its level when the walls rise: an edit that names it so after an upgrade is the client's own and is
/// taken, while one above both the walls and the codex is refused.
TEST(DefenceServer, AWallLinkMayBeBelowItsWallsAfterTheyRiseAndNeverAboveWhatThePlayerHas) {
  constexpr int kStonework = 300102, kStoneIdol = 300104;  // the codex's walls of levels 1 and 3
  // The piece's id is this number plus its level: 450201 at level 1, 450203 at level 3.
  constexpr int kLinkAcross = 450200;                      // and a level
  TestServer server;
  const TestUser ann =
      server.AddUser(Account::PastTutorial().With(data::VariableMoney, 1000).WithDiscovered({kStonework}));
  network::RepairRuinsEvent repair;
  *repair.mutable_coordinate() = CellOf(ann, kWallBase, false);
  *repair.add_material() = Supply(data::VariableMoney, 0);
  ann.Ask<network::RepairRuinsResponse>(cmd::RepairRuins, repair);

  // Two walls moved to stand with a cell between them, and the piece that the game lays there.
  std::vector<data::Coordinate> walls;
  const SavedGame repaired = ann.Saved();
  for (const auto& [key, cell] : repaired.defensive().gridmap()) {
    if (cell.griddata().baseid() == kWallBase && walls.size() < 2) walls.push_back(cell.coordinate());
  }
  ASSERT_EQ(walls.size(), 2u);
  // Builds a coordinate from two numbers, for the three cells in a row used below.
  const auto at = [](uint32_t x, uint32_t y) {
    data::Coordinate cell;
    cell.set_x(x);
    cell.set_y(y);
    return cell;
  };
  const data::Coordinate west = at(30, 24), gap = at(31, 24), east = at(32, 24);
  const auto link = [&](int level) {
    data::DefensiveGridInfo piece;
    *piece.mutable_coordinate() = gap;
    piece.mutable_griddata()->set_baseid(kLinkAcross + level);
    piece.mutable_griddata()->set_repaired(true);
    return piece;
  };
  // Two pairs of entries, four in all, carry both walls in a single message, along with the link.
  // The link lies in the gap at x 31, between the walls at 30 and 32.
  network::MoveDefensiveItemEvent move;
  for (const auto& [from, to] : {std::pair{walls[0], west}, {walls[1], east}}) {
    data::CoordinateData& lifted = *move.add_movecoordinates();
    lifted.set_id(kWallBase + 1);
    *lifted.mutable_coordinate() = from;
    *move.add_movecoordinates()->mutable_coordinate() = to;
  }
  (*move.mutable_addwalllinks())[KeyOf(31, 24)] = link(1);
  ASSERT_EQ(ann.Try(cmd::MoveDefensiveItem, move), 0);

  // The codex now allows level 3, but the single upgrade takes the walls only to 2. With the piece
  // still at 1, the three levels differ, and the cases below can tell which of them sets the
  // bound.
  ann.Control("discover", Json::Object{{"ids", Json::Array{kStoneIdol}}});
  network::UpgradeBuildingEvent upgrade;
  upgrade.set_baseid(kWallBase);
  ann.Ask(cmd::UpgradeBuilding, upgrade);
  ASSERT_EQ(ann.Saved().defensive().buildingmapping().at(kWallBase).currentlevel(), 2);

  // The edit names every standing object where it stands, the piece at the level it was laid at.
  network::EditDefensiveMapEvent edit;
  const SavedGame upgraded = ann.Saved();
  for (const auto& [key, cell] : upgraded.defensive().gridmap()) {
    if (cell.griddata().repaired() && cell.griddata().baseid() != 0) (*edit.mutable_gridmap())[key] = cell;
  }
  // The upgrade raised the walls and left the piece at 450201, so the first case sends exactly
  // what is stored.
  ASSERT_EQ(edit.gridmap().at(KeyOf(31, 24)).griddata().baseid(), static_cast<uint32_t>(kLinkAcross + 1));
  // Sends the full edit with only the piece replaced, and returns the status with the level stored
  // afterwards: 450203 - 450200 is 3. The edit is copied so that the cases don't build on each
  // other's requests.
  const auto linkAfter = [&](int level) {
    network::EditDefensiveMapEvent sent = edit;
    (*sent.mutable_gridmap())[KeyOf(31, 24)] = link(level);
    const int code = ann.Try(cmd::EditDefensiveMap, sent);
    return std::pair(code, ann.Saved().defensive().gridmap().at(KeyOf(31, 24)).griddata().baseid() - kLinkAcross);
  };
  struct Case {
    const char* what;
    int level;
    int code;
  };
  const Case cases[] = {
      {"as laid, below the walls", 1, network::StatusSuccess},
      {"at the walls' level", 2, network::StatusSuccess},
      {"at the codex's level, as the editor lays a piece", 3, network::StatusSuccess},
      {"above both", 4, network::StatusAddWallLinkError},
      {"of no level", 0, network::StatusAddWallLinkError},
  };
  // The order matters for the stored level: the accepted cases end at 3, so after the refusals of
  // 4 and 0 the piece must still be at or below 3.
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const auto [code, stored] = linkAfter(each.level);
    EXPECT_EQ(code, each.code);
    if (code == 0) EXPECT_EQ(stored, static_cast<uint32_t>(each.level));
    EXPECT_LE(stored, 3u);
  }
}

TEST(DefenceServer, AResearchEndsByTheClockBeforeTheLoginData) {
  constexpr int kMine = 470101;
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().With(data::VariableMoney, 1000));
  // The price is sent as a positive 300 here, unlike the negative counts of a repair.
  network::ResearchRoomUpgradeEvent research;
  research.set_id(kMine);
  *research.mutable_spend() = Supply(data::VariableMoney, 300);
  ann.Ask(cmd::ResearchRoomUpgrade, research);
  EXPECT_EQ(ann.Try(cmd::ResearchRoomUpgrade, research), network::StatusStatusError) << "one at a time";
  // Gives the `losses` of the standing mine, which serves as its stock. The result of the search
  // is used directly, so there must be a repaired mine on the map.
  const auto builtMine = [](const data::DefensiveData& defence) {
    const std::vector<data::DefensiveGridData> mines = AllOf(defence, kMineBase);
    return std::ranges::find_if(mines, &data::DefensiveGridData::repaired)->losses();
  };
  const int stock = builtMine(ann.Saved().defensive());

  server.Advance(3min);
  // Nothing is sent between the passing of time and the login, so the research must be settled
  // before the login data is put together for these checks to hold.
  const data::DefensiveData defence = ann.Login().defensive();
  EXPECT_TRUE(defence.researchupgrade().finish());
  EXPECT_EQ(defence.buildingmapping().at(kMineBase).currentlevel(), 2);
  EXPECT_GT(builtMine(defence), stock) << "the larger mine holds more";
}

}  // namespace

TEST(DefenceServer, TheLoginDataGivesTheKeepTheLevelOfItsMappingOrElseOfItsCell) {
  // The mapping holds the keep's level once it is there, whatever its cell shows, a moved keep's too; a map stored
  // without it takes the level of the keep on the map, or none, and keeps it at the logins after.
  constexpr int kKeep = 400101;
  // One starting state of the map and the level expected after a login. The keep's ids run from
  // 400101 at level 1, so kKeep + 2, or 400103, stands for level 3.
  struct Row {
    const char* map;
    int mapped;  ///< The mapping's level, 0 for none.
    int cell;    ///< The keep's id on the map, 0 for none.
    int level;
  };
  const Row rows[] = {
      {"mapped below its cell, as after an upgrade the map has not shown", 2, kKeep + 2, 2},
      {"mapped, its cell moved off the map", 4, 0, 4},
      {"without a mapping", 0, kKeep + 2, 3},
      {"without a mapping or a keep", 0, 0, 0},
  };
  for (const Row& row : rows) {
    // A new server for each row, so that a level stored by one row can't reach the next.
    TestServer server;
    const TestUser ann = server.AddUser(Account::PastTutorial());
    ann.Edit([&](SavedGame& game) {
      data::DefensiveData& map = *game.mutable_defensive();
      // Erased first, so that a row with `mapped` 0 really starts without an entry, whatever the
      // new account came with.
      map.mutable_buildingmapping()->erase(kKeep);
      if (row.mapped > 0) (*map.mutable_buildingmapping())[kKeep].set_currentlevel(row.mapped);
      bool placed = false;
      for (auto& [key, cell] : *map.mutable_gridmap()) {
        // Compares the kind and not the id, so that a keep of any level is found. The first such
        // cell takes the row's id and any others are cleared, which leaves one keep at most.
        if (KindOfObject(static_cast<int>(cell.griddata().baseid())) != KindOfObject(kKeep)) continue;
        if (row.cell == 0 || placed) {
          cell.clear_griddata();
        } else {
          cell.mutable_griddata()->set_baseid(row.cell);
          placed = true;
        }
      }
      // A failed ASSERT returns from this lambda only, not from the test around it.
      ASSERT_EQ(placed, row.cell != 0) << row.map;
    });
    // The first login works out the level and stores it; the second shows that the stored level is
    // kept.
    for (int login = 0; login < 2; ++login) {
      ann.Login();
      const data::DefensiveData map = ann.Saved().defensive();
      // Checked before at(), which would abort the whole test program on a missing key. In the
      // last row the entry must exist even though its level is 0.
      ASSERT_TRUE(map.buildingmapping().contains(kKeep)) << row.map;
      EXPECT_EQ(map.buildingmapping().at(kKeep).currentlevel(), row.level) << row.map << ", login " << login;
    }
  }
}
