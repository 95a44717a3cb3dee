/*
 * Queues the figure's idle loop once, after a random delay of up to 4 seconds.
 */
#include "game/effects/skeleton_der_animation.h"

#include "base/random.h"
#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_animation.h"

REGISTER_COMPONENT(SkeletonDerAnimation)

void SkeletonDerAnimation::PlayAnimation() {
  constexpr float kLongestDelay = 4;
  const Handle<SkeletonAnimation> figure = GetNode().GetComponentInChildren<SkeletonAnimation>();
  // The flag is set even if no figure is found, so a later call does not try again.
  if (!std::exchange(play_, true) && figure) figure->Queue("idle", true, Random::Range(0.f, kLongestDelay));
}
