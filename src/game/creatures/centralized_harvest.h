// Marks every object of one kind, for a while, as what the creatures collect first and fastest.
#pragma once

#include "base/event.h"
#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// In seconds.
inline constexpr int CentralizedHarvest_Time = 600;

/// In the order of their marking.
inline std::vector<Loan<MapObject>> CentrallyCollectedMapObject;
/// Only when the time has run out; not for a harvest that is cancelled or loses its last object.
inline Event<> Event_OnCentralizedHarvestTimeEnd;

/// Closed while no harvest runs.
int CentrallyCollectedTimer();
/// Marks all objects of its id, in place of a harvest that runs.
void CollectMapObjectCentrally(Loan<MapObject> mapObject);
void CancleCentrallyCollect();
void LeaveCentralizedHarvest(const Loan<MapObject>& mapObject);

/// The harvest of the base camp stands still while another map is shown.
void SaveCentralizedHarvest();
void RestoreCentralizedHarvest();
/// Both the running and the saved one.
void DropCentralizedHarvest();

}  // namespace MapMgr
