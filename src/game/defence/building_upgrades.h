// Raises defence buildings by a level, as the codex, the player's level or the laboratory allows.
#pragma once

#include "game/defence/defence_events.h"
#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// With the keep's new level.
inline Event<int> Event_BaseCampLevelUp;
/// A research has replaced the first building by the second. The first is back in its pool, and only good to compare.
inline Event<Loan<MapObject>, Loan<MapObject>> Event_OneResourceBuildingUpgradeFinish;

/// Raises the keep, or every building of the object's kind, if it is below what it may be.
void RequestUpgradeDefenceEntity(Loan<MapObject> object);
/// Raises the buildings that are behind their research.
void CheckUpgradeResourceBuildingEntity();
/// Raises those of a kind whose research has just ended.
void RequestUpgradeResourceBuildingEntity(int objectType);

}  // namespace MapMgr
