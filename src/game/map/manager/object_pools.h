// Lends and takes back map objects: one pool for each object id, one for each name of a terrain template.
// The pools last for the whole run and serve every map.
#pragma once

#include <string>

#include "base/event.h"
#include "game/map/model/map_enums.h"
#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// An object that stands on cells has been made during play.
extern Event<Loan<MapObject>> Event_AddEntity;

// By object id. A template that is missing throws.

/// Gives the record its unique id, and brings an object that stands on no cell into play.
Loan<MapObject> GetInstanceById(Ref<MapObjectGameData> data);
/// Only lends and assigns the record, for the loaders.
Loan<MapObject> GetInstanceById_OnlyLoadTemplate(Ref<MapObjectGameData> data);
/// An object for cells, which the caller lays and registers.
Loan<MapObject> CreateEntityById(Ref<MapObjectGameData> data);
/// `CreateEntityById`, for the entity layer.
Loan<MapObject> ExternalCreateEntity(Ref<MapObjectGameData> data);
Loan<MapObject> CreateMonsterEntity(Ref<MapObjectGameData> data);
Loan<MapObject> CreateTrphyBallEntity(Ref<MapObjectGameData> data);
Loan<MapObject> CreateStoredFloatingEntity(Ref<MapObjectGameData> data);
Loan<MapObject> CreateDoNotSaveEntityDict(Ref<MapObjectGameData> data);

/// Takes the object out of play and gives it back.
void RecycleEntityToIdPool(Loan<MapObject> object);
/// Only gives it back, for the loaders.
void RecycleEntityToIdPool_OnlyLoadTemplate(Loan<MapObject> object);
/// Unregisters the object first, unless the whole registry is being cleared (`isClear`).
void RecycleEntity(Loan<MapObject> object, bool isClear = false);
/// `RecycleEntity`, for the entity layer.
void ExternalRecycleEntity(Loan<MapObject> object);

// By template name: terrain and decorations, which have no record.

Loan<MapObject> GetInstanceByName(const std::string& name);
/// Also lists the piece among the map's terrain.
Loan<MapObject> CreateGroundEntityByName(const std::string& name);
Loan<MapObject> CreateDecorateEntityByName(const std::string& name);

void RecycleEntityToNamePool(Loan<MapObject> piece);
void RecycleGroundEntityByName(Loan<MapObject> piece);
/// Ignores a piece that is back already.
void RecycleEntityToNamePool_OnlyRecycleTemplate(Loan<MapObject> piece);

// Taking out: the object leaves its registry but stays in sight and in its lists, until an animation has ended.

void TakeOutEntityToIdPool(MapObjectPoolDictType type, Loan<MapObject> object);
void TakeOutEntity_RecycleToIdPool(Loan<MapObject> object);
/// Ends `TakeOutGridEntityByMapObject`.
void TakeOutMapGridEntityRecycle(Loan<MapObject> object);
void TakeOutTerrainToNamePool(MapObjectPoolDictType type, Loan<MapObject> piece);
void TakeOutSeallock(Loan<MapObject> piece);
void TakeOutTerrain_RecycleToNamePool(Loan<MapObject> piece);

}  // namespace MapMgr
