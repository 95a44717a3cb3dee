// Puts objects on the cells of the current map and takes them off, keeping the land and the saved copy in step.
#pragma once

#include <optional>

#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// Makes an object with its anchor on that cell and brings it into play. None, after an error, off the map.
Loan<MapObject> AddOneMapObject_Ground(Point anchor, int id);
/// Lays an object that is in play already.
Loan<MapObject> SetGridEntityByPoint(Point anchor, Loan<MapObject> object);
/// Lifts the object off its cells and out of the registry. It keeps its anchor until it is laid again.
void TakeOutGridEntityByMapObject(Loan<MapObject> object);
/// Takes the object off its cells and gives it back to its pool.
void RemoveGridEntityByMapObject(Loan<MapObject> object);
/// Removes an object of any kind but a loot ball.
void RemoveOneMapObject(Loan<MapObject> object);
/// Puts the object where its anchor is, in the right drawing order.
void RefreshMapObjectToNormolPostion(Loan<MapObject> object);

/// Turns the land under the object to water (style 1) or to grass.
void SetTerrainStyle_InGameRuning(int style, Loan<MapObject> object);

/// A cell for a drifting bottle, at a random place along the map's height (`der` 1) or width.
std::optional<Point> GetDriftingBottleGrid(int der);

// For the developer's menu.

void RemoveAllMonster();
void RemoveAllEntity();

}  // namespace MapMgr
