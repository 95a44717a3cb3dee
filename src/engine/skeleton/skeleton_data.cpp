/*
 * Answers lookups by name in a figure's bones and animations and works out the area a slot covers.
 * The searches are linear and return the first match.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>

Rect SkeletonData::Slot::Area(Vec2 spriteSize) const {
  Vec2 drawn = size == Vec2(0) ? spriteSize : size;
  // Scales the longer side to "fit" and keeps the proportions: 200 by 100 with a fit of 50 becomes
  // 50 by 25. With a centred pivot at position 0 the area then starts at (-25, -12.5).
  if (fit > 0) drawn *= fit / std::max(drawn.x, drawn.y);
  return Rect::FromSize(position - drawn * pivot, drawn);
}

const RigAnimation* SkeletonData::FindAnimation(std::string_view animation) const {
  const auto found = std::ranges::find(*animations, animation, &RigAnimation::name);
  // Points into the shared list, so it is valid only as long as that list is.
  return found == animations->end() ? nullptr : &*found;
}

float SkeletonData::Length(std::string_view animation) const {
  const RigAnimation* found = FindAnimation(animation);
  return found ? found->length : 0;
}

std::optional<float> SkeletonData::EventTime(std::string_view animation, std::string_view event) const {
  const RigAnimation* found = FindAnimation(animation);
  return found ? found->EventTime(event) : std::nullopt;
}

std::optional<int> SkeletonData::FindBone(std::string_view bone) const {
  const auto found = std::ranges::find(bones, bone, &Bone::name);
  if (found == bones.end()) return std::nullopt;
  return static_cast<int>(found - bones.begin());
}
