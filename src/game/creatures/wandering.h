// Creatures that stroll about.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// Ignores a creature that is not wandering.
void WnaderInterrupted_Remove(Loan<MapObject> object);

/// Also makes it idle.
void EndWander(Loan<MapObject> creature);

}  // namespace MapMgr
