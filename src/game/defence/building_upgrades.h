// Raising the level of a defence building.
#pragma once

#include "base/event.h"
#include "game/map/model/map_fwd.h"

namespace MapMgr {

inline Event<Loan<MapObject>, Loan<MapObject>> Event_OneResourceBuildingUpgradeFinish;
void RequestUpgradeDefenceEntity(Loan<MapObject> object);

}  // namespace MapMgr
