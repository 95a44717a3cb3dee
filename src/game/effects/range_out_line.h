// The rings that show how far a defence building reaches.
#pragma once

#include "game/map/model/map_fwd.h"

namespace PoolMgr_RangeOutline {

void GetDefenceRangeOutLine(Loan<MapObject> object);

}  // namespace PoolMgr_RangeOutline
