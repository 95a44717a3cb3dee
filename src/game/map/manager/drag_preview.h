// Shows where a dragged object would land: its partners gather for the merge, or what is in the way leans aside.
#pragma once

#include "game/map/manager/registry.h"

namespace MapMgr {

void DragStartChangePosition(Loan<MapObject> dragged, Point cell);
/// Undoes whichever preview shows.
void DragEndChangePosition();

void DragTagertLeftOffset(Loan<MapObject> dragged, Point cell);
void DragTagertLeftOffsetToNormol();
/// Leaves them where they are, for a drop that is about to move them.
void StopLeaning();

/// Undoes the preview of a merge.
void CancelMoveAnimation();

}  // namespace MapMgr
