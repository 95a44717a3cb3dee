// Adds, finds and removes the objects that stand on no cell: creatures, and saved and unsaved floating objects.
#pragma once

#include "base/event.h"
#include "game/map/manager/registry.h"

namespace MapMgr {

/// A creature has joined or left the base camp.
extern Event<Loan<MapObject>> Event_AddMonster;
extern Event<Loan<MapObject>> Event_RemoveMonster;

/// Adds an object of whichever floating kind its row says. None, after an error, for an id that needs cells.
Loan<MapObject> AddOneMapObject_Floating(int id, Vec3 position);

Loan<MapObject> AddMonsterEntityByPos(Vec3 position, int id);
void RemoveMonsterEntity(Loan<MapObject> monster);
/// The creature stays in sight until `TakeOutMonsterEntityRecycle`.
void TakeOutMonsterEntity(Loan<MapObject> monster);
void TakeOutMonsterEntityRecycle(Loan<MapObject> monster);

Loan<MapObject> AddStoredFloatingEntityByPos(Vec3 position, int id);
void RemoveStoredFloatingEntity(Loan<MapObject> object);
/// Lifts an object off its cells and lets it float where it stood.
Loan<MapObject> ChangeEntityToStoredFloating(Loan<MapObject> object);
Loan<MapObject> SetStoredFloating(Loan<MapObject> object);
/// The object stays in sight until `TakeOutStoredFloatingEntityRecycle`.
void TakeOutStoredFloatingEntity(Loan<MapObject> object);
void TakeOutStoredFloatingEntityRecycle(Loan<MapObject> object);
MapObjectsOfId GetStoredFloatingById(int id);
Loan<MapObject> GetStoredFloatingByIdAndOnlyId(int id, int onlyId);

Loan<MapObject> AddDoNotSaveFloatingEntityByPos(Vec3 position, int id);
void RemoveDoNotSaveFloatingEntity(Loan<MapObject> object);

}  // namespace MapMgr
