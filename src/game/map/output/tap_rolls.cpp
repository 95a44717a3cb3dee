// What one tap on a producer yields.
#include "base/random.h"
#include "game/map/output/output_placement.h"
#include "game/map/output/tap_output.h"
#include "tables/table_data_mgr.h"

namespace {

/// Each object as it is rolled, one at a time.
std::vector<Article> ClickOutList(const TapEventTableData& rule) { return TableDataMgr::TapObjectRolls(rule); }

}  // namespace

std::vector<Article> MapMgr::ObjectOutput(const TapEventTableData& rule) { return MergeSameID(ClickOutList(rule)); }

std::vector<Article> MapMgr::NumericalValueOutput(const TapEventTableData& rule) {
  return {{rule.itemType, TableDataMgr::GetOpenCount(rule.outputCount)}};
}
