// The dust in which a ruin is cleared or repaired.
#pragma once

#include "engine/scene/attributes.h"
#include "engine/skeleton/skeleton_animation.h"
#include "resources/view_pool.h"

class MapObject;

class ClearRuinEffect : public Component {
 public:
  /// Shows a copy of the ruin meanwhile, and goes back to its pool at the end.
  void PlayClearRuinEffect(Handle<MapObject> mapObject);
  /// Returns the copy, if there is one.
  void Clear();

 private:
  void ReturnCopy();

  Handle<SkeletonAnimation> skeletonAnimation;
  Loan<MapObject> copyMapobject_;
  int lifeTimer_ = 0;
  /// Of the copy's return.
  int timer_ = 0;
  BINDINGS(ClearRuinEffect, skeletonAnimation)
};

class ClearRuinEffectPool : public ViewPool<ClearRuinEffect> {
 public:
  using ViewPool::ViewPool;

  /// One that has gone back already is left alone.
  void RecycleOneClearRuinEffect(Loan<ClearRuinEffect> effect);
};

inline ClearRuinEffectPool PoolMgr_ClearRuinEffect{
    "ClearRuinEffect", PoolMgr::PoolRoot, {.beforeOne = &ClearRuinEffect::Clear, .beforeAll = &ClearRuinEffect::Clear}};
