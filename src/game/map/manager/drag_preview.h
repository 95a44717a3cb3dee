// Shows where a dragged object would land: its partners gather for the merge, or what is in the way leans aside.
#pragma once

#include "game/map/manager/registry.h"

namespace MapMgr {

void DragStartChangePosition(Loan<MapObject> dragged, Point cell);
/// Undoes whichever preview shows.
void DragEndChangePosition();

void DragTagertLeftOffset(Loan<MapObject> dragged, Point cell);
void DragTagertLeftOffsetToNormol();
/// The objects that lean aside.
MapObjectList& DragOffsetList();

/// Undoes the preview of a merge.
void CancelMoveAnimation();

}  // namespace MapMgr
