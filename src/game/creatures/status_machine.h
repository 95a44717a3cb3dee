// Moves map objects from one status to the next.
#pragma once

#include "base/handle.h"
#include "game/creatures/status_name.h"

class MapObject;

namespace MapMgr {

void SwitchStatus(Loan<MapObject> item, StatusName newStatus);

}  // namespace MapMgr
