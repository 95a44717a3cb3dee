// Lets the player paint cured land as grass or water, and keep or drop the result. The server hears nothing of it.
#pragma once

#include "game/map/model/map_enums.h"
#include "game/map/model/map_fwd.h"

class Node;

namespace MapMgr {

/// From now on fingers reach the land through the objects.
void ReadyEditTerrain();
/// Holds the map's timers and weather still until the editor is left.
void EnterTerrainEdit();
void ChangeLandTileState(Point point, LandType type);
void ExitTerrainEditor(bool saveData);
/// Forgets the edits, and gives the fingers back to the objects.
void StopEditTerrain();

/// Queues a cell's row for the local database; with `isAnchor`, also the columns of its object.
void UpdateLocalGridMapDBValue(bool isAnchor, int x, int y, const Ref<MapGrid>& grid);
/// The piece of land that is drawn on the cell.
Handle<Node> GetLandTilePredef(Point point);

}  // namespace MapMgr
