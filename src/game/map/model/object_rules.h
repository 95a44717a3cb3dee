// What the tables say about an object id, where that takes more than fetching its row.
#pragma once

#include <vector>

#include "tables/rows/life_cycle.h"

namespace MapMgr {

/// Whether objects can be dragged onto this one to be swallowed.
bool IsCanProduce(int id);
/// The objects that it swallows, in table order.
std::vector<int> GetCanProduceList(int id);
/// The first rule for that pair, or none.
Ref<const DevourTableData> GetProduceDesignatedData(int producerId, int producedId);

bool IsCanFeed(int id);
/// Whether the companion eats it.
bool IsCanVuziFeed(int id);

}  // namespace MapMgr
