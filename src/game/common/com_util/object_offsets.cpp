/*
 * Measures object templates on demand and remembers the results by id. Each getter goes through
 * Cached, which calls Measure when its own map lacks the id; one load then fills all three maps.
 * AddMapObjectOffset can file a body offset earlier, and that one is kept over the measured value.
 */
#include "game/common/com_util/object_offsets.h"

#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/map/view/map_object.h"
#include "resources/res_mgr.h"

namespace ComUtil {
namespace {

// Each cache is filled from one load of the object's template, which fills the others too. An offset that the map
// filed first stays.
std::unordered_map<int, Ref<const SkeletonData>> skeletonDic;
std::unordered_map<int, Vec3> objectTopDic;
// May hold an id that the other two maps lack, because AddMapObjectOffset writes only here. Each
// lookup therefore checks its own map.
std::unordered_map<int, Vec3> objectOffestDic;

// The body offset comes from the skeleton's node if there is one, else from the sprite's node, and
// stays zero with neither.
void Measure(int id) {
  const Handle<MapObject> object = ResMgr::Load<MapObject>(std::to_string(id));
  Ref<const SkeletonData> skeleton;
  Vec3 body{0};
  if (object->skeletonAnimation) {
    skeleton = object->skeletonAnimation->Data();
    body = object->skeletonAnimation->GetNode().LocalPosition();
  } else if (object->spriteRenderer) {
    body = object->spriteRenderer->GetNode().LocalPosition();
  }
  // An empty skeleton is stored as well, so an object without one is not loaded again on each
  // request.
  skeletonDic.try_emplace(id, std::move(skeleton));
  // Without a top node, the body's position stands in for the top.
  objectTopDic.try_emplace(id, object->topTransform ? object->topTransform->LocalPosition() : body);
  objectOffestDic.try_emplace(id, body);
}

template <class Value>
const Value& Cached(std::unordered_map<int, Value>& cache, int id) {
  // Measure adds the id to each map, so the `at` below finds it even when there was nothing to
  // measure.
  if (!cache.contains(id)) Measure(id);
  return cache.at(id);
}

}  // namespace

void AddMapObjectOffset(int id, Vec3 offset) { objectOffestDic.try_emplace(id, offset); }

Vec3 GetMapObjectOffset(int id) { return Cached(objectOffestDic, id); }
Ref<const SkeletonData> GetMonsterSkeleton(int id) { return Cached(skeletonDic, id); }
Vec3 GetMonsterTopTransfrom(int id) { return Cached(objectTopDic, id); }

float GetSkeletonAnimationEventTime(const SkeletonData& skeleton, std::string_view animation, std::string_view event) {
  // A result of 0 can also mean an event at the very start of the animation; the two cases look
  // the same to the caller.
  return skeleton.EventTime(animation, event).value_or(0);
}

}  // namespace ComUtil
