/*
 * Answers questions about the current map by way of `curLoad` and the grid of MapGridControlBase:
 * which cell lies at a world position, what stands on it, and which tile layers and tile names are
 * in use. It also refreshes single cells and shows the healing progress of dead land. The layer
 * accessors need a connected map, while IsInBounds and the lookups by world position check for one
 * themselves.
 */
#include "game/map/manager/cells.h"

#include "engine/render/camera.h"
#include "framework/com_util/layers.h"
#include "game/app/game_mgr.h"
#include "game/hud/land/dead_land_purification_component.h"
#include "game/hud/land/dead_land_tip_component.h"
#include "game/map/land/land_state.h"
#include "game/map/loading/map_grid_control_base.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/tiles/custom_rule_tile.h"

namespace MapMgr {
namespace {

constexpr int kDeadTipOrder = 2000;

// Dereferences `curLoad`, so every layer and renderer accessor below may only be called while a
// map is connected.
MapTileValue& Layers() { return *curLoad->tileValue; }

const MapTileSet& TileSet() {
  // Chosen anew on each call, so the tile names follow the game state.
  return GameMgr::GetGameState() == GameState::FightDefMap ? MapTileSet::Defensive() : MapTileSet::Common();
}

}  // namespace

Point GetPointByWorld(Vec3 position) { return LandTile().WorldPosition2Coordinate(position); }

bool IsInBounds(Point point) { return IsInBounds(point.x, point.y); }

// `curLoad` is tested first, since the size is read through it. The upper limits are exclusive: a
// width of 20 allows x from 0 to 19.
bool IsInBounds(int x, int y) { return curLoad && x >= 0 && y >= 0 && x < curLoad->Width() && y < curLoad->Height(); }

Ref<MapGrid> GetMapGrid(Point point) { return MapGridControlBase::GridObjects().ValueOr(point); }
Ref<MapGrid> GetMapGrid(int x, int y) { return GetMapGrid(Point{x, y}); }
// The check has to come before the conversion, which reaches the land layer through `curLoad`.
Ref<MapGrid> GetMapGrid(Vec3 position) { return curLoad ? GetMapGrid(GetPointByWorld(position)) : nullptr; }

Loan<MapObject> GetEntity(Point point) {
  const Ref<MapGrid> grid = GetMapGrid(point);
  return grid ? grid->entity : nullptr;
}

Loan<MapObject> GetEntity(Vec3 position) { return curLoad ? GetEntity(GetPointByWorld(position)) : nullptr; }

TileMap& SeaTile() { return *Layers().seaTileMap; }
TileMap& SandTile() { return *Layers().sandTileMap; }
TileMap& LandTile() { return *Layers().landTileMap; }
TileMap& EntityTile() { return *Layers().entityTileMap; }
TileMap& SeallockTile() { return *Layers().sealLockTileMap; }
TileSceneObjectRenderer& SeaRender() { return *Layers().seaTileRenderer; }
TileSceneObjectRenderer& SandRender() { return *Layers().sandTileRenderer; }
TileSceneObjectRenderer& LandRender() { return *Layers().landTileRenderer; }
TileSceneObjectRenderer& EntityRender() { return *Layers().entityTileRenderer; }
TileSceneObjectRenderer& SeallockRender() { return *Layers().sealLockTileRenderer; }

std::string SeaTileName() { return TileSet().sea; }
std::string SandTileName() { return TileSet().sand; }
std::string SeallockTileName() { return TileSet().seallock; }
std::string GrassTileName() { return TileSet().land; }
std::string WaterTileName() { return TileSet().water; }

// The cell must exist, as the grid is used without a test. Only a cell that is both unlocked and
// cured is recorded as an unlock point.
void RefreshMapGrid(int x, int y) {
  const Point point{x, y};
  const Ref<MapGrid> grid = GetMapGrid(point);
  grid->ShowGrid();
  curLoad->RefreshSea_Sand_Land(point);
  MapGridControlBase::RefreshEntityMapGrid(point);
  MapGridControlBase::RefreshLandMapGrid(point);
  if (grid->State() == MapGridState::UnlockAndCured) RecordCurUnlockPoint(point);
}

void RefreshGridMapTile(Point point, Handle<CustomRuleTile> tile, std::span<const Ref<ScriptableTile>> nearTiles) {
  if (tile) tile->FitTo(point, nearTiles);
}

void ShowDeadTip(int least, int current, int greatest, Point point, bool showDescription) {
  // A tip already registered for the cell is shown again with the new values; otherwise the
  // component is asked for one.
  if (const auto tip = DeadLandTipComponent::deadLandDict.ValueOr(point)) {
    tip->Show(least, current, greatest, ComUtil::SL_FLOATIONG, kDeadTipOrder, showDescription);
  } else {
    DeadLandTipComponent::ShowSliderComponent(least, current, greatest, point, showDescription);
  }
}

void ClearDeadTip() { DeadLandPurificationComponent::ClearDeadLandTip(); }

void FingerTapHandler(FingerMgrOperation /*operation*/, const Gesture& tap) {
  const GameState state = GameMgr::GetGameState();
  if (state != GameState::MainScene && state != GameState::ChapterScene) return;
  // Either flag is enough to go on; the tap is dropped only when both are off.
  if (!baseCampDBCanTiming && !chapterDBCanTiming) return;
  if (tap.selection) return;

  const Ref<MapGrid> grid = GetMapGrid(Camera::Main()->ScreenToWorldPoint(tap.position));
  // Leaves out taps beside the map, cells in any other state, and dead cells without table data,
  // from which the goal is read below.
  if (!grid || grid->State() != MapGridState::UnlockButDead || !grid->data->deadLandTableData) return;
  ClearDeadTip();
  const int healed = grid->data->CurPurificationValue();
  // The healed amount serves as both least and current value: 30 healed of 100 needed is shown as
  // 30, 30, 100.
  ShowDeadTip(healed, healed, grid->data->deadLandTableData->pureNeed, grid->GetPoint(), true);
}

}  // namespace MapMgr
