// What the map manager does when a loader connects, shows, disconnects or recycles its map.
#pragma once

#include "base/geometry.h"
#include "game/map/loading/map_grid.h"

class TileSceneObjectRenderer;

namespace MapMgr {

// For every map.

void MapLoad_ConnectionMapMgrInitialization();
void MapLoad_MapEnable_Finish();
/// After a disconnection or a recycling.
void MapLoad_MapClear();
/// After a recycling only.
void MapLoad_MapRecycle();

// For each object.

/// Empties the record of an unsaved object, which goes with its map.
void ClearNonGroundObjects_ClearGameData(Loan<MapObject> object);
/// Stops the timers of a creature, trophy ball or stored floating object that goes back to its pool.
void ClearNonGroundObject_FreezeGameData(Loan<MapObject> object);

void AddMapObjectReference_LoadMap(Loan<MapObject> object);
void RemoveMapObjectReference_ClearMap(Loan<MapObject> object);
/// Takes an object off the current map, which is being recycled.
void ClearMap_FreezeEntity(Loan<MapObject> object);
/// Takes an object off a map that is not the current one, and so saves and unregisters nothing.
void RemoveGridEntityByMapObject_MapLoadRecycle(Loan<MapObject> object, TileSceneObjectRenderer& renderer);

// For each kind of map.

/// Once the templates of a map are laid out, the loader of a map that is to be shown connects and shows it.
void MapLoad_CreateMapTemplateFinish_BaseCmap();
void MapLoad_CreateMapTemplateFinish_FightDef();
void MapLoad_CreateMapTemplateFinish_VisitOthersBaseCmap();
void MapLoad_CreateMapTemplateFinish_VisitOthersFightDef();

void MapLoad_ConnectionMapMgrFinish_BaseCampScene();
void MapLoad_MapEnable_Finish_BaseCmap();
void BaseCampMapLoad_MapClear();
void BaseCampMapLoad_MapRecycle();

void MapLoad_ConnectionMapMgrFinish_DefScene();
void MapLoad_MapEnable_Finish_DefScene();
/// Gives the camera the land that the seal locks leave open, and the sky its clouds. The opening raid frames the view
/// itself, so the defence map is framed only once that first lesson is complete.
void FrameDefenceMap();
void DefSceneMapLoad_MapClear();
void DefSceneMapLoad_MapRecycle();

void MapLoad_ConnectionMapMgrFinish_ChapterScene();
void MapLoad_MapEnable_Finish_Chapter();
void ChapterMapLoad_MapRecycle();

void MapLoad_ConnectionMapMgrFinish_FightScene();
void MapLoad_MapEnable_Finish_Fight();

void MapLoad_ConnectionMapMgrFinish_VisitOtherBaseCampScene();
void MapLoad_MapEnable_Finish_VisitOtherBaseCamp();
void MapLoad_ConnectionMapMgrFinish_VisitOtherFightScene();
void MapLoad_MapEnable_Finish_VisitOtherFightDef();

/// Where the camera may go on the current map, by its size.
Rect GetCureViewRect();
/// Where the camera may go in a battle: around the land that is not locked.
Rect CheckFightSceneMapSize();

}  // namespace MapMgr
