// The tips over sealed areas.
#pragma once

#include "engine/scene/component.h"

class SeallockTipComponent : public Component {
 public:
  static void ClearAllSeallockTipComponent();
};
