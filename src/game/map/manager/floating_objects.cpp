/*
 * Keeps four things in step for objects without cells: the visible object, the registry by id, the
 * saved row and, for creatures, the base camp's data and the map's creature power. Adding starts
 * from a new record that already holds the position, builds and shows the object from it, and then
 * saves what is to be saved. Leaving comes in two forms: a removal recycles the object at once,
 * while a take-out clears the registry and the row first and leaves recycling to a later call. A
 * caller that takes an object out must therefore finish with the matching recycle function.
 */
#include "game/map/manager/floating_objects.h"

#include "base/debug.h"
#include "base/random.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/object_pools.h"
#include "game/map/manager/shown_map.h"
#include "game/map/manager/trophy_balls.h"
#include "game/map/model/base_camp_model.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/store/map_db_writer.h"
#include "game/map/view/map_object.h"
#include "tables/table_data_mgr.h"

namespace MapMgr {

Event<Loan<MapObject>> Event_AddMonster;
Event<Loan<MapObject>> Event_RemoveMonster;

namespace {

// The greatest shift in world units along each axis, to either side, so that creatures added at
// one spot do not all stand on it.
constexpr float kMonsterScatter = 2;
constexpr int kMonsterGainedEvent = 10701;

/// The record knows the position first, so that its row is saved with it.
Ref<MapObjectGameData> NewRecordAt(Vec3 position, int id) {
  const Ref<MapObjectGameData> data = CreateEntityGameData(id);
  data->mapObjectPos = position;
  return data;
}

Loan<MapObject> Show(const Loan<MapObject>& object) {
  // The conversion drops the record's depth; the node is then placed at a depth of 0.
  const Vec2 position = object->Data()->mapObjectPos;
  object->EnableMapObject();
  object->GetNode().SetPosition(Vec3(position, 0));
  return object;
}

void SaveStoredFloating(bool isDelete, const Ref<MapObjectGameData>& data) {
  UpdateLocalStoredFloatingDBValue(isDelete, data->Id(), data->onlyID, data);
}

/// All that a creature's leaving means but for the registry and the pool.
void Dismiss(const Loan<MapObject>& monster) {
  const Ref<MapObjectGameData> data = monster->Data();
  // The base camp keeps its own list of creatures, and its listeners are told of the loss; on
  // other maps neither applies.
  if (InBaseCamp()) {
    BaseCampModel::RemoveMonsterData(data);
    Event_RemoveMonster.Raise(monster);
  }
  // Takes back exactly what `AddMonsterEntityByPos` added, so a creature must be dismissed once
  // only or the map's total drifts.
  curLoad->SetMonsterPowerValue(false, data->monsterTableData->monsterPower);
  UpdateLocalMonsterDBValue(true, data->Id(), data->onlyID, data);
}

}  // namespace

Loan<MapObject> AddOneMapObject_Floating(int id, Vec3 position) {
  const auto row = TableDataMgr::GetSingleMapObjectTableData(id);
  if (!row->detachGrid) {
    Debug::LogError("此方法仅针对浮空物体，无法添加格子物体");
    return nullptr;
  }
  // The group is tested before the kind and the `save` flag, so a creature goes this way whatever
  // those two say.
  if (row->group == static_cast<int>(MapobjectGroupEnum::Monster)) {
    position.x += Random::Range(-kMonsterScatter, kMonsterScatter);
    position.y += Random::Range(-kMonsterScatter, kMonsterScatter);
    return AddMonsterEntityByPos(position, id);
  }
  // A trophy ball is added by id alone; the position asked for is not passed on.
  if (row->objectType == ObjectKind::OBJECTTYPE_TROPHYBALL) return AddTrophyBallEntityByPos(id);
  return row->save ? AddStoredFloatingEntityByPos(position, id) : AddDoNotSaveFloatingEntityByPos(position, id);
}

Loan<MapObject> AddMonsterEntityByPos(Vec3 position, int id) {
  // `position` comes from the caller as it will be saved; any scatter has to be added before this
  // point.
  const Ref<MapObjectGameData> data = NewRecordAt(position, id);
  const Loan<MapObject> monster = Show(CreateMonsterEntity(data));
  GameAnalysisMgr::GameAnalysisMethod(kMonsterGainedEvent, id);
  if (InBaseCamp()) {
    BaseCampModel::AddMonsterData(data);
    Event_AddMonster.Raise(monster);
  }
  SetEntityToIdPool(MapObjectPoolDictType::MonsterEntity, monster);
  curLoad->SetMonsterPowerValue(true, data->monsterTableData->monsterPower);
  UpdateLocalMonsterDBValue(false, id, data->onlyID, data);
  return monster;
}

void RemoveMonsterEntity(Loan<MapObject> monster) {
  // Dismissal comes first because it still reads the creature's record, which recycling may take
  // away.
  Dismiss(monster);
  RecycleMonsterEntity(monster, false);
}

void TakeOutMonsterEntity(Loan<MapObject> monster) {
  // The saved row and the camp's entry are gone after this, although the creature can still be
  // seen, for instance while it plays a last animation.
  Dismiss(monster);
  TakeOutEntityToIdPool(MapObjectPoolDictType::MonsterEntity, monster);
}

void TakeOutMonsterEntityRecycle(Loan<MapObject> monster) { TakeOutEntity_RecycleToIdPool(monster); }

Loan<MapObject> AddStoredFloatingEntityByPos(Vec3 position, int id) {
  const Loan<MapObject> object = Show(CreateStoredFloatingEntity(NewRecordAt(position, id)));
  SaveStoredFloating(false, object->Data());
  return object;
}

void RemoveStoredFloatingEntity(Loan<MapObject> object) {
  // The row is found by the id and `onlyID` of the record, so it is deleted before the object is
  // recycled.
  SaveStoredFloating(true, object->Data());
  RecycleStoredFloatingEntity(object, false);
}

Loan<MapObject> ChangeEntityToStoredFloating(Loan<MapObject> object) {
  // This must come first: it frees the cells through the object's cell list, which
  // `SetStoredFloating` clears. In the other order the cells would go on pointing at an object
  // that has left them.
  TakeOutGridEntityByMapObject(object);
  return SetStoredFloating(object);
}

Loan<MapObject> SetStoredFloating(Loan<MapObject> object) {
  object->GetNode().SetParentInPlace(curLoad->poolTransParent);
  object->StaticMapGridList().clear();
  // The record takes the position that the node has now, so the row saved below puts the object
  // back where it is seen. The object must already be off its cells and out of their registry.
  object->Data()->mapObjectPos = object->GetNode().Position();
  SetEntityToIdPool(MapObjectPoolDictType::StroedFloating, object);
  SaveStoredFloating(false, object->Data());
  return object;
}

void TakeOutStoredFloatingEntity(Loan<MapObject> object) {
  // Only the registry and the row let go here; the node is not touched.
  TakeOutEntityToIdPool(MapObjectPoolDictType::StroedFloating, object);
  SaveStoredFloating(true, object->Data());
}

void TakeOutStoredFloatingEntityRecycle(Loan<MapObject> object) { TakeOutEntity_RecycleToIdPool(object); }

MapObjectsOfId GetStoredFloatingById(int id) {
  if (!StoredFloatingEntityMapObjectDict().contains(id)) Debug::Log("MapMgr不拥有此id的 浮空类物体");
  // An unknown id is logged and yields an empty result, so a caller can loop over it without a
  // test.
  return StoredFloatingEntityMapObjectDict().ValueOr(id);
}

Loan<MapObject> GetStoredFloatingByIdAndOnlyId(int id, int onlyId) {
  const Loan<MapObject> object = FindIn(StoredFloatingEntityMapObjectDict(), id, onlyId);
  // A miss is logged and null is returned, which the caller has to check.
  if (!object) Debug::LogFormat("{0}不拥有此需保存的浮空类物体id = {1}  onlyId = {2}", TAG, id, onlyId);
  return object;
}

Loan<MapObject> AddDoNotSaveFloatingEntityByPos(Vec3 position, int id) {
  return Show(CreateDoNotSaveEntityDict(NewRecordAt(position, id)));
}

void RemoveDoNotSaveFloatingEntity(Loan<MapObject> object) { RecycleDoNotSaveEntity(object, false); }

}  // namespace MapMgr
