// Finds objects and creatures for tasks, shops and the tutorial, also on maps that are cached but not shown.
#pragma once

#include "game/map/manager/registry.h"

namespace MapMgr {

/// On the cured cells of the defence map, each object once.
MapObjectList GetMapObjectListByType_ByTask(int objectType);
/// In the chapter if one is being played, else on both of the player's maps. An object comes once for each cell.
MapObjectList GetMapObjectListByTag_ByTask(int tag);
MapObjectList GetMapObjectListForUnlockId_ByTask(int id);

/// The objects of the id on the current map that are not on dead or locked land.
MapObjectList GetMapObjectListForUnlockId(int id);
/// The same, among the objects that stand on cells.
MapObjectList GetPurifiedMapObjectsByID(int id);

/// The records of the base camp's creatures.
const GameDataDict& GetBaseCampAllMonster();
/// The base camp's creatures, whichever map is shown.
const MapObjectDict& GetAllMonster();
Loan<MapObject> GetMergeSenceMonsterByIdAndOnlyId(int id, int onlyId);
/// One of them that is awake, or none.
Loan<MapObject> GetRandRangeMonster();
/// On the current map.
MapObjectsOfId GetMonstersById(int id);

/// Makes the debug label of a cell, hidden until the labels are switched on.
void InitMapObjectFlagDict(Point point, Vec3 position);

}  // namespace MapMgr
