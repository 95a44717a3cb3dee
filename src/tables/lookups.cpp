/*
 * Scans tables in file order for a row that fits a kind, a trophy count or a language, so the
 * order of rows decides which match is returned. Nothing is kept between calls. When no row fits,
 * some lookups give a fallback row and others an empty Ref.
 */
#include "tables/lookups.h"

#include "base/random.h"
#include "tables/object_ids.h"

namespace TableDataMgr {
namespace {

/// The last row of the first run of rows of that kind.
template <class T>
Ref<const T> TopOfKind(const TableRows<T>& rows, int kind) {
  Ref<const T> top;
  for (const Ref<const T>& row : rows) {
    if (KindOfObject(row->id) == kind) {
      top = row;
    } else if (top) {
      // Stops at the end of the run, so a kind's levels must stand together and ascend: 460101,
      // 460102, 460201 give 460102 for kind 4601.
      break;
    }
  }
  return top;
}

}  // namespace

std::string RandomNickName() {
  const auto& rows = GetAllRandomNameTableData();
  if (rows.empty()) return {};
  const std::string firstName = Random::Pick(rows)->firstName;
  return firstName + Random::Pick(rows)->lastName;
}

Ref<const RankTableData> GetSingleRankTableDataByTrophy(int trophy) {
  const auto& rows = GetAllRankTableData();
  if (rows.empty()) return nullptr;
  const auto count = static_cast<float>(trophy);
  for (const auto& row : rows) {
    if (row->needTrophy && row->needTrophy->min <= count && count <= row->needTrophy->max) return row;
  }
  const bool aboveLadder = count > rows.back()->needTrophy.value_or(Range{}).max;
  // Reached only when no band fits. With bands 0 to 99 and 101 to 199, a count of 100 gives no
  // row, while 200 or -5 gives the last.
  return trophy <= 0 || aboveLadder ? rows.back() : nullptr;
}

Ref<const TowerTableData> GetTopTowerForType(int type) { return TopOfKind(GetAllTowerTableData(), type); }
Ref<const TimeEventTableData> GetTopTimeEventForType(int type) { return TopOfKind(GetAllTimeEventTableData(), type); }
Ref<const TrapTableData> GetTopTrapForType(int type) { return TopOfKind(GetAllTrapTableData(), type); }

Ref<const ResearchUpgradeTableData> GetTopResearchUpgradeForId(int id) {
  if (auto row = TryGetSingleResearchUpgradeTableData(id)) return row;
  const auto& rows = GetAllResearchUpgradeTableData();
  return rows.empty() ? nullptr : rows.back();
}

Ref<const LanguageTableData> GetSingleLanguageTableDataByLanguage(std::string_view language) {
  for (const auto& row : GetAllLanguageTableData()) {
    if (row->name == language) return row;
  }
  return GetSingleLanguageTableData(LanGuageID_EN);
}

Ref<const LanguageTableData> GetSingleLanguageTableDataByDeviceLanguage(std::string_view deviceLanguage) {
  for (const auto& row : GetAllLanguageTableData()) {
    for (const std::string& mark : row->gamerLevel) {
      // The mark may stand anywhere in the device's text, so "en" fits "en-US". The first row that
      // fits wins.
      if (deviceLanguage.find(mark) != std::string_view::npos) return row;
    }
  }
  return GetSingleLanguageTableData(LanGuageID_EN);
}

}  // namespace TableDataMgr
