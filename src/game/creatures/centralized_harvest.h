// The order to harvest every object of a kind.
#pragma once

#include "base/event.h"
#include "game/map/model/map_fwd.h"

namespace MapMgr {

inline std::vector<Loan<MapObject>> CentrallyCollectedMapObject;
inline Event<> Event_OnCentralizedHarvestTimeEnd;
void CollectMapObjectCentrally(Loan<MapObject> mapObject);
void CancleCentrallyCollect(Loan<MapObject> mapObject);

}  // namespace MapMgr
