// Repairing the ruins of the defence map.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

inline bool ruinsServerRepairing = false;
void RepairRuins(Loan<MapObject> ruin, int costDiamond, bool sendToserver = true);
void RepairRuinsAllWall();

}  // namespace MapMgr
