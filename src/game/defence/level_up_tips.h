// Remembers in the base camp which defence buildings have been outgrown, to show it on the defence map.
#pragma once

#include "game/map/manager/registry.h"

namespace MapMgr {

/// The camp's objects that set the level of a kind of defence building.
inline MapObjectList mapperEntityList;

/// Notes a tip if the object is higher than every listed one of its kind.
void CheckLevelUpMapObject(Loan<MapObject> object);
/// Plays the noted tips, and forgets them.
void ShowBeLevelUp();

}  // namespace MapMgr
