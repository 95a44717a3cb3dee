// Creatures that carry what they have collected.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

bool PlaceCollectionOutput(Loan<MapObject> monster);

}  // namespace MapMgr
