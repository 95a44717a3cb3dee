// The HUD's counters of experience, gold and diamonds.
#pragma once

#include "ui/bindable_view.h"

struct TipFlyMessage;

class ExpComponentBar : public BindableView {};

class GoldBarComponent : public BindableView {
 public:
  /// A flying icon has arrived.
  void PlayEffect(const TipFlyMessage& tipFlyMessage);

  Handle<Image> icon;
};

class DiamondBarComponent : public BindableView {
 public:
  void PlayEffect(const TipFlyMessage& tipFlyMessage);

  Handle<Image> icon;
};
