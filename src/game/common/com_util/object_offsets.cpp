#include "game/common/com_util/object_offsets.h"

#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/map/view/map_object.h"
#include "resources/res_mgr.h"

namespace ComUtil {
namespace {

struct Measures {
  Ref<const SkeletonData> skeleton;
  Vec3 top{0};
  Vec3 body{0};
};

std::unordered_map<int, Measures> measured;
std::unordered_map<int, Vec3> objectOffestDic;

Measures Measure(const MapObject& object) {
  Measures measures;
  if (object.skeletonAnimation) {
    measures.skeleton = object.skeletonAnimation->Data();
    measures.body = object.skeletonAnimation->GetNode().LocalPosition();
  } else if (object.spriteRenderer) {
    measures.body = object.spriteRenderer->GetNode().LocalPosition();
  }
  measures.top = object.topTransform ? object.topTransform->LocalPosition() : measures.body;
  return measures;
}

const Measures& MeasuresOf(int id) {
  if (!measured.contains(id)) measured.emplace(id, Measure(*ResMgr::Load<MapObject>(std::to_string(id))));
  return measured.at(id);
}

}  // namespace

void AddMapObjectOffset(int id, Vec3 offset) { objectOffestDic.try_emplace(id, offset); }

Vec3 GetMapObjectOffset(int id) {
  if (!objectOffestDic.contains(id)) AddMapObjectOffset(id, MeasuresOf(id).body);
  return objectOffestDic.at(id);
}

Ref<const SkeletonData> GetMonsterSkeleton(int id) { return MeasuresOf(id).skeleton; }
Vec3 GetMonsterTopTransfrom(int id) { return MeasuresOf(id).top; }

float GetSkeletonAnimationEventTime(const SkeletonData& skeleton, std::string_view animation, std::string_view event) {
  return skeleton.EventTime(animation, event).value_or(0);
}

}  // namespace ComUtil
