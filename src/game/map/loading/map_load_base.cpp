/*
 * Ties the tile layers of a loader to its cells. The layers raise events when objects appear or
 * go, and the handlers here write them into cacheMapGrids, terrainDict and refreshGridMapTileDict.
 * The refresh methods later read the rule tiles from that last dictionary and update them from
 * their neighbours. Initialization must have run before the layers can report anything, and events
 * for a point without a cell are ignored.
 */
#include "game/map/loading/map_load_base.h"

#include <algorithm>

#include "base/debug.h"
#include "engine/layout/templates.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "game/effects/decorative_cloud_mgr.h"
#include "game/map/loading/map_grid_control_base.h"
#include "game/map/loading/map_tile_base.h"
#include "game/map/manager/cells.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/store/map_stores.h"
#include "game/map/tiles/custom_rule_tile.h"
#include "game/map/view/map_object.h"

// Built on the first call and shared from then on. The names are matched by position, so both sets
// must keep the same order.
const MapTileSet& MapTileSet::Common() {
  static const MapTileSet set{"Tile_sea_1", "Tile_sand_1", "Tile_land_1", "Tile_land_2", "sealLockTile", "decorate"};
  return set;
}

const MapTileSet& MapTileSet::Defensive() {
  static const MapTileSet set{"Tile_DefensiveSea_1",  "Tile_DefensiveSand_2",       "Tile_DefensiveLand_4",
                              "Tile_DefensiveLand_2", "Tile_DefensiveSealLockTile", "defensiveDecorate"};
  return set;
}

// Gathers what a load needs from four stores; the values are matched to the fields by position.
MapSource MapSource::Of(MapStores& stores) {
  return {stores.map.GridMapDatasCache(), stores.map.CacheData().decList, stores.monster.DatasCache(),
          stores.trophyBall.DatasCache(), stores.storedFloating.DatasCache()};
}

MapLoadBase::MapLoadBase() = default;

// Copies only the set-up: parents, tile layers' values and the delay. Cells, flags, the routine
// and the counted lists are not taken over, so a copy starts without a map and makes its own
// tileBase in Initialization.
MapLoadBase::MapLoadBase(const MapLoadBase& original)
    : Component(original),
      poolTransParent(original.poolTransParent),
      flagTransParent(original.flagTransParent),
      poolCloudParent(original.poolCloudParent),
      tileValue(original.tileValue),
      EntityLoadMapDelay(original.EntityLoadMapDelay) {}

MapLoadBase::~MapLoadBase() = default;

void MapLoadBase::ReadAttributes(Attributes& attributes) { attributes.Read("poolCloudParent", poolCloudParent); }

void MapLoadBase::Initialization() {
  // Enter calls this each time; without the test it would make new layers and hook up the handlers
  // again.
  if (tileBase) return;
  tileBase = CreateTileLayers();
  tileBase->Event_CreateEntityMapObject.Add(this, &MapLoadBase::EventCreateEntityMapObject);
  tileBase->Event_RemoveEntityMapObject.Add(this, &MapLoadBase::EventRemoveEntityMapObject);
  tileBase->Event_CreateTerrainMapObject.Add(this, &MapLoadBase::EventCreateTerrainMapObject);
  tileBase->Event_RemoveTerrainMapObject.Add(this, &MapLoadBase::EventRemoveTerrainMapObject);
  tileBase->Event_GetMapGrid = Guarded(this, [this](Point point) { return EventGetMapGrid(point); });
  tileBase->Event_GetMapGridEntityData =
      Guarded(this, [this](Point point) { return EventGetMapGridEntityData(point); });
}

// The layers must exist before they can be resized. The array made by ContainerInit is separate
// from cacheMapGrids, which a load creates for itself.
void MapLoadBase::Enter() {
  Initialization();
  tileBase->ResizeMap(Width(), Height());
  MapGridControlBase::ContainerInit(Width(), Height());
}

void MapLoadBase::EventCreateEntityMapObject(int x, int y, MapObjectTypeEnum type, const Loan<MapObject>& mapObject) {
  SetMapGridMapObjectAndData(x, y, type, mapObject);
}

void MapLoadBase::EventRemoveEntityMapObject(int x, int y, MapObjectTypeEnum type, const Loan<MapObject>& mapObject) {
  RemoveMapGridMapObjectAndData(x, y, type, mapObject);
}

void MapLoadBase::EventCreateTerrainMapObject(int x, int y, MapObjectTypeEnum type, const Loan<MapObject>& mapObject) {
  SetMapGridMapObjectAndData(x, y, type, mapObject);
}

void MapLoadBase::EventRemoveTerrainMapObject(int x, int y, MapObjectTypeEnum type, const Loan<MapObject>& mapObject) {
  RemoveMapGridMapObjectAndData(x, y, type, mapObject);
}

Ref<MapGrid> MapLoadBase::EventGetMapGrid(Point point) const { return cacheMapGrids->ValueOr(point); }

// Unlike EventGetMapGrid, which can return null, this needs a cell at the point.
Ref<MapObjectGameData> MapLoadBase::EventGetMapGridEntityData(Point point) const {
  return EventGetMapGrid(point)->data->entity;
}

// Links object and cell in opposite directions: an entity brings its record to the cell, while a
// terrain object receives the record the cell already has.
void MapLoadBase::SetMapGridMapObjectAndData(int x, int y, MapObjectTypeEnum type, const Loan<MapObject>& mapObject) {
  const Ref<MapGrid> grid = EventGetMapGrid({x, y});
  if (!grid || type == MapObjectTypeEnum::None) return;
  if (type == MapObjectTypeEnum::Entity) {
    // While building the object is lent for the cell's own record; otherwise the cell takes the new object's.
    grid->entity = mapObject;
    grid->data->entity = mapObject->Data();
    return;
  }
  grid->ObjectOn(type) = mapObject;
  mapObject->AssignmentData(grid->RecordOn(type));
  (*terrainDict)[mapObject->PoolKey].push_back(mapObject);
  // A seal lock has no rule tile slot, so RuleTileOn returns null and nothing is stored.
  if (const auto tile = RuleTileOn({x, y}, type)) *tile = mapObject->GetComponent<CustomRuleTile>();
}

// Undoes SetMapGridMapObjectAndData for one object. The cell's record stays, whatever the layer.
void MapLoadBase::RemoveMapGridMapObjectAndData(int x, int y, MapObjectTypeEnum type,
                                                const Loan<MapObject>& mapObject) {
  const Ref<MapGrid> grid = EventGetMapGrid({x, y});
  if (!grid || type == MapObjectTypeEnum::None) return;
  Loan<MapObject>& shown = grid->ObjectOn(type);
  // The cell may already show a successor, which a late removal of the old object must not wipe
  // out.
  if (shown == mapObject) shown = nullptr;
  // Entities are not filed in terrainDict and have no rule tile, so they are done here.
  if (type == MapObjectTypeEnum::Entity) return;
  // An unknown pool key is reported only during a build; at other times it is passed over in
  // silence.
  if (auto* pieces = terrainDict->Find(mapObject->PoolKey)) {
    std::erase(*pieces, mapObject);
  } else if (building_) {
    Debug::LogError("地图上没有刷新过此物品，但是还调用了回收");
  }
  if (const auto tile = RuleTileOn({x, y}, type)) *tile = nullptr;
}

// One animation serves all loaders. It is made on first use, and again if the handle has become
// empty, and starts out hidden.
Handle<SkeletonGraphic> MapLoadBase::LoadAnimation() {
  static Handle<SkeletonGraphic> cloud;
  if (!cloud) {
    cloud = Templates::Instantiate("SwichSceneCloud")->GetComponentInChildren<SkeletonGraphic>();
    cloud->SetActive(false);
  }
  return cloud;
}

// A change of state takes two calls: a cell that goes from locked to dead is removed with Locked
// and added with UnlockButDead. None belongs to no list.
void MapLoadBase::SetGridComputingCount(MapGridState state, bool isAdd, Point point) {
  if (state == MapGridState::None) return;
  std::vector<Point>& list = state == MapGridState::Locked          ? LockGridList
                             : state == MapGridState::UnlockButDead ? DeathGridList
                                                                    : PurificationGridList;
  ListAddUtil(list, isAdd, point);
}

// Keeps each point at most once in a list. Adding a point twice or removing an absent one is
// logged and leaves the list as it was.
void MapLoadBase::ListAddUtil(std::vector<Point>& list, bool isAdd, Point point) const {
  if (!isAdd) {
    if (std::erase(list, point) == 0) {
      Debug::LogErrorFormat("在统计净化 / 锁定 / 死地 时 出现 {0} 异常统计的问题", point.ToString());
    }
  } else if (std::ranges::find(list, point) != list.end()) {
    Debug::LogErrorFormat("{0} 在统计净化 / 锁定 / 死地 时 出现重复统计 {1} 的问题", GetNode().Name(),
                          point.ToString());
  } else {
    list.push_back(point);
  }
}

// The value is a difference, not a new total: from 100, a call with false and 30 leaves 70.
void MapLoadBase::SetMonsterPowerValue(bool isAdd, int value) {
  monsterPower_ += isAdd ? value : -value;
  DoSetMonsterPowerValue();
}

// A null result means that the point or the layer has no slot; a slot may still hold an empty
// handle, so callers test both. The lookup adds no entry for an unknown point. Do not keep the
// pointer, since the next load clears the dictionary.
Handle<CustomRuleTile>* MapLoadBase::RuleTileOn(Point point, MapObjectTypeEnum layer) {
  const auto found = refreshGridMapTileDict.find(point);
  if (found == refreshGridMapTileDict.end()) return nullptr;
  if (layer == MapObjectTypeEnum::Sea) return &found->second.seaTile;
  if (layer == MapObjectTypeEnum::Sand) return &found->second.sandTile;
  return layer == MapObjectTypeEnum::Land ? &found->second.landTile : nullptr;
}

// Does nothing where no tile is laid. The neighbours come from the renderer of the same layer, so
// layer and renderer must match.
void MapLoadBase::RefreshGround(Point point, MapObjectTypeEnum layer, const TileSceneObjectRenderer& renderer) {
  const Handle<CustomRuleTile>* tile = RuleTileOn(point, layer);
  if (tile && *tile) MapMgr::RefreshGridMapTile(point, *tile, renderer.GetNearTitle(point));
}

void MapLoadBase::RefreshLand(Point point) {
  RefreshGround(point, MapObjectTypeEnum::Land, *tileValue->landTileRenderer);
}

void MapLoadBase::RefreshLandSea_Sand(Point point) {
  RefreshGround(point, MapObjectTypeEnum::Sea, *tileValue->seaTileRenderer);
  RefreshGround(point, MapObjectTypeEnum::Sand, *tileValue->sandTileRenderer);
}

void MapLoadBase::RefreshSea_Sand_Land(Point point) {
  RefreshLandSea_Sand(point);
  RefreshLand(point);
}

// Takes the first match in the order of the cells, or null if there is none.
Loan<MapObject> MapLoadBase::GetMapObjectByObjectType(int objectType) const {
  const std::vector<Loan<MapObject>> objects = GetMapObjectListByObjectType(objectType);
  return objects.empty() ? nullptr : objects.front();
}

std::vector<Loan<MapObject>> MapLoadBase::GetMapObjectListByObjectType(int objectType) const {
  std::vector<Loan<MapObject>> objects;
  for (const Ref<MapGrid>& grid : *cacheMapGrids) {
    const bool matches = grid && grid->entity && grid->entity->Data()->IsOfType(objectType);
    // An object is shown on each cell it covers, so one of 2 by 2 cells turns up four times and is
    // listed once.
    if (matches && std::ranges::find(objects, grid->entity) == objects.end()) objects.push_back(grid->entity);
  }
  return objects;
}

// Passing true hides the objects and four of the tile layers, false shows them again. The sea is
// not in the list and is left as it is.
void MapLoadBase::GreenScreenNoOff(bool hide) {
  poolTransParent->SetActive(!hide);
  const MapTileValue& layers = *tileValue;
  // Not the layers' own nodes, whose renderers must go on following their maps.
  for (const auto& layer :
       {layers.sandTileRenderer, layers.landTileRenderer, layers.sealLockTileRenderer, layers.decorateTileRenderer}) {
    layer->Container()->SetActive(!hide);
  }
}
