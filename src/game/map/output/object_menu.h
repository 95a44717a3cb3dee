// The last step of a tap on a map object: what the companion does about it, or its menu of actions.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

void ClickUpgradeMapObject(Loan<MapObject> object);

}  // namespace MapMgr
