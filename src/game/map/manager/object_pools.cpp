/*
 * Lends map objects from pools that are made on demand and takes them back, with the bookkeeping
 * that play needs around each step. Objects with a record find their pool by the id in it, while
 * terrain and decorations carry their pool's name in PoolKey. The flags loadingMap, firstLoadMap
 * and clearingMap decide how much of the registering, announcing and unregistering is done here.
 * On the way back, whatever needs the record must run before GiveBack, which can clear it.
 */
#include "game/map/manager/object_pools.h"

#include <unordered_map>

#include "base/debug.h"
#include "framework/scene_pools.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/map/input/scene_object_gesture_mgr.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/load_hooks.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "resources/res_mgr.h"
#include "tables/table_data_mgr.h"

namespace MapMgr {

Event<Loan<MapObject>> Event_AddEntity;

namespace {

using Pool = ComponentPool<MapObject>;

/// By template name, which for an object is its id.
std::unordered_map<std::string, std::unique_ptr<Pool>> pools;

/// Made on first use, and again if its holder went with a scene.
Pool& PoolOf(const std::string& name) {
  // This refers to the map's own slot, so the assignment below stores the new pool. If loading the
  // template throws, the slot stays as it was and the next call tries again.
  std::unique_ptr<Pool>& pool = pools[name];
  if (!pool || !pool->Parent()) pool = std::make_unique<Pool>(ResMgr::Load<MapObject>(name), entityPoolParent);
  return *pool;
}

Pool& PoolOf(const MapObjectGameData& data) { return PoolOf(std::to_string(data.Id())); }

/// The object is cleared even though its loan has ended.
void GiveBack(Pool& pool, Handle<MapObject> object, bool clearData) {
  pool.RecycleInstance(object);
  if (clearData && object->Data()) object->Data()->ClearGameData();
  object->ClearMapObject();
}

bool IsTopOfMiracleChain(const MapObjectTableData& row) {
  constexpr int kMiracleHandbook = 2;
  const auto kind = TableDataMgr::TryGetSingleItemTypeTableData(row.objectType);
  // The emptiness test must come before back(), which needs at least one item. With an itemList of
  // 11, 12 and 13, only the row with id 13 passes.
  return kind && kind->handbookType == kMiracleHandbook && !kind->itemList.empty() && kind->itemList.back() == row.id;
}

void ReportCreation(const MapObjectTableData& row) {
  constexpr int kWonders[] = {300712, 300812, 300912, 301012, 301512};
  const auto between = [](int value, int first, int last) { return value >= first && value <= last; };
  const std::pair<int, bool> events[] = {
      {10701, between(row.id, 500000, 599999)},  // creatures and their eggs
      {10702, IsTopOfMiracleChain(row)},
      {10703, std::ranges::count(kWonders, row.id) > 0},
      {10704, row.objectType == ObjectKind::kBaseCamp},
      {10705, between(row.objectType, 4100, 4109)},  // towers
      {10706, between(row.objectType, 4200, 4209)},  // traps
      {10707, between(row.objectType, 4500, 4509)},  // walls
  };
  // The rules are independent, so one row can send several events: id 300712 with object type 4105
  // sends both 10703 and 10705. The ranges include both ends, so type 4109 counts as a tower and
  // 4110 does not.
  for (const auto& [eventId, applies] : events) {
    if (applies) GameAnalysisMgr::GameAnalysisMethod(eventId, row.id);
  }
}

/// The loader registers what the first map brings along.
Loan<MapObject> CreateRegistered(MapObjectPoolDictType type, const Ref<MapObjectGameData>& data) {
  const Loan<MapObject> object = GetInstanceById(data);
  if (!firstLoadMap) SetEntityToIdPool(type, object);
  return object;
}

}  // namespace

Loan<MapObject> GetInstanceById_OnlyLoadTemplate(Ref<MapObjectGameData> data) {
  const Loan<MapObject> object = PoolOf(*data).GetInstance();
  object->AssignmentData(data);
  return object;
}

Loan<MapObject> GetInstanceById(Ref<MapObjectGameData> data) {
  // The unique id must be set before the object is filed, because the registries use it as their
  // key.
  SetMapObjectOnlyId(*data);
  const Loan<MapObject> object = GetInstanceById_OnlyLoadTemplate(data);
  object->GetNode().SetParent(curLoad->poolTransParent);
  if (data->IsFloatingObject() && !loadingMap && !data->IsVuzi()) AddMapObjectReference_InGame(object);
  return object;
}

Loan<MapObject> CreateEntityById(Ref<MapObjectGameData> data) {
  const Loan<MapObject> object = GetInstanceById(data);
  // While a map loads, neither the event nor the analytics reports go out. In play the event is
  // raised before the object is returned, so its handlers run before the caller can lay it on
  // cells.
  if (loadingMap) return object;
  Event_AddEntity.Raise(object);
  ReportCreation(*data->basicTableData);
  return object;
}

Loan<MapObject> ExternalCreateEntity(Ref<MapObjectGameData> data) { return CreateEntityById(data); }

Loan<MapObject> CreateMonsterEntity(Ref<MapObjectGameData> data) { return GetInstanceById(data); }

Loan<MapObject> CreateTrphyBallEntity(Ref<MapObjectGameData> data) {
  return CreateRegistered(MapObjectPoolDictType::TrophyBall, data);
}

Loan<MapObject> CreateStoredFloatingEntity(Ref<MapObjectGameData> data) {
  return CreateRegistered(MapObjectPoolDictType::StroedFloating, data);
}

Loan<MapObject> CreateDoNotSaveEntityDict(Ref<MapObjectGameData> data) {
  const Loan<MapObject> object = GetInstanceById(data);
  // Filed directly, because RegistryOf has no type for this registry, and also during the first
  // load, when CreateRegistered leaves the filing to the loader.
  SetMapObjectManageDict(DoNotSaveEntityMapObjectDict(), object);
  return object;
}

void RecycleEntityToIdPool(Loan<MapObject> object) {
  if (!loadingMap) (clearingMap ? RemoveMapObjectReference_ClearMap : RemoveMapObjectReference_InGame)(object);
  RecycleEntityToIdPool_OnlyLoadTemplate(object);
}

// The pool is looked up by the id in the record before GiveBack clears that record, so the object
// must still have one.
void RecycleEntityToIdPool_OnlyLoadTemplate(Loan<MapObject> object) { GiveBack(PoolOf(*object->Data()), object, true); }

void RecycleEntity(Loan<MapObject> object, bool isClear) {
  // Must come before the recycling: the entry is found by the two ids in the record, which is
  // cleared on the way to the pool.
  if (!isClear && !loadingMap) RemoveMapObjectManageDict(GroundEntityMapObjectDict(), object);
  RecycleEntityToIdPool(object);
}

void ExternalRecycleEntity(Loan<MapObject> object) { RecycleEntity(object); }

Loan<MapObject> GetInstanceByName(const std::string& name) {
  const Loan<MapObject> piece = PoolOf(name).GetInstance();
  // Terrain has no record that could name its pool, so the piece carries the name for the
  // functions that give it back.
  piece->PoolKey = name;
  return piece;
}

Loan<MapObject> CreateGroundEntityByName(const std::string& name) {
  return GroundTerrainMapObjectDict()[name].emplace_back(GetInstanceByName(name));
}

Loan<MapObject> CreateDecorateEntityByName(const std::string& name) { return GetInstanceByName(name); }

void RecycleEntityToNamePool(Loan<MapObject> piece) { GiveBack(PoolOf(piece->PoolKey), piece, false); }

void RecycleGroundEntityByName(Loan<MapObject> piece) {
  MapObjectList* pieces = GroundTerrainMapObjectDict().Find(piece->PoolKey);
  if (pieces && !loadingMap) std::erase(*pieces, piece);
  RecycleEntityToNamePool(piece);
}

void RecycleEntityToNamePool_OnlyRecycleTemplate(Loan<MapObject> piece) {
  if (!piece) return;
  Pool& pool = PoolOf(piece->PoolKey);
  // Both signs are needed: a piece that is still active is recycled even if it already hangs under
  // the pool's parent.
  if (piece->GetNode().Parent() == pool.Parent() && !piece->ActiveSelf()) return;
  GiveBack(pool, piece, true);
}

void TakeOutEntityToIdPool(MapObjectPoolDictType type, Loan<MapObject> object) {
  MapObjectDict* registry = RegistryOf(type);
  // A trophy ball keeps its registry entry here and a seal lock has none, but the gesture is
  // cancelled for either. Finish a ground object with TakeOutEntity_RecycleToIdPool: in play,
  // RecycleEntity would look for it in the registry again and log an error.
  if (registry && type != MapObjectPoolDictType::TrophyBall) RemoveMapObjectManageDict(*registry, object);
  SceneObjectGestureMgr::CancelOperate(object);
}

void TakeOutEntity_RecycleToIdPool(Loan<MapObject> object) { RecycleEntityToIdPool(object); }

void TakeOutMapGridEntityRecycle(Loan<MapObject> object) { TakeOutEntity_RecycleToIdPool(object); }

void TakeOutTerrainToNamePool(MapObjectPoolDictType type, Loan<MapObject> piece) {
  if (type != MapObjectPoolDictType::SeallockEntity) return;
  // Only a missing list is reported; a piece that is absent from an existing list passes silently.
  if (MapObjectList* pieces = GroundTerrainMapObjectDict().Find(piece->PoolKey)) {
    std::erase(*pieces, piece);
  } else {
    Debug::LogErrorFormat("致命异常：地面地形字典要移除{0}内的 {1} 没有成功", piece->PoolKey, piece->GetNode().Name());
  }
}

void TakeOutSeallock(Loan<MapObject> piece) { TakeOutTerrainToNamePool(MapObjectPoolDictType::SeallockEntity, piece); }

void TakeOutTerrain_RecycleToNamePool(Loan<MapObject> piece) { RecycleEntityToNamePool(piece); }

}  // namespace MapMgr
