// Files a map object in the lists of the features that care about it as it enters play, and takes it out again.
#pragma once

#include "game/map/manager/registry.h"

namespace MapMgr {

/// Queues the object; it joins its lists in the next frame.
void AddMapObjectReference_InGame(Loan<MapObject> object);
void RemoveMapObjectReference_InGame(Loan<MapObject> object);

void MapObjectClassification_Add_All(Loan<MapObject> object);
void MapObjectClassification_Remove_All(Loan<MapObject> object);
/// The lists that hold only objects which stand wholly on cured land.
void MapObjectClassification_Add_Purified(Loan<MapObject> object);
void MapObjectClassification_Remove_Purified(Loan<MapObject> object);

/// Offers the object to the codex.
void MapObjectBecomeAvailable(Loan<MapObject> object);
/// The land under the object has been cured, or no longer is.
void PurifyOneMapGrid(Loan<MapObject> object);
void SealOneMapGrid(Loan<MapObject> object);

/// Break off what creatures are doing with an object that leaves the map, or that the player operates.
void InterruptedInteraction_RemoveMapObject(Loan<MapObject> object);
void InterruptedInteraction_OperateMapObject(Loan<MapObject> object);
/// Switches the object to `Idle` unless it is so.
void ReturnToIdle(Loan<MapObject> object);
/// Takes away the bubble over the object, if it has one.
void HideTip(MapObject& object);

}  // namespace MapMgr
