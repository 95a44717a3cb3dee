// Finds a move that would merge. A search overwrites the result of the last merge check.
#pragma once

#include <optional>

#include "game/map/model/map_fwd.h"

struct MergeHint {
  Point from;  ///< The anchor of the object to move.
  Point to;    ///< An empty cell.
  int id = 0;
};

namespace MapMgr {

/// For objects of that id, or of any for 0.
std::optional<MergeHint> FindCanMergeMapObject(int mergeId = 0);
/// Tries every egg, then the first object of each id.
std::optional<MergeHint> FindCanMergeEggMapObjectPriority();
/// Logs an error when no candidate for a merge shows the record.
Loan<MapObject> FindCanMergeMapObjectEntity(const MapObjectGameData& data);

}  // namespace MapMgr
