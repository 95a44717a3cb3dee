// The companion's speech bubble.
#pragma once

#include "engine/scene/component.h"

class MessageDialogueWindowInMap : public Component {
 public:
  void Hide();
};
