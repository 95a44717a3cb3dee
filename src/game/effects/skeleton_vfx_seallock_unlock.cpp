/*
 * Plays a short burst under the given node, then returns it to a pool of its own and reports back.
 * The end is set by a timer of fixed length, not by the animation itself.
 */
#include "game/effects/skeleton_vfx_seallock_unlock.h"

#include "engine/skeleton/skeleton_animation.h"
#include "framework/timer_mgr.h"
#include "resources/view_pool.h"

namespace SkeletonVFX_SeallockUnlock {
namespace {

constexpr float SkeletonVFXAnimationTime = 1.333f;

ViewPool<SkeletonAnimation> pool{"SkeletonVFX_SeallockUnlock"};

}  // namespace

void Show(Handle<Node> trans, Action callback) {
  const Loan<SkeletonAnimation> burst = pool.Get();
  burst->GetNode().SetParent(trans);
  burst->GetNode().SetLocalPosition(Vec3(0));
  burst->Play("disappear");
  // Captures copies, since Show has long returned when the timer fires. The burst goes back first,
  // so it is already recycled when the callback runs.
  const auto finish = [burst, callback] {
    pool.RecycleOne(burst);
    if (callback) callback();
  };
  TimerMgr::StartOneTimerWithSecond(SkeletonVFXAnimationTime, finish, true);
}

}  // namespace SkeletonVFX_SeallockUnlock
