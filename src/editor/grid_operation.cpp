/*
 * Paints and clears cells on one layer's tile map, then adjusts the node drawn for the cell. The
 * setters share an order: the tile is set first, and `DrawnAt` then fetches the node that the
 * renderer holds there, which may be none. Object nodes get their sprites reloaded by name, number
 * tiles get their text. Painting a number also reaches over to the lock layer, found through
 * `TerrainEditorMgr`, to match it to the preview state.
 */
#include "editor/grid_operation.h"

#include "base/debug.h"
#include "base/strings.h"
#include "editor/terrain_editor_mgr.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/world_label.h"
#include "game/effects/place_of_death.h"
#include "game/effects/tower_out_line.h"
#include "game/map/tiles/tile_map.h"
#include "game/map/tiles/tile_scene_object_renderer.h"
#include "game/map/view/map_object.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr int kTowerTerrain = 2;
constexpr int kTowerOutlineSize = 2;
/// Dead levels above this leave a marker where something died.
constexpr int kPlaceOfDeathAbove = 100;

}  // namespace

// False without a tile map too, so `DrawnAt` and `HasTileAt` need no check of their own.
bool GridOperationClass::IsInBounds(int x, int y) const { return tileMap && tileMap->IsInBounds(x, y); }

Handle<Node> GridOperationClass::DrawnAt(int x, int y) const {
  if (!IsInBounds(x, y) || !tileSceneObjectRenderer) return {};
  return tileSceneObjectRenderer->GetTileSceneObject(x, y);
}

bool GridOperationClass::HasTileAt(int x, int y) const { return IsInBounds(x, y) && tileMap->GetTileAt(x, y); }

void GridOperationClass::SetTileAt(int x, int y, int index, bool updateNeighbours) {
  if (!tileMap) return;
  // An index outside the list gives no tile, which empties the cell: with five templates, both -1
  // and 5 do so.
  const Ref<ScriptableTile> tile = index >= 0 && index < std::ssize(tileList) ? tileList[index] : nullptr;
  if (updateNeighbours) {
    tileMap->SetTileAt(x, y, tile, true);
  } else {
    tileMap->SetSimpleTileAt(x, y, tile, false);
  }
}

void GridOperationClass::SetObjectTile(int x, int y, int id) {
  if (!tileMap) return;
  if (id == kErase) {
    tileMap->SetSimpleTileAt(x, y, nullptr, false);
    return;
  }
  const Ref<SimpleTile> tile = TerrainEditorMgr::Instance->GetExitTile(id);
  tileMap->SetSimpleTileAt(x, y, tile, false);
  const Handle<Node> drawn = DrawnAt(x, y);
  if (!drawn) return;
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(id);
  const Handle<MapObject> object = drawn->GetComponent<MapObject>();
  // The outline needs a row whose `specialTerrain` is 2 and whose `area` begins with 2. An object
  // that already has one keeps it, so another isn't taken from the pool.
  if (row && row->specialTerrain == kTowerTerrain && !row->area.empty() && row->area.front() == kTowerTerrain &&
      object && !object->outline) {
    object->outline = PoolMgr_TowerOutLine.Get();
    object->outline->Init(kTowerOutlineSize);
    object->outline->GetNode().SetParent(drawn);
    object->outline->GetNode().SetLocalPosition(Vec3(0));
  }
  Reskin(*drawn, true);
}

void GridOperationClass::SetObjectTile(int x, int y, const Ref<ScriptableTile>& tile) {
  if (!tileMap) return;
  tileMap->SetSimpleTileAt(x, y, tile, false);
  if (const Handle<Node> drawn = DrawnAt(x, y)) Reskin(*drawn, false);
}

void GridOperationClass::SetSealLockOrPurificationTile(int x, int y, const std::string& numberText, int index) {
  if (!tileMap) return;
  // One number for each cell, row by row, as long as y stays below the column count C: cell (2, 5)
  // is 2C + 5. Erasing must compute it exactly as painting does, or the marker placed there isn't
  // found again.
  const int mapIndex = x * TileMap::kCheckPointColumn + y;
  if (index == kErase) {
    tileMap->SetSimpleTileAt(x, y, nullptr, false);
    if (editorGridEnum == EditorGridEnum::遮罩) PoolMgr_PlaceOfDeath.RecycleOnePlaceOfDeath(mapIndex);
    return;
  }
  // Any index but -1 paints the layer's first template; the index doesn't select among several.
  tileMap->SetSimpleTileAt(x, y, tileList.empty() ? nullptr : tileList.front(), false);
  const Handle<Node> drawn = DrawnAt(x, y);
  if (!drawn) return;
  if (const Handle<WorldLabel> label = drawn->GetComponentInChildren<WorldLabel>(Inactive::Include)) {
    label->SetText(numberText);
  }
  // Strictly above 100: "101" places a marker, "100" doesn't, and text that isn't a number counts
  // as 0.
  if (editorGridEnum == EditorGridEnum::遮罩 && Strings::Parse<int>(numberText).value_or(0) > kPlaceOfDeathAbove) {
    const Loan<PlaceOfDeath> marker = PoolMgr_PlaceOfDeath.GetPlaceOfDeath(mapIndex);
    marker->GetNode().SetPosition(tileMap->Coordinate2WorldPosition(Point{x, y}));
  }
  // Runs whichever layer was painted. When that is the lock layer itself, its newly drawn tile
  // takes on the picture or the number that the current preview state asks for.
  if (const auto lockLayer = TerrainEditorMgr::Instance->LayerOf(EditorGridEnum::锁定)) {
    lockLayer->SetSealLockOrPurificationPreviewTile(x, y, numberText, TerrainEditorMgr::Instance->IsPreviewing());
  }
}

// The number sits under "Canvas" and the picture under "icon"; exactly one of the two is switched
// on. A cell with nothing drawn is left alone.
void GridOperationClass::SetSealLockOrPurificationPreviewTile(int x, int y, const std::string&, bool show) {
  const Handle<Node> drawn = DrawnAt(x, y);
  if (!drawn) return;
  if (const Handle<Node> holder = drawn->Find("Canvas")) holder->SetActive(!show);
  if (const Handle<Node> icon = drawn->Find("icon")) icon->SetActive(show);
}

// A part whose sprite can't be loaded keeps its old sprite and also its old sorting, since the
// loop moves on before setting either.
void GridOperationClass::SetDecorateSprite(Node& sceneObject, const std::string& sortingLayer, int order) {
  for (const Handle<SpriteRenderer>& part : sceneObject.GetComponentsInChildren<SpriteRenderer>(Inactive::Include)) {
    if (!part->GetSprite()) continue;
    const Ref<Sprite> sprite = TerrainEditorMgr::LoadSprite(part->GetSprite()->name);
    if (!sprite) {
      Debug::Log("未发现此图集文件:" + part->GetSprite()->name);
      continue;
    }
    part->SetSprite(sprite);
    part->SetSortingLayer(sortingLayer);
    part->SetSortingOrder(order);
  }
}

// Swaps each part's sprite for the one loaded under the same name, hidden parts included, so they
// look right once shown. A part without a sprite has no name to load by and is skipped. Missing
// sprites are logged when painting by id, not when painting a given tile.
void GridOperationClass::Reskin(Node& object, bool logMissing) {
  for (const Handle<SpriteRenderer>& part : object.GetComponentsInChildren<SpriteRenderer>(Inactive::Include)) {
    if (!part->GetSprite()) continue;
    if (const Ref<Sprite> sprite = TerrainEditorMgr::LoadSprite(part->GetSprite()->name)) {
      part->SetSprite(sprite);
    } else if (logMissing) {
      Debug::Log("未发现此图集文件:" + part->GetSprite()->name);
    }
  }
}
