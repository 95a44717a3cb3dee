/*
 * Samples the curves of an animation at a time in seconds and finds its events.
 */
#include "engine/skeleton/rig_animation.h"

#include <algorithm>
#include <cmath>

std::optional<float> RigAnimation::EventTime(std::string_view event) const {
  const auto found = std::ranges::find(events, event, &Mark::name);
  if (found == events.end()) return std::nullopt;
  return found->share * length;
}

void RigAnimation::Apply(float time, std::span<BoneMotion> bones) const {
  for (const Timeline& timeline : timelines) {
    // From the length on, the share is 1, the curve's end, where fmod would wrap to 0. With length
    // 2 and repeat 3, time 1 gives 1.5 and so share 0.5.
    const float share = time < length ? std::fmod(time / length * static_cast<float>(timeline.repeat), 1.f) : 1;
    bones[timeline.bone].values[timeline.channel] = timeline.curve.Evaluate(share);
  }
}
