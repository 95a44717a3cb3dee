// What a won chapter offers. The client rolls it, and keeps it until it is taken, so that a restart rolls nothing new.
#pragma once

#include <vector>

#include "tables/records/progress_records.h"

struct LevelTableData;

namespace ChapterRewards {

/// One entry for each object, led by the rewards of the tasks that this run has completed.
std::vector<ChapterSettlementRewardItem> FreeList(const LevelTableData& level);
/// The objects that diamonds can buy, some of them from the chapter's map. An id may repeat.
std::vector<int> ShopList(const LevelTableData& level);
void ForgetLists();

}  // namespace ChapterRewards
