// Rows that are found by something other than their id.
#pragma once

#include <string>
#include <string_view>

#include "tables/rows/defence.h"
#include "tables/rows/map_events.h"
#include "tables/rows/player.h"
#include "tables/rows/ranks.h"

namespace TableDataMgr {

inline constexpr int LanguageID_CN = 101;
inline constexpr int LanGuageID_EN = 102;

/// The first half of one random row and the second half of another.
std::string RandomNickName();

/// The step whose band holds the count. Outside the ladder it is the last step; in a gap between bands, no row.
Ref<const RankTableData> GetSingleRankTableDataByTrophy(int trophy);

// The highest level of an object kind, or no row.
Ref<const TowerTableData> GetTopTowerForType(int type);
Ref<const TimeEventTableData> GetTopTimeEventForType(int type);
Ref<const TrapTableData> GetTopTrapForType(int type);

/// The row of that id, else the table's last.
Ref<const ResearchUpgradeTableData> GetTopResearchUpgradeForId(int id);

// Both fall back to English.
Ref<const LanguageTableData> GetSingleLanguageTableDataByLanguage(std::string_view language);
Ref<const LanguageTableData> GetSingleLanguageTableDataByDeviceLanguage(std::string_view deviceLanguage);

}  // namespace TableDataMgr
