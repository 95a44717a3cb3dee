/*
 * Files objects in two levels, first by object id and then by unique id, both read from the
 * object's record. Those ids must therefore stay the same from filing to removal, and the record
 * must still be filled when the object is removed. The callers pick a registry by type through
 * RegistryOf or pass one directly, and the lookups by id search several registries in a fixed
 * order.
 */
#include "game/map/manager/registry.h"

#include "base/debug.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace MapMgr {

MapObjectDict* RegistryOf(MapObjectPoolDictType type) {
  switch (type) {
    case MapObjectPoolDictType::MapGridEntity:
      return &GroundEntityMapObjectDict();
    case MapObjectPoolDictType::MonsterEntity:
      return &MonsterEntityMapObjectDict();
    case MapObjectPoolDictType::StroedFloating:
      return &StoredFloatingEntityMapObjectDict();
    case MapObjectPoolDictType::TrophyBall:
      return &TrophyBallEntityMapObjectDict();
    case MapObjectPoolDictType::SeallockEntity:
      break;
  }
  return nullptr;
}

void SetEntityToIdPool(MapObjectPoolDictType type, Loan<MapObject> object) {
  if (MapObjectDict* registry = RegistryOf(type)) SetMapObjectManageDict(*registry, object);
}

void SetMapObjectManageDict(MapObjectDict& registry, Loan<MapObject> object) {
  const int id = object->Data()->Id();
  const int onlyId = object->Data()->onlyID;
  // The [] makes the entry for an id on first use. A refused duplicate is only logged, so the
  // caller is not told that its object was left out.
  if (registry[id].Add(onlyId, object)) return;
  Debug::LogI(Format("致命异常： 此 物体: {0} 的onlyId: {1} 已经存在!!!", id, onlyId), "字典管理");
}

void RemoveMapObjectManageDict(MapObjectDict& registry, Loan<MapObject> object) {
  const int id = object->Data()->Id();
  const int onlyId = object->Data()->onlyID;
  // Only the inner map is changed below, so the entry for the id stays when its last object goes.
  MapObjectsOfId* objects = registry.Find(id);
  if (!objects) {
    Debug::LogErrorFormat("{0}致命异常： 物体ID为: {1}的物品 不存在!!!", TAG, id);
  } else if (!objects->erase(onlyId)) {
    Debug::LogErrorFormat("{0}致命异常： 物体ID为 : {1}  onlyId为: {2} 的物体不存在!!!", TAG, id, onlyId);
  }
}

Loan<MapObject> FindIn(const MapObjectDict& registry, int id, int onlyId) {
  const MapObjectsOfId* objects = registry.Find(id);
  return objects ? objects->ValueOr(onlyId) : nullptr;
}

MapObjectsOfId GetMapObjectListForId(int id) {
  // The order matters, because the results are not merged: once the ground registry has an entry
  // for the id, the other three are not looked at.
  for (const MapObjectDict* registry : {&GroundEntityMapObjectDict(), &MonsterEntityMapObjectDict(),
                                        &TrophyBallEntityMapObjectDict(), &DoNotSaveEntityMapObjectDict()}) {
    if (const MapObjectsOfId* objects = registry->Find(id)) return *objects;
  }
  return {};
}

Loan<MapObject> GetMapObjectByIdAndOnlyId(int id, int onlyId) {
  // An unknown id yields an empty map, so both kinds of miss end in the one error below and an
  // empty loan. FindIn is the silent way to look.
  const Loan<MapObject> object = GetMapObjectListForId(id).ValueOr(onlyId);
  if (!object) {
    Debug::LogErrorFormat("{0} 致命错误: 联系Varnel   场景内并不存在 id : {1}  only: {2} 的 MapObject", TAG, id,
                          onlyId);
  }
  return object;
}

OrderedMap<int, MapObjectList> GetMapObjectListForDefensiveSence() {
  // The lists are copies, so objects can be unregistered while the caller walks through them.
  OrderedMap<int, MapObjectList> snapshot;
  for (const auto& [id, objects] : GroundEntityMapObjectDict()) snapshot.Add(id, objects.Values());
  return snapshot;
}

}  // namespace MapMgr
