// The tap mark on the cell that an object has been sent to.
#pragma once

#include "engine/scene/node.h"

class MoveTip : public Component {
 public:
  void PlayMoveTip();
};
