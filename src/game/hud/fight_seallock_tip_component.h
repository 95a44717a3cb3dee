// The tips over the sealed areas of the defence map.
#pragma once

#include "engine/scene/component.h"

class FightSeallockTipComponent : public Component {
 public:
  static void ClearAllSeallockTipComponent();
};
