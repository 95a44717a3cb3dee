/*
 * Lends out copies of map objects from pools and takes them back. Take finds or creates the pool
 * for a template, the GetOne functions prepare the copy, and CopyMapObject also passes on the
 * source's transform. Copies made for a particular use are kept in a list or, for walks, in a map
 * by creature, so that they can be found again. Giving back looks the pool up through TemplateOf,
 * so an entity's data id, or the PoolKey of land, must not change while the copy is out.
 */
#include "game/map/view/copy_map_object_properties_model.h"

#include <map>

#include "base/debug.h"
#include "base/ordered_map.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/copy_properties_model.h"
#include "game/map/view/map_object.h"
#include "resources/view_pool.h"

namespace CopyMapObjectPropertiesModel {
namespace {

/// From a creature to its copy.
using Walkers = OrderedMap<Handle<MapObject>, Loan<MapObject>>;

constexpr float kWalkSeconds = 2;

/// By template name, for entities and land alike.
std::map<std::string, ViewPool<MapObject>> mapObjectPool;

Walkers buildingMapObjectDic;
Walkers collecttingMapObjectDic;
Copies mergeMapObjectList;
Copies editFormationMapObjectList;
Copies clickMapObjectList;
Copies sellOrDeleteEffectList;

bool IsLand(const MapObject& object) { return object.Data()->mapObjectType == MapObjectTypeEnum::Land; }

// Has to give the name that Take used. Entities go by the id in their data; land, and an object
// without data, go by PoolKey.
std::string TemplateOf(const MapObject& object) {
  return !object.Data() || IsLand(object) ? object.PoolKey : std::to_string(object.Data()->Id());
}

Loan<MapObject> Take(const std::string& templateName, Ref<MapObjectGameData> data) {
  const Loan<MapObject> copy = mapObjectPool.try_emplace(templateName, templateName).first->second.Get();
  copy->PoolKey = templateName;
  copy->SetIsCopyMapObject(true);
  copy->AssignmentData(std::move(data));
  return copy;
}

/// Undoes what its last show did to a copy: most of them fade or shrink it to nothing.
void Restore(MapObject& copy) {
  // Tweens are stopped first, since one still running would overwrite the values set below.
  Tweens::Kill(copy.GetNode());
  copy.GetNode().SetLocalScale(1);
  if (const Handle<Node> body = copy.EntityTransform()) {
    Tweens::Kill(body);
    body->SetLocalScale(1);
    body->SetLocalPosition(copy.entityLocalPosition);
  }
  for (const Handle<Renderer>& renderer : copy.rendererList) {
    Tweens::Kill(renderer);
    if (const auto sprite = renderer.As<SpriteRenderer>()) sprite->SetColor(Colors::kWhite);
  }
  if (!copy.skeletonAnimation) return;
  copy.skeletonAnimation->Reset();
  copy.skeletonAnimation->SetColor(Colors::kWhite);
  copy.ResetMeshRenderer();
}

// A creature has at most one copy in each map. The walk takes two seconds whatever the distance,
// and the copy is given back at the end of it.
Loan<MapObject> Walk(Walkers& walkers, const Handle<MapObject>& creature, const Handle<MapObject>& target) {
  RecycleOneMapobjectNoJuge(walkers[creature]);  // a second walk replaces the first
  const Loan<MapObject> copy = walkers[creature] = CopyMapObject(creature);
  const Vec3 goal = target->GetNode().Position();
  copy->UpdateDirection(goal);
  Tweens::Move(copy->GetNode(), goal, kWalkSeconds).OnComplete([copy] { RecycleOneMapobjectNoJuge(copy); });
  return copy;
}

void StopWalk(Walkers& walkers, const Handle<MapObject>& creature) {
  if (const Loan<MapObject>* copy = walkers.Find(creature)) RecycleOneMapobjectNoJuge(*copy);
}

void StopWalks(Walkers& walkers) {
  // The map is emptied before anything is recycled, so the loop cannot be upset by changes to it.
  for (const auto& [creature, copy] : std::exchange(walkers, {})) RecycleOneMapobjectNoJuge(copy);
}

Loan<MapObject> CopyInto(Copies& list, const Handle<MapObject>& source) {
  // Loans that have become empty are dropped here, so the list does not fill up with them.
  std::erase(list, nullptr);
  return list.emplace_back(CopyMapObject(source));
}

// No source is skipped, so each must be present and have data; the result matches the sources
// index by index.
Copies CopyInto(Copies& list, const Copies& sources) {
  Copies copies;
  for (const Loan<MapObject>& source : sources) copies.push_back(CopyInto(list, source));
  return copies;
}

// Only a copy still on this list is given back, so a second call, or one with another list's copy,
// does nothing.
void RecycleFrom(Copies& list, const Handle<MapObject>& copy) {
  if (copy && std::erase(list, Loan<MapObject>(copy)) > 0) RecycleOneMapobject(copy);
}

void RecycleAll(Copies& list) {
  for (const Loan<MapObject>& copy : std::exchange(list, {})) RecycleOneMapobjectNoJuge(copy);
}

}  // namespace

Loan<MapObject> GetOneMapobject(int id) {
  const Loan<MapObject> copy = Take(std::to_string(id), MapMgr::CreateEntityGameData(id));
  if (copy->entityCollider) copy->entityCollider->SetEnabled(false);
  Restore(*copy);
  return copy;
}

// The copy gets data made from the source's id, and then the source's body position, static
// position and sorting, which the id alone does not give.
Loan<MapObject> GetOneMapobject(Handle<MapObject> source) {
  const Loan<MapObject> copy = GetOneMapobject(source->Data()->Id());
  copy->entityLocalPosition = source->entityLocalPosition;
  copy->SetStaticPos(source->StaticPos());
  if (source->Data()->IsEggNest()) {
    copy->SetMapObjectSortingLayers(source->GetSortingLayers());
  } else {
    const auto [layer, order] = source->GetSortingLayer();
    copy->SetMapObjectSortingLayer(layer, order);
  }
  return copy;
}

// Land is pooled by PoolKey, because TemplateOf uses that for land when the copy comes back.
Loan<MapObject> GetOneLandMapobject(Handle<MapObject> source) {
  return Take(source->PoolKey, MapMgr::GetTerrianGameData(source->Data()->Id(), MapObjectTypeEnum::Land));
}

Loan<MapObject> CopyMapObject(Handle<MapObject> source) {
  if (IsLand(*source)) {
    const Loan<MapObject> copy = GetOneLandMapobject(source);
    CopyPropertiesModel::CopyLandTransForm(source->GetNode(), copy->GetNode());
    return copy;
  }
  const Loan<MapObject> copy = GetOneMapobject(source);
  CopyPropertiesModel::CopyTransForm(source->GetNode(), copy->GetNode());
  return copy;
}

Loan<MapObject> CopyMapObject(int id, Handle<Node> place) {
  const Loan<MapObject> copy = GetOneMapobject(id);
  CopyPropertiesModel::CopyTransForm(place, copy->GetNode());
  return copy;
}

// Sources that are empty or without data are skipped, so the result can be shorter: three sources
// with one empty give two copies, and the indexes no longer match.
Copies CopyMapObject(const std::vector<Loan<MapObject>>& sources) {
  Copies copies;
  for (const Loan<MapObject>& source : sources) {
    if (source && source->Data()) copies.push_back(CopyMapObject(source));
  }
  return copies;
}

// Checks before giving back: an empty handle, a template without a pool, a pool with nothing out
// and an object that is not among its live loans are each logged and left alone.
void RecycleOneMapobject(Handle<MapObject> copy) {
  const auto pool = copy ? mapObjectPool.find(TemplateOf(*copy)) : mapObjectPool.end();
  if (pool == mapObjectPool.end()) return Debug::LogD("还未获取 池子就开始回收了");
  const Copies out = pool->second.Live();
  if (out.empty()) return Debug::LogD("此实体已经 回收或者并不是Copy 出来的实体");
  if (std::ranges::count(out, Loan<MapObject>(copy)) == 0) {
    return Debug::LogD("此实体并不是Copy出来的实体 请确定回收实体");
  }
  pool->second.RecycleOne(copy);
}

// Makes no check against the live loans and logs nothing, so a copy that is already back is left
// to the pool to deal with.
void RecycleOneMapobjectNoJuge(Handle<MapObject> copy) {
  if (!copy) return;
  if (const auto pool = mapObjectPool.find(TemplateOf(*copy)); pool != mapObjectPool.end())
    pool->second.RecycleOne(copy);
}

void RecycleLandMapobject(Handle<MapObject> copy) { RecycleOneMapobject(copy); }

// Building and collecting use separate maps, so a creature can have a copy walking in each at
// once.
Loan<MapObject> GetCopyBuildingMapObject(Handle<MapObject> creature, Handle<MapObject> building) {
  return Walk(buildingMapObjectDic, creature, building);
}
void RecycleBuildingMapObject(Handle<MapObject> creature) { StopWalk(buildingMapObjectDic, creature); }
void RecycleBuildingMapObject() { StopWalks(buildingMapObjectDic); }

Loan<MapObject> GetCopyCollecttingMapObject(Handle<MapObject> creature, Handle<MapObject> collectable) {
  return Walk(collecttingMapObjectDic, creature, collectable);
}
void RecycleCollecttingMapObject(Handle<MapObject> creature) { StopWalk(collecttingMapObjectDic, creature); }
void RecycleCollecttingMapObject() { StopWalks(collecttingMapObjectDic); }

Copies GetCopyMergeMapObject(const Copies& sources) { return CopyInto(mergeMapObjectList, sources); }
void RecycleMergeMapObject(Handle<MapObject> copy) { RecycleFrom(mergeMapObjectList, copy); }
void RecycleMergeMapObject() { RecycleAll(mergeMapObjectList); }

Copies GetCopyEditFormationMapObject(const Copies& sources) { return CopyInto(editFormationMapObjectList, sources); }
void RecycleEditFormationMapObject(Handle<MapObject> copy) { RecycleFrom(editFormationMapObjectList, copy); }
void RecycleEditFormationMapObject() { RecycleAll(editFormationMapObjectList); }

Loan<MapObject> GetClickMapObject(Handle<MapObject> source) { return CopyInto(clickMapObjectList, source); }
void RecycleClickMapObject(Handle<MapObject> copy) { RecycleFrom(clickMapObjectList, copy); }

Loan<MapObject> GetSellOrDeleteEffectList(Handle<MapObject> source) { return CopyInto(sellOrDeleteEffectList, source); }
void RecycleSellOrDeleteEffectList(Handle<MapObject> copy) { RecycleFrom(sellOrDeleteEffectList, copy); }
void RecycleSellOrDeleteEffectList() { RecycleAll(sellOrDeleteEffectList); }

// Each collection is emptied before its copies go back, so a second call finds nothing to recycle.
void ClearAllCopyMapObject() {
  RecycleBuildingMapObject();
  RecycleCollecttingMapObject();
  RecycleMergeMapObject();
  RecycleSellOrDeleteEffectList();
}

}  // namespace CopyMapObjectPropertiesModel
