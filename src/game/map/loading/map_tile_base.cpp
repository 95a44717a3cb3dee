/*
 * Hooks the tile layers of one loader, so that a cell that comes into being borrows a map object
 * from a pool and a cell that goes gives it back. Each layer calls a fixed handler, which hands on
 * to a virtual step that the two variants may change. The loader's building flag splits the work
 * for entities: while it is set, objects use the cells' own records, and afterwards they are
 * created and recycled through the map manager. Events tell the loader what was made or taken
 * back, so they must be connected before the layers draw.
 */
#include "game/map/loading/map_tile_base.h"

#include "base/debug.h"
#include "engine/render/mesh_renderer.h"
#include "framework/com_util/layers.h"
#include "game/defence/defence_seal_locks.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/manager/object_pools.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace {

using Layer = MapObjectTypeEnum;
using UseState = MapObjectDataUseStateEnum;

constexpr float kLandMeshDepth = 8;

Loan<MapObject> ObjectOf(const Node& drawn) { return drawn.GetComponent<MapObject>(); }

// Pushes the meshes of land pieces whose node name contains "NewLand" to one fixed world depth,
// inactive ones included, and keeps their x and y. Other pieces stay where they are.
void LandRenderTileHandler(int, int, const Handle<Node>& drawn) {
  if (!drawn || !Strings::Contains(drawn->Name(), "NewLand")) return;
  for (const auto& mesh : drawn->GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
    mesh->GetNode().SetPosition({Vec2(mesh->GetNode().Position()), kLandMeshDepth});
  }
}

// For sand and land the two sets mean the same: no ground. They differ only for the seals, which
// the second set still shows.
bool Hidden(int x, int y) {
  return MapMgr::dontShowGridList.contains({x, y}) || MapMgr::onlyShowSeallockGridList.contains({x, y});
}

}  // namespace

// Initialize() reads mapTileValue, so it runs in the body, after the members are set. It calls no
// virtual step itself, since the variant does not exist yet at that point; it only stores handlers
// that reach the variant later.
MapTileBase::MapTileBase(MapLoadBase& loader) : mapTileValue(loader.tileValue), loader_(loader) { Initialize(); }

void MapTileBase::Initialize() {
  MapTileValue& layers = *mapTileValue;
  // Sets both ends of a layer's pooling at once, so that what one handler lends its partner takes
  // back.
  const auto hook = [this](TileSceneObjectRenderer& renderer, auto create, auto put) {
    renderer.OverrideCreateInstance =
        Guarded(this, [this, create](int x, int y, const Node& look) { return (this->*create)(x, y, look); });
    renderer.OverrideDestoryInstance =
        Guarded(this, [this, put](int x, int y, Node& drawn) { (this->*put)(x, y, drawn); });
  };
  hook(*layers.seaTileRenderer, &MapTileBase::GetSeaTileSceneObjectFromPoolHandler,
       &MapTileBase::PutSeaTileSceneObjectIntoPoolHandler);
  hook(*layers.sandTileRenderer, &MapTileBase::GetSandTileSceneObjectFromPoolHandler,
       &MapTileBase::PutSandTileSceneObjectIntoPoolHandler);
  // Only sand and land have their tiles filtered; the sea is drawn even where an area is hidden.
  layers.sandTileMap->OverrideGetTileAt = Guarded(
      this, [this](int x, int y, const Ref<ScriptableTile>& tile) { return OverrideGetTileAtSandHandler(x, y, tile); });
  hook(*layers.landTileRenderer, &MapTileBase::GetLandTileSceneObjectFromPoolHandler,
       &MapTileBase::PutLandTileSceneObjectIntoPoolHandler);
  layers.landTileRenderer->OnRenderTile.Add(&LandRenderTileHandler);
  layers.landTileMap->OverrideGetTileAt = Guarded(
      this, [this](int x, int y, const Ref<ScriptableTile>& tile) { return OverrideGetLandTileAtHandler(x, y, tile); });
  hook(*layers.entityTileRenderer, &MapTileBase::GetEntityTileSceneObjectFromPoolHandler,
       &MapTileBase::PutEntityTileSceneObjectIntoPoolHandler);
  layers.entityTileRenderer->OnRenderTile.Add(this, &MapTileBase::EntityRenderTileHandler);
  hook(*layers.sealLockTileRenderer, &MapTileBase::GetSeallockTileSceneObjectFromPoolHandler,
       &MapTileBase::PutSeallockTileSceneObjectIntoPoolHandler);
  layers.sealLockTileRenderer->OnRenderTile.Add(this, &MapTileBase::SeallockRenderTileHandler);
  hook(*layers.decorateTileRenderer, &MapTileBase::GetDecorateRenderTileSceneObjectFromPoolHandler,
       &MapTileBase::PutDecorateRenderTileSceneObjectIntoPoolHandler);
  LoadSpriteAtlas();
}

void MapTileBase::LoadSpriteAtlas() { mapTileValue->customAtlasSet->LoadAllUiSpriteAtlas(); }

// Read afresh on each call, because the same handlers serve the layers during building and after
// it.
bool MapTileBase::Building() const { return loader_->building_; }

// One list for resizing and resetting, so that both reach the same five layers.
std::vector<Handle<TileMap>> MapTileBase::CellMaps() const {
  const MapTileValue& layers = *mapTileValue;
  return {layers.seaTileMap, layers.sandTileMap, layers.landTileMap, layers.entityTileMap, layers.sealLockTileMap};
}

void MapTileBase::ResizeMap(int width, int height) {
  for (const Handle<TileMap>& map : CellMaps()) map->ResizeMap(width, height, false);
}

void MapTileBase::CompleteReset() {
  for (const Handle<TileMap>& map : CellMaps()) map->Reset();
}

// The handlers that the layers call, each handing on to what a variant may change.

Handle<Node> MapTileBase::GetSeaTileSceneObjectFromPoolHandler(int x, int y, const Node& look) {
  return DoGetSeaTileSceneObject(x, y, look);
}
void MapTileBase::PutSeaTileSceneObjectIntoPoolHandler(int x, int y, Node& drawn) {
  // All ground pieces and seals go back by one path; the layer tells the loader which of a cell's
  // pieces is meant.
  DoPutTerrainTileSceneObject(x, y, drawn, Layer::Sea);
}
Handle<Node> MapTileBase::GetSandTileSceneObjectFromPoolHandler(int x, int y, const Node& look) {
  return DoGetSandTileSceneObject(x, y, look);
}
void MapTileBase::PutSandTileSceneObjectIntoPoolHandler(int x, int y, Node& drawn) {
  DoPutTerrainTileSceneObject(x, y, drawn, Layer::Sand);
}
Ref<ScriptableTile> MapTileBase::OverrideGetTileAtSandHandler(int x, int y, const Ref<ScriptableTile>& tile) {
  return DoOverrideGetTileAtSandHandler(x, y, tile);
}
Handle<Node> MapTileBase::GetLandTileSceneObjectFromPoolHandler(int x, int y, const Node& look) {
  return DoGetLandTileSceneObject(x, y, look);
}
void MapTileBase::PutLandTileSceneObjectIntoPoolHandler(int x, int y, Node& drawn) {
  DoPutTerrainTileSceneObject(x, y, drawn, Layer::Land);
}
Ref<ScriptableTile> MapTileBase::OverrideGetLandTileAtHandler(int x, int y, const Ref<ScriptableTile>& tile) {
  return DoOverrideGetLandTileAtHandler(x, y, tile);
}
Handle<Node> MapTileBase::GetEntityTileSceneObjectFromPoolHandler(int x, int y, const Node& look) {
  return DoCreateMapObject(x, y, look);
}
void MapTileBase::PutEntityTileSceneObjectIntoPoolHandler(int x, int y, Node& drawn) {
  DoPutEntityTileSceneObject(x, y, drawn);
}
Handle<Node> MapTileBase::GetSeallockTileSceneObjectFromPoolHandler(int x, int y, const Node& look) {
  return DoGetSeallockTileSceneObject(x, y, look);
}
void MapTileBase::SeallockRenderTileHandler(int x, int y, const Handle<Node>& drawn) {
  DoSeallockRenderTileHandler(x, y, drawn);
}

// A seal that goes leaves the loader's lists as the ground does.
void MapTileBase::PutSeallockTileSceneObjectIntoPoolHandler(int x, int y, Node& drawn) {
  DoPutTerrainTileSceneObject(x, y, drawn, Layer::Seallock);
}

Handle<Node> MapTileBase::GetDecorateRenderTileSceneObjectFromPoolHandler(int, int, const Node& look) {
  // The look's name picks the decoration. No cell is bound and no event raised, so the loader is
  // not told of it.
  return MapMgr::CreateDecorateEntityByName(look.Name())->GetNode();
}

void MapTileBase::PutDecorateRenderTileSceneObjectIntoPoolHandler(int, int, Node& drawn) {
  MapMgr::RecycleDecorateEntityByName(ObjectOf(drawn));
}

// Turns a tile whose look is named by an object id into a map object, and claims each cell that
// the object covers.
Handle<Node> MapTileBase::DoCreateMapObject(int x, int y, const Node& look) {
  const std::optional<int> id = Strings::Parse<int>(look.Name());
  // A name that is no number gives no object, and the render handler below then skips the empty
  // node.
  if (!id) return {};
  // While building, the cell's record already says what stands there and is used as it is. Later
  // the tile brings only an id, so a new record is made from it.
  const Loan<MapObject> object = Building()
                                     ? MapMgr::GetInstanceById_OnlyLoadTemplate(Event_GetMapGridEntityData({x, y}))
                                     : MapMgr::ExternalCreateEntity(MapMgr::CreateEntityGameData(*id));
  Event_CreateEntityMapObject.Raise(x, y, Layer::Entity, object);
  // Must precede the loop: Occupy() compares each cell with this position to find the object's own
  // cell.
  object->SetStaticPos({x, y});
  // A pooled object may still list the cells of its last place; Occupy() fills the list anew.
  object->StaticMapGridList().clear();

  // The area grows from the object's cell towards higher x and y. At (5, 7) with area (2, 3) it
  // covers x 5 to 6 and y 7 to 9, so Occupy() runs six times.
  const Point area = object->Data()->Area();
  for (int dx = 0; dx < area.x; ++dx) {
    for (int dy = 0; dy < area.y; ++dy) Occupy(Event_GetMapGrid({x + dx, y + dy}), object);
  }
  return object->GetNode();
}

void MapTileBase::Occupy(const Ref<MapGrid>& grid, const Loan<MapObject>& object) {
  // A part of the area that lies off the map has no cell and is skipped.
  if (!grid) return;
  // Just one cell of the object counts as using its record; the others are merely occupied. For
  // the object at (5, 7), the cell (6, 7) is an occupied one.
  if (grid->GetPoint() == object->StaticPos()) {
    grid->data->entity->dataUseState = UseState::Using;
  } else if (Building()) {
    grid->data->entity->dataUseState = UseState::Occupied;
  } else {
    // The cell's last record may belong to an object that has moved on.
    grid->data->entity = MapMgr::GetNullGameData(UseState::Occupied);
  }
  grid->entity = object;
  object->StaticMapGridList().push_back(grid);
  // Makes the renderer know the one node under every covered cell, not only under the cell whose
  // tile made it.
  mapTileValue->entityTileRenderer->ChangeTileMap(grid->GetPoint(), object->GetNode());
  // A map that is being built need not be the current one, and its connection counts the empty cells anyway.
  if (!Building()) MapMgr::SetEmptyGridList(false, grid);
}

// During building the loader alone is told. Afterwards the map manager does the whole recycling,
// and this layer raises no event.
void MapTileBase::DoPutEntityTileSceneObject(int x, int y, Node& drawn) {
  const Loan<MapObject> object = ObjectOf(drawn);
  if (Building()) return Event_RemoveEntityMapObject.Raise(x, y, Layer::Entity, object);
  MapMgr::ExternalRecycleEntity(object);
}

void MapTileBase::EntityRenderTileHandler(int x, int y, const Handle<Node>& drawn) {
  if (!drawn) return;
  MapObject& object = *ObjectOf(*drawn);
  if (object.Data()->IsBiologicalNest()) object.SetMapObjectSortingLayer(ComUtil::SL_OBJECT_MASK, 1);
  // Sorting needs both corners, and the far one is included, hence the minus one: at (5, 7) with
  // area (2, 3) it is (6, 9).
  mapTileValue->entityTileRenderer->SortOverCells({x, y}, Point{x, y} + object.Data()->Area() - Point::kOne, *drawn);
}

// A seal covers a single cell, so both corners are the same.
void MapTileBase::DoSeallockRenderTileHandler(int x, int y, const Handle<Node>& drawn) {
  if (drawn) mapTileValue->sealLockTileRenderer->SortOverCells({x, y}, {x, y}, *drawn);
}

// Shared by sea, sand, land and seals. The loader hears of the piece before its record is marked
// as used. The cell must be on the map, as its grid is used without a check.
Handle<Node> MapTileBase::GetTerrainTileSceneObject(int x, int y, const Node& look, Layer layer) {
  const Loan<MapObject> piece = MapMgr::GetInstanceByName(look.Name());
  Event_CreateTerrainMapObject.Raise(x, y, layer, piece);
  const Ref<MapGrid> grid = Event_GetMapGrid({x, y});
  grid->RecordOn(layer)->dataUseState = UseState::Using;
  piece->SetStaticPos({x, y});
  // Assigned and not appended, so that cells from an earlier loan do not remain; a piece of ground
  // has exactly one.
  piece->StaticMapGridList() = {grid};
  return piece->GetNode();
}

Handle<Node> MapTileBase::DoGetSeaTileSceneObject(int x, int y, const Node& look) {
  return GetTerrainTileSceneObject(x, y, look, Layer::Sea);
}

Handle<Node> MapTileBase::DoGetSandTileSceneObject(int x, int y, const Node& look) {
  return GetTerrainTileSceneObject(x, y, look, Layer::Sand);
}

Handle<Node> MapTileBase::DoGetSeallockTileSceneObject(int x, int y, const Node& look) {
  return GetTerrainTileSceneObject(x, y, look, Layer::Seallock);
}

Handle<Node> MapTileBase::DoGetLandTileSceneObject(int x, int y, const Node& look) {
  const Handle<Node> drawn = GetTerrainTileSceneObject(x, y, look, Layer::Land);
  // Land that appears after building has its cell refreshed at once. While building, this step is
  // left out.
  if (!Building()) Event_GetMapGrid({x, y})->RefreshLand();
  return drawn;
}

// Unlike entities, ground takes the same path during building and after it. The event comes first,
// while the piece is still out of its pool.
void MapTileBase::DoPutTerrainTileSceneObject(int x, int y, Node& drawn, Layer layer) {
  const Loan<MapObject> piece = ObjectOf(drawn);
  // After building too: the loader's lists must not keep a piece that its pool lends again.
  Event_RemoveTerrainMapObject.Raise(x, y, layer, piece);
  MapMgr::RecycleEntityToNamePool_OnlyRecycleTemplate(piece);
}

Ref<ScriptableTile> MapTileHelper_InBatches::DoOverrideGetTileAtSandHandler(int x, int y,
                                                                            const Ref<ScriptableTile>& tile) {
  // A null tile makes the layer see an empty cell, so no piece is borrowed for it.
  return Hidden(x, y) ? nullptr : tile;
}

Ref<ScriptableTile> MapTileHelper_InBatches::DoOverrideGetLandTileAtHandler(int x, int y,
                                                                            const Ref<ScriptableTile>& tile) {
  return Hidden(x, y) ? nullptr : tile;
}

// The seal is made, bound and announced as usual and only then switched off, so its cell is
// complete although nothing is seen. A cell in onlyShowSeallockGridList keeps its seal visible.
Handle<Node> MapTileHelper_InBatches::DoGetSeallockTileSceneObject(int x, int y, const Node& look) {
  const Handle<Node> drawn = MapTileBase::DoGetSeallockTileSceneObject(x, y, look);
  if (MapMgr::dontShowGridList.contains({x, y})) drawn->SetActive(false);
  return drawn;
}
