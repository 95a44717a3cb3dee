// What one tap on a producer yields.
#include "base/random.h"
#include "game/map/output/output_placement.h"
#include "game/map/output/tap_output.h"
#include "tables/table_data_mgr.h"

namespace {

/// Each object as it is rolled, one at a time.
std::vector<Article> ClickOutList(const TapEventTableData& rule) {
  std::vector<Article> rolled;
  const auto roll = [&rolled](std::string_view list, int times) {
    for (; times > 0; --times) {
      if (const auto row = TableDataMgr::RandomOutput(list)) rolled.push_back({row->id, 1});
    }
  };

  if (!rule.mainOutput.empty()) roll(rule.mainOutput, TableDataMgr::GetRandomValue(rule.mainOutputCount));
  // This first roll only decides whether the others happen.
  if (!rule.otherOutput.empty() && rule.otherOutputCount && TableDataMgr::RandomOutput(rule.otherOutput))
    roll(rule.otherOutput, TableDataMgr::GetOpenCount(rule.otherOutputCount));
  if (!rule.extraOutput.empty() && rule.extraOutputRate > 0 &&
      Random::Range(0, kTenThousand + 1) < rule.extraOutputRate)
    roll(rule.extraOutput, 1);
  return rolled;
}

}  // namespace

std::vector<Article> MapMgr::ObjectOutput(const TapEventTableData& rule) { return MergeSameID(ClickOutList(rule)); }

std::vector<Article> MapMgr::NumericalValueOutput(const TapEventTableData& rule) {
  return {{rule.itemType, TableDataMgr::GetOpenCount(rule.outputCount)}};
}
