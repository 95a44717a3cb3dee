/*
 * Answers its questions by looking in the devour, feed and companion tables on each call, and
 * keeps no results of its own.
 */
#include "game/map/model/object_rules.h"

#include "tables/rows/companion.h"

namespace MapMgr {

bool IsCanProduce(int id) { return !GetCanProduceList(id).empty(); }

std::vector<int> GetCanProduceList(int id) {
  std::vector<int> swallowed;
  for (const auto& rule : TableDataMgr::GetAllDevourTableData()) {
    // In a devour rule `dragTarget` is the swallower and `devourTarget` what it swallows, so a
    // rule {5, 8} puts 8 in the list of 5.
    if (rule->dragTarget == id) swallowed.push_back(rule->devourTarget);
  }
  return swallowed;
}

Ref<const DevourTableData> GetProduceDesignatedData(int producerId, int producedId) {
  for (const auto& rule : TableDataMgr::GetAllDevourTableData()) {
    if (rule->dragTarget == producerId && rule->devourTarget == producedId) return rule;
  }
  return nullptr;
}

bool IsCanFeed(int id) { return TableDataMgr::TryGetSingleFeedEventTableData(id) != nullptr; }

bool IsCanVuziFeed(int id) { return TableDataMgr::TryGetSinglePetsDevourTableData(id) != nullptr; }

}  // namespace MapMgr
