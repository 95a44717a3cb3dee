// The click of a button. Screens give one to each of their buttons; a widget outside a screen names it in its layout.
#pragma once

#include "engine/scene/component.h"

class ButtonSound : public Component {
 protected:
  void OnStart() override;
};
