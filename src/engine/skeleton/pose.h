// Where the bones of a figure are, given what the animations do to each.
#pragma once

#include <vector>

#include "engine/skeleton/skeleton_data.h"

/// A bone in the figure's space, in pixels.
struct BonePose {
  Vec2 ToFigure(Vec2 point) const { return origin + axes * point; }
  /// The box around an area of the bone's space.
  Rect Bounds(const Rect& area) const;

  glm::mat2 axes{1};
  Vec2 origin{0};
  float alpha = 1;
};

/// The motion of each bone when nothing plays.
std::vector<BoneMotion> RestMotion(const SkeletonData& data);

std::vector<BonePose> SolvePose(const SkeletonData& data, const std::vector<BoneMotion>& motion, bool mirrored = false);
