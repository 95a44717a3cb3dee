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
  void Clear();

 private:
  Handle<SkeletonAnimation> skeletonAnimation;
  Loan<MapObject> copyMapobject_;
  int timer_ = 0;
  BINDINGS(ClearRuinEffect, skeletonAnimation)
};

inline ViewPool<ClearRuinEffect> PoolMgr_ClearRuinEffect{
    "ClearRuinEffect", PoolMgr::PoolRoot, {.beforeOne = &ClearRuinEffect::Clear, .beforeAll = &ClearRuinEffect::Clear}};
