// What is measured on the template of each kind of object.
#pragma once

#include <string_view>

#include "base/geometry.h"
#include "base/ref.h"

struct SkeletonData;

namespace ComUtil {

/// Where the body rests in the object. The first offset of an id stays.
void AddMapObjectOffset(int id, Vec3 offset);
Vec3 GetMapObjectOffset(int id);

/// Empty for an object that is no figure.
Ref<const SkeletonData> GetMonsterSkeleton(int id);
/// The top of its head, in the object's own space.
Vec3 GetMonsterTopTransfrom(int id);

/// In seconds; 0 if there is no such animation or event.
float GetSkeletonAnimationEventTime(const SkeletonData& skeleton, std::string_view animation, std::string_view event);

}  // namespace ComUtil
