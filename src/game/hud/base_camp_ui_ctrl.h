// The HUD of the base camp.
#pragma once

#include "ui/ui_base.h"

class BaseCampUICtrl : public UIBase {
 public:
  /// Empty until the screen has been created.
  static Handle<BaseCampUICtrl> Instance();

  Handle<Button> LotteryButton() const;

  void PlayLotteryEffect();
  /// Where the companion's speech bar stands.
  Handle<Node> VuziTipTransform() const;
};
