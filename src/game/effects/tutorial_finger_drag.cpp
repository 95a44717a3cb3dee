/*
 * Repeats a tap and drag between two points, each pass arming a one-shot timer for the next. The
 * first Init sets a flag that blocks further ones until Recycle stops the timer and tween and
 * clears it.
 */
#include "game/effects/tutorial_finger_drag.h"

#include "framework/timer_mgr.h"

REGISTER_COMPONENT(TutorialFingerDrag)

namespace {

constexpr float kFirstDelay = 0.3f;
constexpr float kPassSeconds = 2;
constexpr float kMoveSeconds = 0.667f;

}  // namespace

void TutorialFingerDrag::Init(Vec2 startPostion, Vec2 endPostion) {
  if (std::exchange(play_, true)) return;
  start_ = startPostion;
  end_ = endPostion;
  skeletonAnimation->SetActive(false);
  PlayAfter(kFirstDelay);
}

void TutorialFingerDrag::Recycle() {
  TimerMgr::CloseIfOpen(timer_);
  drag_.Kill();
  play_ = false;
}

void TutorialFingerDrag::PlayAfter(float seconds) {
  timer_ = TimerMgr::StartOneTimerWithSecond(seconds, Guarded(this, [this] { PlayAnimationCallBack(); }), true);
}

void TutorialFingerDrag::PlayAnimationCallBack() {
  const Handle<SkeletonAnimation> finger = skeletonAnimation;
  drag_.Kill();
  finger->SetActive(true);
  finger->GetNode().SetPosition(Vec3(start_, 0));
  // The delay is the click clip's length, so the finger taps before it moves.
  drag_ = Tweens::Move(finger->GetNode(), Vec3(end_, 0), kMoveSeconds)
              .SetEase(Ease::Linear)
              .SetDelay(finger->Play("click").Length())
              .OnStart([finger] { finger->Play("drag"); })
              .OnComplete([finger] { finger->Play("end"); });
  // Counted from the start of this pass, not its end: with a 0.5 s click the move ends at 1.167 s,
  // leaving 0.833 s.
  PlayAfter(kPassSeconds);
}
