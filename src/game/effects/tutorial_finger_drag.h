// A finger that shows a drag on the map, again and again.
#pragma once

#include "engine/scene/attributes.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "resources/view_pool.h"

class TutorialFingerDrag : public Component {
 public:
  /// Ignored while the finger is playing.
  void Init(Vec2 startPostion, Vec2 endPostion);
  void Recycle();

  /// Where the drag that the finger shows begins and ends.
  Vec2 Start() const { return start_; }
  Vec2 End() const { return end_; }

 private:
  void PlayAnimationCallBack();
  void PlayAfter(float seconds);

  Handle<SkeletonAnimation> skeletonAnimation;
  Vec2 start_{0}, end_{0};
  Tween drag_;
  int timer_ = 0;
  bool play_ = false;
  BINDINGS(TutorialFingerDrag, skeletonAnimation)
};

inline ViewPool<TutorialFingerDrag> PoolMgr_TutorialFingerDrag{
    "TutorialFingerDrag",
    PoolMgr::PoolRoot,
    {.beforeOne = &TutorialFingerDrag::Recycle, .beforeAll = &TutorialFingerDrag::Recycle}};
