// The tap mark on the cell that an object has been sent to.
#pragma once

#include "engine/scene/attributes.h"
#include "engine/skeleton/skeleton_animation.h"

class MoveTip : public Component {
 public:
  void PlayMoveTip();

 private:
  Handle<SkeletonAnimation> moveTipSkeleton;
  BINDINGS(MoveTip, moveTipSkeleton)
};
