// How the walls of the defence map join.
#pragma once

#include "base/handle.h"

class MapObject;

namespace MapMgr {

// Bits: 1 up, 2 down, 4 left, 8 right.

/// The sides on which the wall shows an arm.
int GetWallShowValue(Loan<MapObject> wallObject);
/// The sides on which another wall stands.
int GetWallNearbyWallValue(Loan<MapObject> wallObject);

}  // namespace MapMgr
