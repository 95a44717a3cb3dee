// Objects that lead to another map when they are tapped.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// False for an object that is no entrance.
bool ClickEntrance(Loan<MapObject> object);

Loan<MapObject> GetEntranceEntity(int id);
Loan<MapObject> FindEntranceEntity(const MapObjectGameData& data);
/// Empties the list of entrances.
void InitEntranceMgrData();

}  // namespace MapMgr
