/*
 * Feeds the content check small tables written as JSON text and compares the faults it reports.
 * Each case replaces one table, while every other table holds a single row with only the id 1.
 * Such sparse content breaks rules of its own, so the tests look for one expected fault, or for
 * the lack of faults in one table, and never for an empty list.
 */
#include "tables/check/content_check.h"

#include <gmock/gmock.h>

namespace {

using namespace testing;

/// The faults of a content whose other tables hold one blank row each, which also takes every rule through a row.
std::vector<std::string> FaultsOf(const std::string& table, const std::string& rows) {
  // Only the id 1 exists outside the table under test, as a text and as a map template too. So a
  // reference to 1 holds and one to 9 is missing: a Task whose describe is 9 gives "names the
  // missing Text 9".
  const ContentSource source{
      .tableText = [&](const std::string& name) { return name == table + "TableData" ? rows : R"([{"id":1}])"; },
      .hasText = [](int id) { return id == 1; },
      .hasMapTemplate = [](const std::string& name) { return name == "1"; },
  };
  std::vector<std::string> faults;
  for (const ContentFault& fault : CheckContent(source)) faults.push_back(fault.ToString());
  return faults;
}

TEST(ContentCheck, NamesTableRowAndFault) {
  // The expected fault is the start of what follows the table's name: a colon when it concerns the
  // whole table, or " row 2:" when it concerns one row.
  const struct {
    const char* table;
    const char* rows;
    const char* fault;
  } cases[] = {
      {"Vip", "[]", ": has no rows"},
      {"Vip", R"([{"id":2},{"id":2}])", " row 2: the id is repeated"},
      {"Vip", R"([{"id":2,"needVipXp":1}])", " row 2: there is no column \"needVipXp\""},
      {"Vip", R"([{"id":2,"needVipExp":"1"}])", " row 2: needVipExp: expected an integer"},
      {"MergeEvent", R"([{"id":1,"mergeList":[1,9]}])", " row 1: mergeList names the missing MapObject 9"},
      {"Task", R"([{"id":1,"reward":{"id":9}}])", " row 1: reward names the missing Item 9"},
      {"Task", R"([{"id":1,"describe":9}])", " row 1: describe names the missing Text 9"},
      {"Weather", R"([{"id":1,"output":"1,1,1"}])", " row 1: output is a malformed output list"},
      {"Weather", R"([{"id":1,"output":"1,1,2,9,5"}])", " row 1: output names the missing Loot 9"},
      {"Weather", R"([{"id":1}])", ": lacks the row 3"},
      {"ConstValue", R"([{"id":1}])", ": lacks the row 2622"},
      {"ConstValue", R"([{"id":106}])", " row 106: a divisor"},
      {"Loot", R"([{"id":1,"outputItems":"2,2"},{"id":2,"outputItems":"2,1"}])", " row 2: never leads to an object"},
      {"FightLevel", R"([{"id":1001}])", " row 1001: there is no map template \"1001\""},
      {"Tower", R"([{"id":2},{"id":1}])", " row 1: rows must be sorted"},
      {"Monster", R"([{"id":1,"bulletCd":1,"originalAnimationDuration":2,"attackForward":1}])",
       " row 1: attackForward"},
      {"DefensiveShop", R"([{"id":101},{"id":103}])", " row 103: ids must have no gaps"},
      {"MapObject", R"([{"id":1,"initLock":true}])", " row 1: needs a TapEvent row with a cost"},
      {"Skin", R"([{"id":1,"unlockType":2}])", ": needs a row whose unlockType is 1"},
      {"Tutorial", R"([{"id":13000,"extraData":"1_1"}])", " row 13000: extraData"},
      {"Purchase", R"([{"id":101},{"id":102}])", " row 101: must be listed after"},
      {"Shop", R"([{"id":1,"type":2,"price":5}])", " row 1: priceLimit must be above 0"},
      {"Sound", R"([{"id":2,"bgm":false}])", " row 2: music must have bgm set"},
      {"Sound", R"([{"id":5,"maxCount":0}])", " row 5: maxCount must be 1 or more"},
      {"Sound", R"([{"id":1,"bgm":true}])", ": lacks the row 6"},
  };
  for (const auto& [table, rows, fault] : cases) {
    // For the first case this looks for a fault starting with "VipTableData: has no rows".
    // Matching the start leaves the rest of the wording free, and other faults may stand beside
    // it.
    EXPECT_THAT(FaultsOf(table, rows), Contains(StartsWith(fmt::format("{}TableData{}", table, fault))));
  }
}

// The counterpart of the Loot case above, where rows of "2,2" and "2,1" are refused because they
// never lead to an object. Here any fault of the Loot table fails the test, while those of other
// tables are ignored.
TEST(ContentCheck, AcceptsALootRowThatMayRollItselfAgain) {
  EXPECT_THAT(FaultsOf("Loot", R"([{"id":1,"outputItems":"2,2"},{"id":2,"outputItems":"2,2,1,1,5000"}])"),
              Not(Contains(StartsWith("LootTableData"))));
}

}  // namespace
