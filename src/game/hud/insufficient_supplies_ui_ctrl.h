// Offers diamonds for the gold or lightning that is missing. It spends nothing itself.
#pragma once

#include "ui/ui_base.h"

class InsufficientSuppliesUICtrl : public UIWindow {
 public:
  /// Runs when the player confirms; `enough` tells whether the diamonds suffice.
  using Callback = std::function<void(bool enough, int shortfall, int diamonds)>;

  /// `targetCount` is the whole amount that is needed.
  void RefreshUI(int variable, int targetCount, Callback callback);
  void OnCreate() override;

  Handle<Label> titleText, describe, missingText, consume;
  Handle<Image> missingIcon;
  Handle<Button> confirmButton;

 private:
  void OnCloseButtonClick() override { Hide(); }
  void Confirm();

  Callback callback_;
  int needCount_ = 0;
  int consumeDiamond_ = 0;

  BINDINGS(InsufficientSuppliesUICtrl, titleText, describe, missingText, missingIcon, consume, confirmButton)
};
