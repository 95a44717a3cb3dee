// The HUD's button for the blind boxes in store.
#pragma once

#include "ui/bindable_view.h"

struct TipFlyMessage;

class BlindBoxGenerateComponents : public BindableView {
 public:
  /// A flying box has arrived.
  void PlayEffect(const TipFlyMessage& tipFlyMessage);
  /// Makes these the defaults, puts the canvas on them and lets it take input.
  void SetLayer(std::string layer, int order);

  Handle<Canvas> blindBoxCanvas;
  std::string defaultLayer;
  int orderId = 0;
};
