// What a merge of so many objects yields.
#pragma once

#include <vector>

#include "base/point.h"
#include "tables/rows/items.h"

/// One output of a merge.
struct MergeData {
  MergeData(int id, int diamondCount);

  /// Whether it is offered in a special ball rather than given.
  bool IsSpecialItem() const { return needDiamondCount > 0; }
  /// The object that appears on the map.
  int PlacedId() const;

  Ref<const MapObjectTableData> originData;  ///< Empty for an unknown id.
  int needDiamondCount = 0;
};

/// Three objects give one roll, and five give two.
constexpr int MergeRollCount(int participants) { return participants % 5 / 3 + 2 * (participants / 5); }
/// How many of them stay on the map.
constexpr int MergeLeftoverCount(int participants) {
  return participants <= 4 ? participants % 3 : (participants - 3) % 5 / 4;
}

namespace MapMgr {

/// One roll. Purification particles are not among the results: they set off from `origin` at once.
std::vector<MergeData> GetMergeData(int mapObjectId, Point origin);

}  // namespace MapMgr
