// The flash of a blast. The blast cells play their own animation, so this one has nothing to do yet.
#pragma once

#include "engine/scene/attributes.h"
#include "engine/skeleton/skeleton_animation.h"
#include "resources/view_pool.h"

class ExplosionEffect : public Component {
 public:
  void InitExplosionEffect() {}
  void PlayAnimation() {}

 private:
  Handle<SkeletonAnimation> skeletonAnimation;
  BINDINGS(ExplosionEffect, skeletonAnimation)
};

inline ViewPool<ExplosionEffect> PoolMgr_ExplosionEffect{"ExplosionEffect"};
