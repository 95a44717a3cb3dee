#include "game/map/loading/map_tile_base.h"

#include "base/debug.h"
#include "engine/render/mesh_renderer.h"
#include "framework/com_util/layers.h"
#include "game/defence/defence_seal_locks.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/manager/object_pools.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/tiles/custom_rule_tile.h"
#include "game/map/view/map_object.h"

namespace {

using Layer = MapObjectTypeEnum;
using UseState = MapObjectDataUseStateEnum;

constexpr float kLandMeshDepth = 8;

Loan<MapObject> ObjectOf(const Node& drawn) { return drawn.GetComponent<MapObject>(); }

void LandRenderTileHandler(int, int, const Handle<Node>& drawn) {
  if (!drawn || !Strings::Contains(drawn->Name(), "NewLand")) return;
  for (const auto& mesh : drawn->GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
    mesh->GetNode().SetPosition({Vec2(mesh->GetNode().Position()), kLandMeshDepth});
  }
}

}  // namespace

MapTileBase::MapTileBase(MapLoadBase& loader) : loader_(loader) {
  MapTileValue& layers = Layers();
  const auto hookTerrain = [this](TileSceneObjectRenderer& renderer, Layer layer) {
    renderer.OverrideCreateInstance = Guarded(
        this, [this, layer](int x, int y, const Node& look) { return GetTerrainTileSceneObject({x, y}, look, layer); });
    renderer.OverrideDestoryInstance =
        Guarded(this, [this, layer](int x, int y, Node& drawn) { DoPutTerrainTileSceneObject({x, y}, drawn, layer); });
  };
  hookTerrain(*layers.seaTileRenderer, Layer::Sea);
  hookTerrain(*layers.sandTileRenderer, Layer::Sand);
  hookTerrain(*layers.landTileRenderer, Layer::Land);
  hookTerrain(*layers.sealLockTileRenderer, Layer::Seallock);
  layers.landTileRenderer->OnRenderTile.Add(&LandRenderTileHandler);
  // Seals stand upright among the objects.
  layers.sealLockTileRenderer->OnRenderTile.Add(this, [this](int x, int y, const Handle<Node>& drawn) {
    if (drawn) Layers().sealLockTileRenderer->SortOverCells({x, y}, {x, y}, *drawn);
  });

  TileSceneObjectRenderer& entities = *layers.entityTileRenderer;
  entities.OverrideCreateInstance =
      Guarded(this, [this](int x, int y, const Node& look) { return DoCreateMapObject({x, y}, look); });
  entities.OverrideDestoryInstance =
      Guarded(this, [this](int x, int y, Node& drawn) { DoPutEntityTileSceneObject({x, y}, drawn); });
  entities.OnRenderTile.Add(this, [this](int x, int y, const Handle<Node>& drawn) {
    if (drawn) EntityRenderTileHandler({x, y}, *drawn);
  });

  layers.decorateTileRenderer->OverrideCreateInstance = [](int, int, const Node& look) -> Handle<Node> {
    return MapMgr::CreateDecorateEntityByName(look.Name())->GetNode();
  };
  layers.decorateTileRenderer->OverrideDestoryInstance = [](int, int, Node& drawn) {
    MapMgr::RecycleDecorateEntityByName(ObjectOf(drawn));
  };
  layers.customAtlasSet->LoadAllUiSpriteAtlas();
}

MapTileValue& MapTileBase::Layers() const { return *loader_->tileValue; }

Ref<MapGrid> MapTileBase::GridAt(Point point) const { return loader_->cacheMapGrids->ValueOr(point); }

std::vector<Handle<TileMap>> MapTileBase::CellMaps() const {
  const MapTileValue& layers = Layers();
  return {layers.seaTileMap, layers.sandTileMap, layers.landTileMap, layers.entityTileMap, layers.sealLockTileMap};
}

void MapTileBase::ResizeMap(int width, int height) {
  for (const Handle<TileMap>& map : CellMaps()) map->ResizeMap(width, height, false);
}

void MapTileBase::CompleteReset() {
  for (const Handle<TileMap>& map : CellMaps()) map->Reset();
}

Handle<Node> MapTileBase::DoCreateMapObject(Point anchor, const Node& look) {
  const std::optional<int> id = Strings::Parse<int>(look.Name());
  if (!id) return {};
  const Ref<MapGrid> anchorGrid = GridAt(anchor);
  const Loan<MapObject> object = loader_->building_ ? MapMgr::GetInstanceById_OnlyLoadTemplate(anchorGrid->data->entity)
                                                    : MapMgr::ExternalCreateEntity(MapMgr::CreateEntityGameData(*id));
  anchorGrid->data->entity = object->Data();
  anchorGrid->entity = object;
  object->SetStaticPos(anchor);
  object->StaticMapGridList().clear();

  const Point area = object->Data()->Area();
  for (int dx = 0; dx < area.x; ++dx) {
    for (int dy = 0; dy < area.y; ++dy) Occupy(GridAt(anchor + Point{dx, dy}), object);
  }
  return object->GetNode();
}

void MapTileBase::Occupy(const Ref<MapGrid>& grid, const Loan<MapObject>& object) {
  if (!grid) return;
  if (grid->GetPoint() == object->StaticPos()) {
    grid->data->entity->dataUseState = UseState::Using;
  } else if (loader_->building_) {
    grid->data->entity->dataUseState = UseState::Occupied;
  } else {
    // The cell's last record may belong to an object that has moved on.
    grid->data->entity = MapMgr::GetNullGameData(UseState::Occupied);
  }
  grid->entity = object;
  object->StaticMapGridList().push_back(grid);
  Layers().entityTileRenderer->ChangeTileMap(grid->GetPoint(), object->GetNode());
  // A map that is being built need not be the current one, and its connection counts the empty cells anyway.
  if (!loader_->building_) MapMgr::SetEmptyGridList(false, grid);
}

void MapTileBase::DoPutEntityTileSceneObject(Point point, Node& drawn) {
  if (!loader_->building_) {
    MapMgr::ExternalRecycleEntity(ObjectOf(drawn));
  } else if (const Ref<MapGrid> grid = GridAt(point)) {
    grid->entity = nullptr;
  }
}

void MapTileBase::EntityRenderTileHandler(Point anchor, Node& drawn) {
  MapObject& object = *ObjectOf(drawn);
  if (object.Data()->IsBiologicalNest()) object.SetMapObjectSortingLayer(ComUtil::SL_OBJECT_MASK, 1);
  Layers().entityTileRenderer->SortOverCells(anchor, anchor + object.Data()->Area() - Point::kOne, drawn);
}

Handle<Node> MapTileBase::GetTerrainTileSceneObject(Point point, const Node& look, Layer layer) {
  if (layer == Layer::Land) return DoGetLandTileSceneObject(point, look);
  if (layer == Layer::Seallock) return DoGetSeallockTileSceneObject(point, look);
  return BindTerrain(point, layer, MapMgr::GetInstanceByName(look.Name()));
}

Handle<Node> MapTileBase::DoGetSeallockTileSceneObject(Point point, const Node& look) {
  return BindTerrain(point, Layer::Seallock, MapMgr::GetInstanceByName(look.Name()));
}

Handle<Node> MapTileBase::DoGetLandTileSceneObject(Point point, const Node& look) {
  const Handle<Node> drawn = BindTerrain(point, Layer::Land, MapMgr::GetInstanceByName(look.Name()));
  if (!loader_->building_) GridAt(point)->RefreshLand();
  return drawn;
}

Handle<Node> MapTileBase::BindTerrain(Point point, Layer layer, const Loan<MapObject>& piece) {
  const Ref<MapGrid> grid = GridAt(point);
  grid->ObjectOn(layer) = piece;
  grid->RecordOn(layer)->dataUseState = UseState::Using;
  piece->AssignmentData(grid->RecordOn(layer));
  piece->SetStaticPos(point);
  piece->StaticMapGridList() = {grid};
  (*loader_->terrainDict)[piece->PoolKey].push_back(piece);
  if (const auto tile = loader_->RuleTileOn(point, layer)) *tile = piece->GetComponent<CustomRuleTile>();
  return piece->GetNode();
}

void MapTileBase::DoPutTerrainTileSceneObject(Point point, Node& drawn, Layer layer) {
  const Loan<MapObject> piece = ObjectOf(drawn);
  if (auto* pieces = loader_->terrainDict->Find(piece->PoolKey)) {
    std::erase(*pieces, piece);
  } else if (loader_->building_) {
    Debug::LogError("地图上没有刷新过此物品，但是还调用了回收");
  }
  if (const auto tile = loader_->RuleTileOn(point, layer)) *tile = nullptr;
  MapMgr::RecycleEntityToNamePool_OnlyRecycleTemplate(piece);
}

MapTileHelper_InBatches::MapTileHelper_InBatches(MapLoadBase& loader) : MapTileBase(loader) {
  const auto revealed = [](int x, int y, const Ref<ScriptableTile>& stored) {
    const bool hidden = MapMgr::dontShowGridList.contains({x, y}) || MapMgr::onlyShowSeallockGridList.contains({x, y});
    return hidden ? nullptr : stored;
  };
  Layers().sandTileMap->OverrideGetTileAt = revealed;
  Layers().landTileMap->OverrideGetTileAt = revealed;
}

Handle<Node> MapTileHelper_InBatches::DoGetSeallockTileSceneObject(Point point, const Node& look) {
  const Handle<Node> drawn = MapTileBase::DoGetSeallockTileSceneObject(point, look);
  if (MapMgr::dontShowGridList.contains(point)) drawn->SetActive(false);
  return drawn;
}
