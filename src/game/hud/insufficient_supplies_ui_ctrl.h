// Offers diamonds for the gold or lightning that is missing.
#pragma once

#include "ui/ui_base.h"

class InsufficientSuppliesUICtrl : public UIBase {
 public:
  /// Runs when the player confirms; `enough` tells whether the diamonds suffice.
  using Callback = std::function<void(bool enough, int shortfall, int diamonds)>;

  void RefreshUI(int variable, int targetCount, Callback callback);
};
