/*
 * Puts objects on cells and takes them off, keeping the cells, the object's cell list, the tile
 * layer, the registry, the terrain and the saved row in agreement. A new object is born when its
 * tile is set, while an existing one is laid down by `SetGridEntityByPoint`; both end in `Settle`
 * and save the anchor's cell. Taking out frees the cells but leaves the object alive to be put
 * elsewhere, whereas removal also recycles it. The object's cell list links these steps, so it has
 * to be filled before `Settle` and still be intact when the cells are freed.
 */
#include "game/map/manager/ground_objects.h"

#include "base/debug.h"
#include "base/random.h"
#include "game/companion/vuzi_entity.h"
#include "game/creatures/carrying.h"
#include "game/defence/defence_terrain.h"
#include "game/map/land/terrain_editing.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/drawing_order.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/object_pools.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/tiles/tile_assets.h"
#include "game/map/view/map_object.h"

namespace MapMgr {
namespace {

constexpr int kPlainLand = 0;

/// The companion walks over an object's anchor, but not over the rest of it.
void OpenToCompanion(const MapObject& object, bool open) {
  for (const Ref<MapGrid>& cell : object.StaticMapGridList()) {
    if (cell->GetPoint() != object.StaticPos()) SetVuziCanMoveList(open, cell);
  }
}

void SaveCell(Point point, bool isAnchor) { UpdateLocalGridMapDBValue(isAnchor, point.x, point.y, GetMapGrid(point)); }

/// What follows once the object's cells point at it.
void Settle(const Loan<MapObject>& object) {
  for (const Point point : FootprintOf(*object)) std::erase(collectIgnoreList, point);
  OpenToCompanion(*object, false);
  SetEntityToIdPool(MapObjectPoolDictType::MapGridEntity, object);
  ShowTowerLandObjectTerrain(object);
  SetTerrainStyle_InGameRuning(object->Data()->basicTableData->specialTerrain, object);
}

void Occupy(const Ref<MapGrid>& cell, const Loan<MapObject>& object) {
  const bool isAnchor = cell->GetPoint() == object->StaticPos();
  // The object's record is stored at the anchor alone, and this has to happen before the next
  // line, which writes the state into whatever record the cell then holds.
  if (isAnchor) cell->data->entity = object->Data();
  cell->data->entity->dataUseState = isAnchor ? MapObjectDataUseStateEnum::Using : MapObjectDataUseStateEnum::Occupied;
  cell->entity = object;
  object->StaticMapGridList().push_back(cell);
  EntityRender().ChangeTileMap(cell->GetPoint(), object->GetNode());
  SetEmptyGridList(false, cell);
}

void Vacate(const MapObject& object) {
  // The object's own cell list is left as it is, so the terrain steps that follow in
  // `TakeOutGridEntityByMapObject` can still see which cells it had.
  OpenToCompanion(object, true);
  for (const Ref<MapGrid>& cell : object.StaticMapGridList()) {
    // A map that is being cleared keeps its records for the next time that it is built.
    if (!clearingMap) cell->data->entity = GetNullGameData();
    cell->entity = nullptr;
    EntityRender().ChangeTileMap(cell->GetPoint(), nullptr);
    SetEmptyGridList(true, cell);
  }
}

}  // namespace

Loan<MapObject> AddOneMapObject_Ground(Point anchor, int id) {
  const Ref<MapGrid> cell = GetMapGrid(anchor);
  if (!cell) {
    Debug::LogError("MapMgr_Grid ---- >>>>  给定的位置超出了地图格子，无法生成物体");
    return nullptr;
  }
  const Ref<ScriptableTile> tile = Tiles::OfObject(id);
  if (!tile) {
    Debug::LogErrorFormat("资源中缺少Tile{0}", id);
    return nullptr;
  }

  // The entity layer makes the object, and lays it on its cells.
  EntityTile().SetTileAt(anchor, tile);
  // The entity can be read only now, since setting the tile is what creates it and fills the cell.
  const Loan<MapObject> object = cell->entity;
  AddMapObjectReference_InGame(object);
  Settle(object);
  // Land that is not yet cured holds the object's data back from being enabled, though the object
  // itself is shown.
  if (object->IsPurified()) object->Data()->EnableGameData();
  object->EnableMapObject();
  SaveCell(anchor, true);
  return object;
}

Loan<MapObject> SetGridEntityByPoint(Point anchor, Loan<MapObject> object) {
  const Footprint footprint = FootprintAt(anchor, object->Data()->Area());
  // All cells are checked before anything is changed, so a footprint that leaves the map returns
  // the object as it came. The cells must already be free, because `Occupy` overwrites what they
  // hold.
  for (const Point point : footprint) {
    if (GetMapGrid(point)) continue;
    Debug::LogErrorFormat("所给予的格子位置不在地图范围内 --->>>> 请联系Varnel排查 x: {0} y:{1}", point.x, point.y);
    return object;
  }

  // The list is emptied because `Occupy` appends to it, and the anchor is set first because
  // `Occupy` compares each cell with it to tell the anchor from the rest.
  object->StaticMapGridList().clear();
  object->SetStaticPos(anchor);
  for (const Point point : footprint) Occupy(GetMapGrid(point), object);
  Settle(object);
  RefreshMapObjectToNormolPostion(object);
  object->EnableMapObject();
  SaveCell(anchor, true);
  return object;
}

void TakeOutGridEntityByMapObject(Loan<MapObject> object) {
  Vacate(*object);
  HideTowerLandObjectTerrain(object);
  SetTerrainStyle_InGameRuning(kPlainLand, object);
  TakeOutEntityToIdPool(MapObjectPoolDictType::MapGridEntity, object);
  // Saved after `Vacate`, so that the row is written from the emptied cell; the object still knows
  // its old anchor.
  SaveCell(object->StaticPos(), false);
}

void RemoveGridEntityByMapObject(Loan<MapObject> object) {
  const Point anchor = object->StaticPos();
  // An empty list means that the cells have been let go already. There is then nothing to free or
  // save, but the object is still recycled below.
  if (object->StaticMapGridList().empty()) {
    Debug::LogErrorFormat("致命错误：清除{0} 位置的 {1}物体时 物体的占用格子列表已经被清除了!!!", anchor.ToString(),
                          object->Data()->Id());
  } else {
    // The plain terrain is put back while the object still holds its cells; a map that is being
    // cleared as a whole skips this.
    if (!clearingMap) SetTerrainStyle_InGameRuning(kPlainLand, object);
    Vacate(*object);
    SaveCell(anchor, false);
  }
  RecycleEntity(object);
}

void RemoveOneMapObject(Loan<MapObject> object) {
  const MapObjectGameData& data = *object->Data();
  if (!data.IsFloatingObject()) return RemoveGridEntityByMapObject(object);
  // Creatures are picked out before the `save` flag is read, since their removal also has to
  // update the camp and the creature power.
  if (data.MapObjectGroup() == MapobjectGroupEnum::Monster) return RemoveMonsterEntity(object);
  if (data.basicTableData->save) return RemoveStoredFloatingEntity(object);
  RemoveDoNotSaveFloatingEntity(object);
}

void RefreshMapObjectToNormolPostion(Loan<MapObject> object) {
  // The position is set before the order, because `ReSelfOrder` keeps x and y but replaces the
  // depth; the other way round that depth would be lost.
  object->GetNode().SetPosition(GetWorldPosByPoint(object->StaticPos()));
  ReSelfOrder(object);
}

std::optional<Point> GetDriftingBottleGrid(int der) {
  constexpr int kColumn = 3;
  // The column is fixed and the other coordinate is random, bounded by the map's height when `der`
  // is 1 and by its width otherwise. A point without a cell gives no result, so the caller must
  // expect none.
  const Point point{kColumn, Random::Range(0, der == 1 ? curLoad->Height() : curLoad->Width())};
  return GetMapGrid(point) ? std::optional(point) : std::nullopt;
}

}  // namespace MapMgr
