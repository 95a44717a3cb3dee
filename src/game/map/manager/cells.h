// The cells and tile layers of the current map.
#pragma once

#include <span>
#include <string>

#include "base/geometry.h"
#include "game/map/input/gesture_mgr.h"
#include "game/map/loading/map_grid.h"

class CustomRuleTile;
class ScriptableTile;
class TileMap;
class TileSceneObjectRenderer;

namespace MapMgr {

Point GetPointByWorld(Vec3 position);
bool IsInBounds(Point point);
bool IsInBounds(int x, int y);

// Empty outside the map, and while no map is connected.
Ref<MapGrid> GetMapGrid(Point point);
Ref<MapGrid> GetMapGrid(int x, int y);
Ref<MapGrid> GetMapGrid(Vec3 position);
Loan<MapObject> GetEntity(Point point);
Loan<MapObject> GetEntity(Vec3 position);

TileMap& SeaTile();
TileMap& SandTile();
/// The reference for every conversion between cells and the world.
TileMap& LandTile();
TileMap& EntityTile();
TileMap& SeallockTile();
TileSceneObjectRenderer& SeaRender();
TileSceneObjectRenderer& SandRender();
TileSceneObjectRenderer& LandRender();
TileSceneObjectRenderer& EntityRender();
TileSceneObjectRenderer& SeallockRender();

// The defence map has a tile set of its own.
std::string SeaTileName();
std::string SandTileName();
std::string SeallockTileName();
std::string GrassTileName();
std::string WaterTileName();

/// Shows a cell of the map that is being enabled.
void RefreshMapGrid(int x, int y);
/// Fits a piece of ground to `nearTiles`, which come from the renderer's `GetNearTitle`.
void RefreshGridMapTile(Point point, Handle<CustomRuleTile> tile, std::span<const Ref<ScriptableTile>> nearTiles);

/// Shows how far a dead cell has healed.
void ShowDeadTip(int least, int current, int greatest, Point point, bool showDescription);
void ClearDeadTip();
/// Shows the progress of the dead land under a tap that hit no object.
void FingerTapHandler(FingerMgrOperation operation, const Gesture& tap);

}  // namespace MapMgr
