// The arrow that bobs over what the player should tap.
#pragma once

#include "engine/scene/attributes.h"
#include "engine/skeleton/skeleton_animation.h"
#include "resources/view_pool.h"

/// It points down at its origin.
class TutorialArrow : public Component {
 public:
  /// `layer` is a render layer, and the position is in the world of its camera.
  void Init(Vec3 postion, std::string_view layer);
  void SetSkeletonLayerInit(std::string_view sortingLayer, int order);

  Handle<SkeletonAnimation> skeletonAnimation;
  BINDINGS(TutorialArrow, skeletonAnimation)
};

class TutorialArrowPool : public ViewPool<TutorialArrow> {
 public:
  using ViewPool::ViewPool;

  /// At scale 1.
  Loan<TutorialArrow> GetTutorialArrow();
};

inline TutorialArrowPool PoolMgr_TutorialArrow{"TutorialArrow"};
