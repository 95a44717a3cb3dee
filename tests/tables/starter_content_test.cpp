/*
 * Checks the shipped tables and map templates against each other, so that a change to the data
 * that breaks a rule of play fails here. The fixture reads each table from the assets folder into
 * the texts of its base class, loads them all and builds the indexes, and the tests then query the
 * manager. Maps and the two languages of the texts are read from their files directly, past the
 * manager. Most checks walk whole tables and name the offending row in the failure message.
 */
#include <regex>
#include <set>

#include "base/json.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "tables/game_constants.h"
#include "tables/object_ids.h"
#include "tables/records/map_template.h"
#include "tables/table_enums.h"
#include "tables/tables_test.h"

namespace {

using testing::IsEmpty;

/// The tables as the game ships them.
class StarterContent : public TablesTest {
 protected:
  // The texts must be in place before the load, which asks the provider for them, and Initialize
  // must follow the load because the lookup by object type is built from the loaded rows.
  StarterContent() {
    for (const std::string& name : TableDataMgr::GetTableNames()) {
      texts[name] = Files::Read(Folders::Assets() / "Table" / (name + ".json"));
    }
    TableDataMgr::LoadAllTableData();
    TableDataMgr::Initialize();
  }

  static MapDataCache Map(const std::string& name) {
    return FromJson<MapDataCache>(Files::Read(Folders::Assets() / "Map" / (name + ".json")));
  }

  /// English and Chinese of every text id.
  static std::map<int, std::pair<std::string, std::string>> Texts() {
    std::map<int, std::pair<std::string, std::string>> result;
    const Json table = Json::Parse(Files::Read(Folders::Assets() / "Table" / "TextTableData.json"));
    for (const Json& row : table.AsArray()) {
      const Json& languages = row["textDic"];
      // A language that is absent or not a string reads as empty, so that the test of both
      // languages can report the id instead of stopping here.
      const auto text = [&](std::string_view language) {
        const Json* value = languages.Find(language);
        return value && value->IsString() ? value->AsString() : std::string();
      };
      result[row["id"].AsInt()] = {text("English"), text("Chinese")};
    }
    return result;
  }

  /// The merge chains of the base camp, by kind: every level, lowest first. Chapter pieces (61xx, 80xx) and the
  /// festival's (81xx) are left out.
  static std::map<int, std::vector<Ref<const MapObjectTableData>>> Chains() {
    std::map<int, std::vector<Ref<const MapObjectTableData>>> chains;
    for (const auto& row : TableDataMgr::GetAllMapObjectTableData()) {
      // The series is the type without its last two digits: type 6105 gives 61 and is skipped.
      const int series = row->objectType / 100;
      if (series == 61 || series == 80 || series == 81) continue;
      // Rows are appended in table order and not sorted, so "lowest first" depends on the table.
      // The test of the chains checks that the levels run 1, 2, 3 and so on.
      if (row->level > 0 && row->group != kMonsterGroup && !row->detachGrid) chains[row->objectType].push_back(row);
    }
    // A kind counts as a chain only if its first row can merge and it has at least two levels.
    // Each vector has a front, because a key is created together with its first row.
    std::erase_if(chains, [](const auto& chain) {
      return !TableDataMgr::TryGetSingleMergeEventTableData(chain.second.front()->id) || chain.second.size() < 2;
    });
    return chains;
  }

  static constexpr int kMonsterGroup = 5;
};

TEST_F(StarterContent, EveryBakedTableLoadsWithoutAnErrorLine) {
  // The fixture's constructor has already loaded all the tables, so whatever the load complained
  // about is in the log by now.
  EXPECT_THAT(log.Take(), IsEmpty());
  EXPECT_FALSE(TableDataMgr::GetObjectsByType(ObjectKind::kBaseCamp).empty());
  const auto& levels = TableDataMgr::GetAllRoleLevelTableData();
  // This has to stop the test on a mismatch, since the loop below indexes 30 rows. The loop also
  // demands that the row of level n sits at index n - 1.
  ASSERT_EQ(levels.size(), 30u);
  for (int level = 1; level <= 30; ++level) EXPECT_EQ(levels[level - 1]->id, level);
}

TEST_F(StarterContent, TheFixedMapTemplatesCoverTheirGrids) {
  for (const char* file : {"Base_Camp", "Defensive_Camp", "guide_map"}) {
    const auto map = Map(file);
    EXPECT_GT(map.width, 0) << file;
    // A grid of width 3 and height 2, for example, must list 6 cells, so empty cells have to be
    // present in the file too.
    EXPECT_EQ(std::ssize(map.dataList), map.width * map.height) << file;
  }
}

TEST_F(StarterContent, TenChainsOfFiveToEightLevelsMergeUpAndTellTheirLevelsApart) {
  const auto texts = Texts();
  int longChains = 0;
  // These are gathered over all chains: one row with an area of 2 by 2 and one with the water
  // terrain are enough.
  bool large = false, onWater = false;
  for (const auto& [kind, chain] : Chains()) {
    SCOPED_TRACE(kind);
    if (chain.size() >= 5 && chain.size() <= 8) ++longChains;
    // Equal names collapse in a set, so a chain of six levels in which two share a name leaves
    // five entries and fails the size check below.
    std::set<std::string> names, chineseNames;
    for (size_t i = 0; i < chain.size(); ++i) {
      const auto& row = *chain[i];
      EXPECT_EQ(row.level, static_cast<int>(i) + 1) << row.id;
      const auto merge = TableDataMgr::TryGetSingleMergeEventTableData(row.id);
      // Each level must merge into exactly the next row of its chain, and the last must have no
      // merge event at all.
      if (i + 1 < chain.size()) {
        EXPECT_TRUE(merge && merge->targetId == chain[i + 1]->id) << row.id << " does not merge into the next level";
      } else {
        EXPECT_FALSE(merge) << "the top " << row.id << " merges";
      }
      names.insert(texts.contains(row.name) ? texts.at(row.name).first : "");
      chineseNames.insert(texts.contains(row.name) ? texts.at(row.name).second : "");
      EXPECT_TRUE(texts.contains(row.describe)) << row.id;
      large |= row.area == std::vector{2, 2};
      onWater |= row.specialTerrain == 1;
    }
    EXPECT_EQ(names.size(), chain.size()) << "two levels share an English name";
    EXPECT_EQ(chineseNames.size(), chain.size()) << "two levels share a Chinese name";
  }
  EXPECT_GE(longChains, 10);
  EXPECT_TRUE(large);
  EXPECT_TRUE(onWater);
}

TEST_F(StarterContent, FourMonsterFamiliesHatchFromEggsAndFightInTheirOwnWays) {
  // One entry for each distinct way of fighting. Two families with the same three values collapse
  // into one, which makes the set smaller than the count of families.
  std::set<std::tuple<int, double, int>> ways;
  int families = 0;
  for (const auto& row : TableDataMgr::GetAllMapObjectTableData()) {
    // Only the first level of each monster type is visited, so a family is looked at once.
    if (row->group != kMonsterGroup || row->level != 1) continue;
    const auto kinds = TableDataMgr::GetObjectsByType(row->objectType);
    SCOPED_TRACE(row->id);
    EXPECT_FALSE(TableDataMgr::TryGetSingleMonsterTableData(row->id)) << "the first level is the egg";
    EXPECT_TRUE(TableDataMgr::TryGetSingleMergeEventTableData(row->id)) << "eggs hatch by merging";
    // Smaller types still have to pass the two egg checks above, but they are not counted as
    // families.
    if (kinds.size() < 5) continue;  // the egg and four kinds
    ++families;
    // The first hatched monster is the second level, and its id directly follows that of the egg:
    // egg 100 would hatch into 101.
    const auto monster = TableDataMgr::GetSingleMonsterTableData(row->id + 1);
    ways.insert({monster->classification, monster->attackDistance, monster->attackPriority});
    // A family changes its look from level to level: its card in the codex shows it as it hatches, which is how
    // a player first meets it.
    const auto card = TableDataMgr::GetSingleItemTypeTableData(row->objectType);
    EXPECT_EQ(card->handbookDisplay, monster->id) << "the codex shows the family by another look";
  }
  EXPECT_GE(families, 4);
  EXPECT_EQ(std::ssize(ways), families) << "two families fight alike";
}

/// A working monster would otherwise cover the camp with what it brings.
TEST_F(StarterContent, EveryHarvestRunsOutAndThenGrowsAgainOrIsUsedUp) {
  int usedUp = 0;
  for (const auto& row : TableDataMgr::GetAllHarvestEventTableData()) {
    SCOPED_TRACE(row->id);
    EXPECT_GE(row->harvestCount, 0) << "endless";
    // A count of 0 is accepted only if a time event with the same id exists to refill the stock.
    if (row->harvestCount == 0) {
      EXPECT_TRUE(TableDataMgr::TryGetSingleTimeEventTableData(row->id)) << "a stock without a timer gives nothing";
    } else {
      // Both sides are bools, so this is an exclusive or: a charge time of 60 with
      // exhaustionDestroy unset passes, while having both or neither fails.
      EXPECT_NE(row->chargeTime > 0, row->exhaustionDestroy) << "it should either grow again or be used up";
    }
    usedUp += row->exhaustionDestroy;
  }
  EXPECT_GT(usedUp, 0);
}

/// Every level of every chain comes, in the end, from what stands on the island.
TEST_F(StarterContent, PlayReachesEveryLevelOfEveryChainFromTheIsland) {
  // A search from the objects on the map: `reached` holds each id ever seen, `open` those whose
  // outputs are still to be followed. The order of the visits does not matter, as only the final
  // set is compared.
  std::set<int> reached;
  std::vector<int> open;
  const auto reach = [&](int id) {
    // Cells without an object are dropped by the test for ids above 0. An id enters `open` only on
    // its first insertion, which is what ends the search even though objects can produce each
    // other.
    if (id > 0 && reached.insert(id).second) open.push_back(id);
  };
  const auto map = Map("Base_Camp");
  for (const auto& cell : map.dataList) reach(cell.id);
  for (const auto& entrance : map.entranceList) reach(entrance.entranceId);

  // An output list names objects as [1,id...] and Loot rows as [2,id...].
  const std::regex item(R"(\[(1|2),(\d+))");
  std::set<int> lootsSeen;
  // The whole row is scanned as JSON text, so each list in it is found without naming its field.
  // In "[[1,101],[2,7,500]]" object 101 is reached and Loot row 7 is followed, while the weight
  // 500 is passed over. A std::function is needed because the lambda calls itself.
  std::function<void(const std::string&)> reachList = [&](const std::string& list) {
    for (std::sregex_iterator it(list.begin(), list.end(), item), end; it != end; ++it) {
      const int id = std::stoi((*it)[2]);
      if ((*it)[1] == "1") {
        reach(id);
      } else if (lootsSeen.insert(id).second) {
        if (const auto loot = TableDataMgr::TryGetSingleLootTableData(id)) reachList(ToJson(*loot));
      }
    }
  };
  while (!open.empty()) {
    const int id = open.back();
    open.pop_back();
    if (const auto row = TableDataMgr::TryGetSingleTapEventTableData(id)) reachList(ToJson(*row));
    if (const auto row = TableDataMgr::TryGetSingleHarvestEventTableData(id)) reachList(ToJson(*row));
    if (const auto row = TableDataMgr::TryGetSingleSpawnEventTableData(id)) reachList(ToJson(*row));
    if (const auto row = TableDataMgr::TryGetSingleTimeEventTableData(id)) reachList(ToJson(*row));
    // A merge gives its target as a plain id, which the pattern for lists would not match, so it
    // is added separately from the lists.
    if (const auto row = TableDataMgr::TryGetSingleMergeEventTableData(id)) {
      reach(row->targetId);
      reachList(ToJson(*row));
    }
  }
  for (const auto& [kind, chain] : Chains()) {
    for (const auto& row : chain) EXPECT_TRUE(reached.contains(row->id)) << row->id << " is never made in play";
  }
}

TEST_F(StarterContent, TheIslandLiesInTheCameraViewWithACuredStartDeadLandAndSealedAreas) {
  const auto map = Map("Base_Camp");
  ASSERT_EQ(map.width, 41);
  ASSERT_EQ(map.height, 41);
  std::map<std::pair<int, int>, MapGridGameData> cells;
  std::set<int> deadLevels, seals;
  int wonOnDeadLand = 0;
  for (const auto& cell : map.dataList) {
    cells[{cell.x, cell.y}] = cell;
    // Cells without land are stored for the lookups below but are exempt from the camera check and
    // the counts.
    if (cell.ld < 1) continue;
    // The view is a diamond-shaped region cut by sums and differences of the coordinates: (20, 20)
    // has difference 0 and sum 40 and lies inside, while (3, 3) has sum 6 and lies outside.
    EXPECT_TRUE(std::abs(cell.x - cell.y) <= 30 && cell.x + cell.y >= 7 && cell.x + cell.y <= 63)
        << "land at (" << cell.x << ", " << cell.y << ") is beyond the camera";
    if (cell.rot > 0) deadLevels.insert(cell.rot);
    if (cell.rot > 0 && cell.HasEntity()) ++wonOnDeadLand;
    if (cell.lk > 0) seals.insert(cell.lk);
  }
  for (const auto point : {std::pair{9, 9}, {11, 11}, {12, 11}, {20, 20}}) {
    EXPECT_GE(cells[point].ld, 1) << "no land at (" << point.first << ", " << point.second << ")";
  }
  // The block of 3 by 3 cells around (9, 9) must be land without dead levels or seals.
  for (int x = 8; x <= 10; ++x) {
    for (int y = 8; y <= 10; ++y) {
      const auto& cell = cells[std::pair{x, y}];
      EXPECT_TRUE(cell.ld > 0 && cell.rot == 0 && cell.lk == 0) << "(" << x << ", " << y << ") is not cured and open";
    }
  }
  EXPECT_GE(deadLevels.size(), 4u);
  EXPECT_GE(wonOnDeadLand, 20);
  EXPECT_GE(seals.size(), 8u);
  // A seal on the map carries the id of the unlock row that opens it, so a row whose id is on no
  // land cell would open nothing.
  for (const auto& area : TableDataMgr::GetAllMapUnlockTableData()) EXPECT_TRUE(seals.contains(area->id)) << area->id;
}

TEST_F(StarterContent, TheDefenceMapHoldsEveryTowerTrapWallAndMineInFiveLevels) {
  const auto map = Map("Defensive_Camp");
  EXPECT_GE(map.width, 48);
  EXPECT_LE(map.width, 56);
  EXPECT_EQ(Map("guide_map").width, map.width);
  std::set<int> kinds;
  for (const auto& cell : map.dataList) {
    // An object id is its type followed by two digits for the level: 420501 / 100 gives the type
    // 4205.
    if (cell.HasEntity()) kinds.insert(cell.id / 100);
  }
  // Towers, traps, the sentry post, the wall and the mines. The Honey Pot is the one trap whose panel shows no
  // figures, so it has one level.
  constexpr int kHoneyPot = 4205;
  const auto counted = [](int kind) {
    return (kind / 100 == 41 || kind / 100 == 42 || kind == ObjectKind::kSentryPost || kind == ObjectKind::WALL_TYPE ||
            kind / 100 == 47) &&
           kind != kHoneyPot;
  };
  std::map<int, int> levels;
  for (const auto& row : TableDataMgr::GetAllMapObjectTableData()) {
    // The key is created even when the row has level 0 and adds nothing, so a kind with no real
    // levels is still listed and fails the check for five.
    if (counted(row->objectType)) levels[row->objectType] += row->level > 0;
  }
  const int buildingKinds = std::ssize(levels);
  for (const auto& [kind, count] : levels) {
    EXPECT_GE(count, 5) << kind;
    EXPECT_TRUE(kinds.contains(kind)) << kind << " is not on the defence map";
  }
  EXPECT_GE(buildingKinds, 10);
}

TEST_F(StarterContent, SevenChaptersTenFightLevelsAndEveryTextInBothLanguages) {
  int chapters = 0;
  // Adding the comparison counts the rows, as true adds 1. Only rows with levelType 1 are
  // chapters.
  for (const auto& level : TableDataMgr::GetAllLevelTableData()) chapters += level->levelType == 1;
  EXPECT_GE(chapters, 7);
  EXPECT_EQ(TableDataMgr::GetAllFightLevelTableData().size(), 10u);
  for (const auto& [id, text] : Texts()) {
    EXPECT_FALSE(text.first.empty() || text.second.empty()) << id;
  }
}

TEST_F(StarterContent, TheDefenceStepsAreSealedInTheTemplateAndTheirPilesLieApart) {
  constexpr int kCentre = 26;  // the defence map's piles are pushed away from here
  constexpr int kPileDistance = 10;
  constexpr int kMostCells = 64;
  std::map<std::pair<int, int>, MapGridGameData> cells;
  // The loop keeps the temporary map alive, because dataList is a direct member of it.
  for (const auto& cell : Map("Defensive_Camp").dataList) cells[{cell.x, cell.y}] = cell;
  const auto& steps = TableDataMgr::GetAllDefensiveUnlockTableData();
  ASSERT_GT(steps.size(), 4u) << "four steps show at a time, and one more rises";
  std::set<std::pair<int, int>> piles;
  for (size_t i = 0; i < steps.size(); ++i) {
    const auto& step = steps[i];
    EXPECT_EQ(step->id, static_cast<int>(i + 1));
    // The two reads below need both coordinates, so a row without them stops the test.
    ASSERT_EQ(step->barPos.size(), 2u) << step->id;
    const int bx = step->barPos[0], by = step->barPos[1];
    // A bar on the centre itself would have no direction to be pushed in, and the division by the
    // length below would be by zero.
    ASSERT_FALSE(bx == kCentre && by == kCentre) << step->id;
    // The area is a flat list of x, y, x, y, so 64 cells are 128 numbers.
    EXPECT_LE(step->area.size(), 2u * kMostCells) << step->id;
    // Comparing j + 1 keeps the second number of the pair inside the list and avoids subtracting
    // from an unsigned size, which would wrap on an empty list.
    for (size_t j = 0; j + 1 < step->area.size(); j += 2) {
      const int seal = cells[{step->area[j], step->area[j + 1]}].lk;
      EXPECT_EQ(seal, step->id) << "(" << step->area[j] << ", " << step->area[j + 1] << ") of step " << step->id;
    }
    // The pile's centre, as the client finds it, and its block of 8 by 8 cells.
    const float dx = static_cast<float>(bx - kCentre), dy = static_cast<float>(by - kCentre);
    const float length = std::sqrt(dx * dx + dy * dy);
    // The pile lies ten cells further out than the bar on the line from the centre. A bar at (36,
    // 26) has dx 10, dy 0 and length 10, which puts the pile at (46, 26) and its block on x 42 to
    // 49 and y 22 to 29.
    const int px = static_cast<int>(std::ceil(bx + kPileDistance * dx / length));
    const int py = static_cast<int>(std::ceil(by + kPileDistance * dy / length));
    for (int x = px - 4; x < px + 4; ++x) {
      // The insertion fails for a cell that an earlier step's pile already covers. Blocks may
      // touch but not overlap.
      for (int y = py - 4; y < py + 4; ++y) EXPECT_TRUE(piles.insert({x, y}).second) << "step " << step->id;
    }
  }
}

/// The level from which a task of this kind can be done, and the fight levels that must be won first; none for the
/// kinds that the island offers from the start.
std::optional<std::pair<int, int>> WhatOpens(TaskType type) {
  constexpr int kGuildLevel = 10;   // guilds open at this player level
  constexpr int kGuidedFights = 5;  // the raids open once the guided fight levels 1001 to 1005 have a star
  switch (type) {
    case TaskType::VisitFriends:
      return std::pair{ConstValue(GameConst::kFriendButtonLevel), 0};
    case TaskType::Chapter_Progress:
      return std::pair{ConstValue(GameConst::kChapterLevel), 0};
    case TaskType::BuyBlindBox:
      return std::pair{ConstValue(GameConst::kBlindBoxLevel), 0};
    case TaskType::PVP_Steal_Gold:
    case TaskType::PVP_Battle_Count:
    case TaskType::PVP_Attack_Destroy_Item_Count:
    case TaskType::PVP_Battle_Win:
    case TaskType::PVP_Get_Trophy_Count:
      // Both conditions apply to raids: the player level and the number of guided fights won.
      return std::pair{ConstValue(GameConst::kChapterLevel), kGuidedFights};
    case TaskType::Join_Guild:
    case TaskType::Guild_Donate_Gold:
    case TaskType::Support_Alliess_Monster:
      return std::pair{kGuildLevel, 0};
    default:
      // This is an empty optional and not a pair of zeros, so the caller skips both checks.
      return {};
  }
}

// A chain shows one task at a time, and a task waits for the player level of its row: no task is offered before the
// player can do what it asks.
TEST_F(StarterContent, NoTaskOfTheIslandComesBeforeWhatItAsksForOpens) {
  for (const int first : {1001, 2001, 3001}) {
    int offeredAt = 1;
    int fightsWon = 0;
    for (auto task = TableDataMgr::TryGetSingleTaskTableData(first); task;
         task = TableDataMgr::TryGetSingleTaskTableData(task->nextTask)) {
      SCOPED_TRACE(task->id);
      // A later task waits for the earlier ones of its chain, so the level never falls: rows with
      // levels 5 and then 3 are both offered at 5.
      offeredAt = std::max(offeredAt, task->gamerLevel);
      const auto type = static_cast<TaskType>(task->targetType);
      if (const auto opens = WhatOpens(type)) {
        EXPECT_GE(offeredAt, opens->first) << "offered at level " << offeredAt;
        EXPECT_GE(fightsWon, opens->second) << "offered before the raids open";
      }
      // Counted after the check above, because a task can rely on the fights that earlier tasks
      // demanded but not on its own. Once a chapter task with count 5 is passed, raid tasks may
      // follow.
      if (type == TaskType::Chapter_Progress) fightsWon = std::max(fightsWon, task->count);
      // A nextTask of 0 ends the chain, and leaving here avoids looking up a row with id 0.
      if (task->nextTask == 0) break;
    }
  }
}

TEST_F(StarterContent, EveryRuinHasARepairAndTheDefenceRulesHaveTheirNumbers) {
  int ruins = 0;
  for (const auto& row : TableDataMgr::GetAllMapObjectTableData()) {
    // A row is a ruin by either of two marks, its identification or its type, and is skipped only
    // when it has neither.
    if (row->objectIdentification != static_cast<int>(ObjectIdentification::Ruins) &&
        row->objectType != ObjectKind::RUIN_NON_DEFENSIVE_BUILDING)
      continue;
    ++ruins;
    const auto repair = TableDataMgr::TryGetSingleTapEventTableData(row->id);
    // The cost is read through the pointer below, so a missing repair or cost must stop the test.
    ASSERT_TRUE(repair && repair->cost) << row->id;
    EXPECT_THAT(repair->outputType, testing::AllOf(testing::Ge(1), testing::Le(3))) << row->id;
    if (row->objectType == ObjectKind::WALL_TYPE) EXPECT_EQ(repair->cost->count, 0) << "walls are repaired for free";
  }
  EXPECT_GT(ruins, 10);
  for (const auto& step : TableDataMgr::GetAllResearchUpgradeTableData()) {
    EXPECT_NE(step->id / 100, ObjectKind::kBaseCamp) << "the keep rises with the player's level";
    // For example, a step with id 410102 must lead to 410103, the same type one level up.
    EXPECT_EQ(step->targetId, step->id + 1) << "a research raises its building by one level";
    // The panel that offers the research shows the life of both levels.
    for (const int id : {step->id, step->targetId}) EXPECT_TRUE(TableDataMgr::TryGetSingleTowerTableData(id)) << id;
  }
  for (const GameConst constant :
       {GameConst::kTimePriceDivisor, GameConst::kTimePriceExponent, GameConst::kObstacleRegrowSeconds,
        GameConst::kObstacleFreeRadius, GameConst::kEditFormationLevel}) {
    // ConstValue throws for a constant that the table lacks, so this comparison concerns those
    // that are present but not positive.
    EXPECT_GT(ConstValue(constant), 0) << static_cast<int>(constant);
  }
  const auto& levels = TableDataMgr::GetAllRoleLevelTableData();
  EXPECT_TRUE(std::ranges::any_of(levels, [](const auto& level) { return level->houseLevel > 0; }));
  EXPECT_TRUE(std::ranges::all_of(levels, [](const auto& level) { return level->rebirthBlockLimit > 0; }));
}

}  // namespace
