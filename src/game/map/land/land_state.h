// What follows when a cell changes its state during play, and the looks and the extent of the land.
#pragma once

#include "base/point.h"
#include "engine/scene/routine.h"
#include "game/map/model/map_enums.h"

class Node;

namespace MapMgr {

/// The loader subscribes it to every cell that it connects.
void EventGameRuningMapGridStatusChangeHandler(Point changePoint, MapGridState lastState, MapGridState curState);
/// Sets off the spray cans, bombs and cannons on a cell that has been cured.
void MapGridStatusChangeOver(Point point);

/// The outermost cells that `RecordCurUnlockPoint` has seen.
inline Point maxPoint, minPoint;
void RecordCurUnlockPoint(Point point);

/// Plays the change of a cell to water (style 1) or to land.
void SetTerrainStyleWithAnimation(int x, int y, int style);
/// Sorts the parts of a piece of land for its cell.
void RefreshLandSortingLayer(int x, int y, const Node& piece);

// For the developer's menu.

/// Opens, one after the other, every sealed area that the player's level allows.
Routine UnLockAllTerrain();
/// Cures one dead cell a frame.
Routine PurificationAllGrid();

}  // namespace MapMgr
