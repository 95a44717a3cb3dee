// Shorthands for writing animations as lists of steps.
#pragma once

#include <initializer_list>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace AnimMgr {

/// A size to reach, and the time that it takes.
struct ScaleStep {
  ScaleStep(float both, float seconds) : ScaleStep(both, both, seconds) {}
  ScaleStep(float x, float y, float seconds) : scale(x, y, 1), seconds(seconds) {}

  Vec3 scale;
  float seconds;
};

inline Sequence ScaleSteps(const Handle<Node>& node, std::initializer_list<ScaleStep> steps) {
  const Sequence sequence;
  for (const ScaleStep& step : steps) sequence.Append(Tweens::Scale(node, step.scale, step.seconds));
  return sequence;
}

/// The small bounce with which a piece of ground comes to rest at a local height, in frames of that length.
inline Sequence LandingBounce(const Handle<Node>& node, float rest, float frame) {
  return Sequence()
      .Append(Tweens::LocalMoveY(node, rest + 0.5f, 3 * frame))
      .Append(Tweens::LocalMoveY(node, rest - 0.28f, 5 * frame))
      .Append(Tweens::LocalMoveY(node, rest + 0.1f, 10 * frame))
      .Append(Tweens::LocalMoveY(node, rest, 10 * frame));
}

}  // namespace AnimMgr
