/*
 * Looks for a move that the player could make to merge something, by trying mergeable objects on
 * empty cells. The searches go through the objects grouped by id and stop at the first hit, so the
 * result is a possible move and not the best one. An empty result means that no tried object fits
 * anywhere.
 */
#include "game/map/merge/merge_hints.h"

#include "base/debug.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/object_lists.h"
#include "game/map/manager/placement.h"
#include "game/map/merge/merge_rule.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace MapMgr {
namespace {

/// The nearest empty cell on which the object would merge.
std::optional<MergeHint> TryMoving(const Loan<MapObject>& object) {
  if (!object || !object->CanMerge()) return {};
  for (const Point cell : GetEmptyGridList(object->StaticPos())) {
    // The variant without a tip is used because many cells may be refused before one fits.
    if (CheckCanMergeNoShowTip(object, GetMapGrid(cell)))
      return MergeHint{object->StaticPos(), cell, object->Data()->Id()};
  }
  return {};
}

std::optional<MergeHint> TryMovingAny(const MapObjectList& objects) {
  for (const Loan<MapObject>& object : objects) {
    if (auto hint = TryMoving(object)) return hint;
  }
  return {};
}

bool AreEggs(const MapObjectList& objects) {
  // The first object stands for the whole group, whose members share one id.
  return !objects.empty() && objects.front() && objects.front()->Data()->IsEgg();
}

}  // namespace

std::optional<MergeHint> FindCanMergeMapObject(int mergeId) {
  for (const auto& [id, objects] : CanMergeMapObjectDic()) {
    // An id of 0 searches every group; any other value limits the search to its own.
    if (mergeId != 0 && id != mergeId) continue;
    if (auto hint = TryMovingAny(objects)) return hint;
  }
  return {};
}

std::optional<MergeHint> FindCanMergeEggMapObjectPriority() {
  for (const auto& [id, objects] : CanMergeMapObjectDic()) {
    if (!AreEggs(objects)) continue;
    if (auto hint = TryMovingAny(objects)) return hint;
  }
  // Reached when no egg can be merged. This pass tries just the first object of each group, so it
  // can miss a move that FindCanMergeMapObject would find.
  for (const auto& [id, objects] : CanMergeMapObjectDic()) {
    if (objects.empty()) continue;
    if (auto hint = TryMoving(objects.front())) return hint;
  }
  return {};
}

Loan<MapObject> FindCanMergeMapObjectEntity(const MapObjectGameData& data) {
  for (const auto& [id, objects] : CanMergeMapObjectDic()) {
    if (Loan<MapObject> object = FindByData(objects, data)) return object;
  }
  // Reaching this point is logged as an error, and the caller gets an empty loan.
  Debug::LogError("没有找到 解锁类的MapObject");
  return {};
}

}  // namespace MapMgr
