// How the walls of the defence map join.
#pragma once

#include <vector>
#include "base/handle.h"

class MapObject;

namespace MapMgr {

// Bits: 1 up, 2 down, 4 left, 8 right.

/// The sides on which the wall shows an arm.
int GetWallShowValue(Loan<MapObject> wallObject);
/// The sides on which another wall stands.
int GetWallNearbyWallValue(Loan<MapObject> wallObject);

/// Makes the links of a wall, or takes them away and gives the walls that have lost one.
std::vector<Loan<MapObject>> LinkWallNode(Loan<MapObject> wall, bool action);
void RefreshSurrounding(Loan<MapObject> wall);

void InitLinkWallNode();
void ShowWallPerformance();
void ResetWallData();
void ClearWallEntity();
void ClearWallLineEntity();

}  // namespace MapMgr
