// A keyframed animation of the bones of a rig.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/curve.h"

/// What animations do to one bone: offsets of its position (pixels) and angle, factors of its scale, and its alpha.
struct BoneMotion {
  enum Channel { kX, kY, kAngle, kScaleX, kScaleY, kAlpha, kChannelCount };

  std::array<float, kChannelCount> values{0, 0, 0, 1, 1, 1};
};

struct RigAnimation {
  /// The curve runs over the times 0 to 1, `repeat` times in one pass of the animation.
  struct Timeline {
    int bone = 0;
    BoneMotion::Channel channel = BoneMotion::kX;
    Curve curve;
    int repeat = 1;
  };
  struct Mark {
    std::string name;
    float share = 0;  ///< Of the length.
  };

  /// Seconds from the start to the first event of that name.
  std::optional<float> EventTime(std::string_view event) const;
  /// Overwrites the channels that this animation has keys for.
  void Apply(float time, std::span<BoneMotion> bones) const;

  std::string name;
  float length = 0;  ///< Seconds.
  /// Played once on a track above 0, it keeps its last pose; others then give way to the tracks below.
  bool hold = false;
  std::vector<Timeline> timelines;
  std::vector<Mark> events;  ///< In order of time.
};
