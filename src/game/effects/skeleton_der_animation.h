// Starts the idle loop of the figure on its node at a random moment, so that many of them do not move in step.
#pragma once

#include "engine/scene/component.h"

class SkeletonDerAnimation : public Component {
 public:
  /// Only the first call counts.
  void PlayAnimation();

 private:
  bool play_ = false;
};
