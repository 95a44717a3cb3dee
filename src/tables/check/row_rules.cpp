// What the readers of the tables take for granted.
#include <fmt/format.h>

#include <algorithm>

#include "base/strings.h"
#include "tables/check/checked_tables.h"
#include "tables/table_data_mgr.h"

namespace {

// Tests only how many values a cell holds, not what they are. Other checks in this file step
// through the same lists in pairs and leave it to this one to report an odd count.
void CheckListShapes(CheckedTables& tables) {
  // The test is a plain function pointer, so the lambdas passed in cannot capture anything.
  const auto expectSize = [&](std::string_view names, std::string_view shape, bool (*fits)(size_t)) {
    tables.ForEachCell(names, [&](const CheckedRow& row, const std::string& column) {
      tables.Expect(fits(row.Values(column).size()), row, fmt::format("{} must {}", column, shape));
    });
  };
  expectSize(
      "Loot.outputItems WordBlockList.content TimeEvent.outputCount FeedEvent.output Level.firstPassReward "
      "Level.freeRewardA Level.fileName Rank.needTrophy DefensiveUnlock.area",
      "be given", [](size_t size) { return size > 0; });
  expectSize("Level.cameraPos DefensiveUnlock.barPos", "hold two numbers", [](size_t size) { return size == 2; });
  expectSize("MapObject.area MapUnlock.barPos Task.targetUpgrade", "hold two numbers or none",
             [](size_t size) { return size == 0 || size == 2; });
  // An empty list passes, as 0 is even. DefensiveUnlock.area must not be empty, which is why it
  // also stands in the first group.
  expectSize(
      "MapUnlock.area MapUnlock.specialItemsPos DefensiveUnlock.area FeedEvent.consumable Level.unlockLevelList "
      "FightLevel.frontLevel",
      "hold pairs", [](size_t size) { return size % 2 == 0; });
  // The message spells out the number, so it has to be edited by hand if kCombatUnitKinds changes.
  expectSize("Monster.basicAttackPower Monster.attackPower Tower.basicAttackPower Tower.attackPower Trap.attackPower",
             "hold ten numbers or none", [](size_t size) { return size == 0 || size == kCombatUnitKinds; });
  expectSize("Level.taskList", "hold at most three tasks", [](size_t size) { return size <= 3; });
}

// The need runs one way: a Level row with freeRewardNumB but no freeRewardB is reported, while
// freeRewardB alone passes.
void CheckCompanionColumns(CheckedTables& tables) {
  struct Need {
    const char* table;
    const char* given;
    const char* needed;
  };
  constexpr Need kNeeds[] = {
      {"TapEvent", "mainOutput", "mainOutputCount"},    {"MergeEvent", "extraItems1", "extraItemCount1"},
      {"MergeEvent", "extraItems2", "extraItemCount2"}, {"MergeEvent", "extraItems3", "extraItemCount3"},
      {"DestructEvent", "outputCount", "output"},       {"Level", "freeRewardNumB", "freeRewardB"},
      {"Level", "freeRewardNumC", "freeRewardC"},       {"Level", "payRewardNum", "payReward"},
  };
  for (const auto& [table, given, needed] : kNeeds) {
    for (const CheckedRow& row : tables.Rows(table)) {
      tables.Expect(!row.Has(given) || row.Has(needed), row, fmt::format("{} needs {}", given, needed));
    }
  }
}

void CheckOrder(CheckedTables& tables) {
  // Some lookups depend on this order. GetTopTowerForType and its siblings take the last row of a
  // run as the highest level, and the trophy lookup takes the last Rank row as the last step.
  for (const char* table : {"Tower", "Trap", "TimeEvent", "House", "Rank", "RoleLevel"}) {
    const auto& rows = tables.Rows(table);
    // Finds the first row whose id is below the one before it. Equal ids pass, and one fault is
    // given for each table: ids 1, 3, 2, 5, 4 report only 2.
    const auto stray = std::ranges::is_sorted_until(rows, {}, &CheckedRow::id);
    if (stray != rows.end()) tables.Report(table, stray->id, "rows must be sorted by id");
  }
  const std::pair<const char*, int> runs[] = {{"Level", 1}, {"DefensiveUnlock", 1}, {"DefensiveShop", 101}};
  // The pair is copied, so next can count up while the table of starting ids stays constant.
  for (auto [table, next] : runs) {
    for (const CheckedRow& row : tables.Rows(table)) {
      if (row.id == 0) continue;  // a placeholder that readers skip
      tables.Expect(row.id == next, row, fmt::format("ids must have no gaps: expected {}", next));
      // Counting goes on from the id found, so one gap gives one fault: with 1, 2, 4, 5 only 4 is
      // reported, as 3 was expected.
      next = row.id + 1;
    }
  }
}

void CheckObjects(CheckedTables& tables) {
  // Collected before the MapObject rows are read, because ruins and locked objects are looked up
  // in it.
  std::set<int> priced;
  for (const CheckedRow& row : tables.Rows("TapEvent")) {
    if (row.Has("cost")) priced.insert(row.id);
  }
  for (const CheckedRow& row : tables.Rows("MapObject")) {
    const int kind = row.Int("objectType");
    // Row 600102 must have objectType 6001. Two cases are let through: objectType 0, and
    // kPurifyPower, whose short id 6010 would give 60.
    tables.Expect(
        kind == KindOfObject(row.id) || kind == ObjectKind::CONVERSION_DEVIC || row.id == ObjectId::kPurifyPower, row,
        "objectType must be id / 100");
    const bool ruins = ObjectIdentification{row.Int("objectIdentification")} == ObjectIdentification::Ruins;
    // An object locked from the start needs a price unless it is a limited-time paid one.
    const bool locked = row["initLock"].AsBool() && !row["limitedTimePaidObject"].AsBool();
    tables.Expect(!(ruins || locked) || priced.contains(row.id), row, "needs a TapEvent row with a cost");
  }
  for (const CheckedRow& row : tables.Rows("FeedEvent")) {
    const Json::Array foods = row.Values("consumable");
    // Foods come in pairs with the object id first, and the second number is not checked here.
    // Only the first is read, so an odd list does not run past its end. Unlike CheckId, this does
    // not excuse an id of 0.
    for (size_t i = 0; i < foods.size(); i += 2) {
      tables.Expect(tables.HasRow("MapObject", foods[i].AsInt()), row,
                    "consumable names the missing " + foods[i].Dump());
    }
  }
}

// The attack phase is the shorter of the cooldown and the animation, both in seconds. With a
// cooldown of 1.5 and an animation of 0.75, the phase is 0.75, so an attackForward of 0.5 passes
// and one of 0.75 does not.
void CheckAttackCycle(CheckedTables& tables, const CheckedRow& row) {
  constexpr int kStepMilliseconds = 20;
  if (row.Number("bulletCd") <= 0) return;  // a building that never attacks
  const double phase = std::min(row.Number("bulletCd"), row.Number("originalAnimationDuration"));
  if (row.table == "Tower" && row["highFrequencyAttack"].AsBool()) {
    // The phase is cut to whole milliseconds first: 0.5 s gives 500 and passes, while 0.25 s gives
    // 250, which leaves 10 and fails.
    tables.Expect(static_cast<int64_t>(phase * 1000) % kStepMilliseconds == 0, row,
                  "a continuous attack's phase must be a multiple of 20 ms");
  } else {
    tables.Expect(row.Number("attackForward") < phase, row, "attackForward must be shorter than the attack phase");
  }
}

void CheckCombat(CheckedTables& tables) {
  for (const char* table : {"Monster", "Tower", "LevelEnemy"}) {
    for (const CheckedRow& row : tables.Rows(table)) CheckAttackCycle(tables, row);
  }
  for (const CheckedRow& row : tables.Rows("Trap")) {
    tables.Expect(row.Number("effectiveTime") < row.Number("animationTime"), row,
                  "effectiveTime must be shorter than animationTime");
    // All levels of a trap share one Skill row: a trap with id 610901 needs Skill row 6109.
    tables.Expect(tables.HasRow("Skill", KindOfObject(row.id)), row, "needs a Skill row whose id is its kind");
  }
  for (const CheckedRow& row : tables.Rows("Skill")) {
    constexpr int kSplit = 3, kSummon = 4, kLastEffect = 8;
    const int effect = row.Int("skillEffect");
    // Splitting and summoning take two numbers, other effects one. More than that is accepted, and
    // an effect out of range is still held to one.
    const size_t values = effect == kSplit || effect == kSummon ? 2 : 1;
    tables.Expect(effect >= 1 && effect <= kLastEffect, row, "skillEffect must be 1 to 8");
    tables.Expect(row.Values("skillValue").size() >= values, row, fmt::format("skillValue needs {} numbers", values));
  }
}

// Passes when the source brings no test for map templates.
void ExpectMap(CheckedTables& tables, const CheckedRow& row, const std::string& name) {
  const auto& hasMap = tables.Source().hasMapTemplate;
  tables.Expect(!hasMap || hasMap(name), row, fmt::format("there is no map template \"{}\"", name));
}

/// The column holds pairs of level kind and level id.
void ExpectLevels(CheckedTables& tables, const CheckedRow& row, std::string_view column, bool onlyFightLevels) {
  constexpr int kMergeChapter = 1;
  const Json::Array pairs = row.Values(column);
  // Stops before a last kind that has no id after it; CheckListShapes reports such a list.
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    // The pairs 1, 12, 2, 1001 look up Level 12 and FightLevel 1001. With onlyFightLevels the kind
    // is ignored and both ids are sought in FightLevel.
    const char* table = !onlyFightLevels && pairs[i].AsInt() == kMergeChapter ? "Level" : "FightLevel";
    const int id = pairs[i + 1].AsInt();
    tables.Expect(tables.HasRow(table, id), row, fmt::format("{} names the missing {} {}", column, table, id));
  }
}

void CheckChapters(CheckedTables& tables) {
  for (const CheckedRow& row : tables.Rows("Level")) {
    tables.Expect(!tables.HasRow("FightLevel", row.id), row, "a fight level has the same id");
    ExpectLevels(tables, row, "unlockLevelList", false);
    // A missing fileName is already a fault in CheckListShapes, so it is not reported again as a
    // missing map.
    if (row.Has("fileName")) ExpectMap(tables, row, row["fileName"].AsString());
  }
  for (const CheckedRow& row : tables.Rows("FightLevel")) {
    ExpectLevels(tables, row, "frontLevel", true);
    // A fight level has no column for its map: the template is named after the id, so row 1001
    // needs "1001".
    ExpectMap(tables, row, std::to_string(row.id));
  }
}

// Bands must join without gaps in file order, starting at 0. After 0 to 99 the next must start at
// 100; if it started at 101, GetSingleRankTableDataByTrophy would find no row for 100. The next
// start is taken from the band found, so one gap does not spoil the rows after it.
void CheckRanks(CheckedTables& tables) {
  float next = 0;
  for (const CheckedRow& row : tables.Rows("Rank")) {
    if (!row.Has("needTrophy")) continue;
    const auto band = FromJsonValue<Range>(row["needTrophy"]);
    tables.Expect(band.min == next, row, fmt::format("needTrophy must start at {}", next));
    next = band.max + 1;
  }
}

void CheckShops(CheckedTables& tables) {
  constexpr int kMonthCard = 101, kSuperMonthCard = 102;
  const auto& packages = tables.Rows("Purchase");
  // Compares positions in the file, not ids. A missing row counts as standing at the end, so
  // without row 101 nothing is reported here; CheckFixedIds covers that case.
  if (std::ranges::find(packages, kMonthCard, &CheckedRow::id) <
      std::ranges::find(packages, kSuperMonthCard, &CheckedRow::id)) {
    tables.Report("Purchase", kMonthCard, "must be listed after row 102");
  }
  for (const CheckedRow& row : tables.Rows("MergeEggActivity")) {
    tables.Expect(row.Values("needNum").size() == row.Values("rewardNum").size(), row,
                  "needNum and rewardNum must have one number for each stage");
  }
  // Rising prices stop at the limit, so a limit of 0 would give these goods away after the first.
  constexpr int kResourceStore = 2, kBlindBoxOffers = 6;
  for (const CheckedRow& row : tables.Rows("Shop")) {
    const int type = row.Int("type");
    tables.Expect((type != kResourceStore && type != kBlindBoxOffers) || row.Int("priceLimit") > 0, row,
                  "priceLimit must be above 0");
  }
}

/// The music of the three scenes, the weather's ambience, and effects that can be heard at all.
void CheckSounds(CheckedTables& tables) {
  constexpr int kBattleMusic = 1, kCampMusic = 3, kFirstAmbience = 4, kLastAmbience = 6;
  // Covers ids 1 to 6, music and ambience alike. The loop below sees only rows that exist, so gaps
  // must be found here.
  for (int id = kBattleMusic; id <= kLastAmbience; ++id) {
    if (!tables.HasRow("Sound", id)) tables.Report("Sound", std::nullopt, fmt::format("lacks the row {}", id));
  }
  for (const CheckedRow& row : tables.Rows("Sound")) {
    const bool music = row["bgm"].AsBool();
    if (row.id >= kBattleMusic && row.id <= kCampMusic) tables.Expect(music, row, "music must have bgm set");
    if (row.id >= kFirstAmbience && row.id <= kLastAmbience) tables.Expect(!music, row, "ambience must not be music");
    // Music is exempt from the count, so a bgm row with maxCount 0 passes.
    tables.Expect(music || row.Int("maxCount") >= 1, row, "maxCount must be 1 or more, or it never plays");
  }
}

// An empty table fails too. The fault names the table, since no single row is to blame.
void ExpectSomeRow(CheckedTables& tables, const std::string& table, std::string_view column, int value) {
  if (std::ranges::none_of(tables.Rows(table), [&](const CheckedRow& row) { return row.Int(column) == value; })) {
    tables.Report(table, std::nullopt, fmt::format("needs a row whose {} is {}", column, value));
  }
}

void CheckActivities(CheckedTables& tables) {
  constexpr int kLuckyTreeClasses = 3, kDefaultSkin = 1, kFirstPassLevel = 5;
  for (int type = 1; type <= kLuckyTreeClasses; ++type) ExpectSomeRow(tables, "LuckyTreeTask", "taskType", type);
  ExpectSomeRow(tables, "Skin", "unlockType", kDefaultSkin);
  // Levels must run on from 5 in file order. With 5, 6, 8, 9 only 8 is reported, because the count
  // goes on from the value found.
  for (int next = kFirstPassLevel; const CheckedRow& row : tables.Rows("LevelGloryReward")) {
    tables.Expect(row.Int("unlockLevel") == next, row, fmt::format("unlockLevel must be {}", next));
    next = row.Int("unlockLevel") + 1;
  }
}

/// Two steps point at an object: one by its bare id, the other by the last of three parts.
void CheckGuideTargets(CheckedTables& tables) {
  constexpr int kMergeStep = 90010, kRepairStep = 13000;
  for (const CheckedRow& row : tables.Rows("Tutorial")) {
    if (row.id != kMergeStep && row.id != kRepairStep) continue;
    const auto parts = Strings::Split(FromJsonValue<std::string>(row["extraData"]), '_');
    // The repair step needs three parts joined by underscores and the merge step just one.
    const size_t expected = row.id == kRepairStep ? 3 : 1;
    // The count is tested first, so back() is not called on an empty list. A last part that is not
    // a number is looked up as id 0.
    tables.Expect(parts.size() == expected && tables.HasRow("MapObject", Strings::Parse<int>(parts.back()).value_or(0)),
                  row, "extraData does not name an object");
  }
}

void CheckConstants(CheckedTables& tables) {
  using enum GameConst;
  for (const CheckedRow& row : tables.Rows("ConstValue")) {
    // An id that the enum does not name is still a valid value of it; such a row matches no case
    // below and passes with any value.
    const GameConst constant{row.id};
    const int value = row.Int("value");
    // Zero would break the division, and negative values are refused as well. A missing row is
    // left to CheckFixedIds.
    if (constant == kGoldPriceDivisor || constant == kTimePriceDivisor || constant == kLuckyValuePerChest) {
      tables.Expect(value > 0, row, "a divisor must be above 0");
    } else if (constant == kGloryPassProduct) {
      tables.Expect(tables.HasRow("ProductId", value), row, "names a missing ProductId row");
    } else if (constant == kGloryPassSecondObject || constant == kGloryPassThirdObject) {
      tables.Expect(tables.HasRow("MapObject", value), row, "names a missing MapObject row");
    }
  }
}

}  // namespace

// No check's outcome stops the next, so each must cope with rows that an earlier one has already
// reported. A new group of rules takes effect only once it is called here.
void CheckRowRules(CheckedTables& tables) {
  CheckListShapes(tables);
  CheckCompanionColumns(tables);
  CheckOrder(tables);
  CheckObjects(tables);
  CheckCombat(tables);
  CheckChapters(tables);
  CheckRanks(tables);
  CheckShops(tables);
  CheckSounds(tables);
  CheckActivities(tables);
  CheckGuideTargets(tables);
  CheckConstants(tables);
}
