/*
 * Turns per-bone motion into bone poses in the figure's space. SolvePose walks the bones once,
 * from first to last, and reads parents and aim targets from the poses already written, so both
 * must come earlier in the list. RestMotion gives the motion to start from.
 */
#include "engine/skeleton/pose.h"

#include <cmath>

namespace {

glm::mat2 Axes(float radians, Vec2 scale) {
  const Vec2 direction{std::cos(radians), std::sin(radians)};
  return {direction * scale.x, Vec2(-direction.y, direction.x) * scale.y};
}

/// The angle of a direction of the figure's space, as a child of `parent` sees it.
float AngleWithin(const BonePose& parent, Vec2 direction) {
  // A parent with a zero scale has no inverse; the angle 0 keeps NaN out of the bones below it.
  if (glm::determinant(parent.axes) == 0) return 0;
  const Vec2 local = glm::inverse(parent.axes) * direction;
  return std::atan2(local.y, local.x);
}

}  // namespace

Rect BonePose::Bounds(const Rect& area) const {
  // Absolute axes give the size of the turned box: an area of 4 by 2 under a quarter turn comes
  // out 2 by 4.
  return Rect::Around(ToFigure(area.Center()), glm::abs(axes[0]) * area.Width() + glm::abs(axes[1]) * area.Height());
}

std::vector<BoneMotion> RestMotion(const SkeletonData& data) {
  std::vector<BoneMotion> motion(data.bones.size());
  // Alpha is an absolute value, unlike the offsets and factors beside it, and SolvePose does not
  // look at the bone's own alpha.
  for (size_t i = 0; i < motion.size(); ++i) motion[i].values[BoneMotion::kAlpha] = data.bones[i].alpha;
  return motion;
}

std::vector<BonePose> SolvePose(const SkeletonData& data, const std::vector<BoneMotion>& motion, bool mirrored) {
  const BonePose root{.axes = Axes(0, Vec2(mirrored ? -1 : 1, 1) * data.zoom)};
  std::vector<BonePose> poses(data.bones.size());
  for (size_t i = 0; i < poses.size(); ++i) {
    const SkeletonData::Bone& bone = data.bones[i];
    const auto [x, y, angle, scaleX, scaleY, alpha] = motion[i].values;
    const BonePose& parent = bone.parent < 0 ? root : poses[bone.parent];
    const Vec2 origin = parent.ToFigure(bone.position + Vec2(x, y));
    const float aim = bone.aim < 0 ? 0 : AngleWithin(parent, poses[bone.aim].origin - origin);
    poses[i] = {parent.axes * Axes(aim + glm::radians(bone.angle + angle), bone.scale * Vec2(scaleX, scaleY)), origin,
                parent.alpha * Clamp01(alpha)};
  }
  return poses;
}
