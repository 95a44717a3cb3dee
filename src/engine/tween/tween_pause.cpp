/*
 * Pauses the running tweens that were not yet paused and remembers them weakly, so that resuming
 * leaves alone those paused before.
 */
#include "engine/tween/tween_pause.h"

#include "engine/tween/tween_state.h"

namespace Tweens {
namespace {

std::vector<std::weak_ptr<TweenState>> held;

}  // namespace

void PauseAll() {
  for (const auto& tween : TweenState::Running()) {
    if (!std::exchange(tween->paused, true)) held.push_back(tween);
  }
}

void ResumeAll() {
  for (const auto& entry : std::exchange(held, {})) {
    if (const auto tween = entry.lock()) tween->paused = false;
  }
}

}  // namespace Tweens
