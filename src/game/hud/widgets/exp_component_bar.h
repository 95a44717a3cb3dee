// The player's level, and the experience gathered toward the next.
#pragma once

#include "game/hud/supply_bars.h"
#include "ui/bindable_view.h"
#include "ui/kd_slider.h"

struct TipFlyMessage;

class ExpComponentBar : public CounterBar {
 public:
  /// Also follows the player's experience from now on.
  void Refresh();
  /// A flying icon has arrived.
  void PlayEffect(const TipFlyMessage& tipFlyMessage);

  Handle<Button> tipButton;

 private:
  Handle<Label> expCount, expText;
  Handle<KDSlider> slider;
  BINDINGS(ExpComponentBar, icon, expCount, expText, tipButton, slider)
};
