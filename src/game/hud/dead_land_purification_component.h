// The label that tells how much healing a dead cell needs.
#pragma once

#include "engine/scene/component.h"

class DeadLandPurificationComponent : public Component {
 public:
  static void ClearDeadLandTip();
};
