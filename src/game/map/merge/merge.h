// Starts merges, and keeps each until its animations are over.
#pragma once

#include <optional>

#include "base/event.h"
#include "game/map/output/output_placement.h"

namespace MapMgr {

/// A merge of objects of this id has come to rest. A merge on the ground raises it for each object that it moved.
inline Event<int> OneMergeCompleteCallBack;
void OnceMergeComplete(int mapObjectId);

/// The target cell of the latest merge on the ground of the map shown. The particles that a merge of creatures yields
/// set off from there, or from the middle of the view before the first.
inline std::optional<Point> mergeStartGrid;

/// Carries out the merge that `CheckCanMerge` has just accepted.
void Merge(Loan<MapObject> object, const Ref<MapGrid>& tagertGrid);
/// Merges creatures in the middle of the view, and leaves the report to the caller. What found no room is in one loot
/// ball, the last of the objects built. Nothing for a number of creatures that would leave one over.
std::optional<OutputReturnData> FloatingMerge(const MapObjectList& monsters, Vec3 mergePostion);

/// Abandons the running merges of a map that is being recycled.
void MergeRecycleRecommend();

}  // namespace MapMgr
