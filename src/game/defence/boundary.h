// The rocks and roots along the two near edges of the defence map's open land.
#pragma once

#include <vector>

#include "base/point.h"

namespace MapMgr {

/// Lays the whole boundary of the current map anew.
void GetFightDefMapBoundary();
/// Takes the boundary away next to cells that have opened, and lays it around them a little later.
void SetDisplayBoundary(const std::vector<Point>& opened);
/// Cuts a run of cells at random: 1 to 3 is a piece of that length, and 0 a gap of one cell.
std::vector<int> CutBoundaryRun(int cellCount);

}  // namespace MapMgr
