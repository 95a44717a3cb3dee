// A button that shows a price.
#pragma once

#include "ui/bindable_view.h"

class BuyNumericalValueButton : public BindableView {
 public:
  /// With the result of `BuyNumericalValueButtonMgr`.
  Event<bool, int> Event_BuyNumericalValueButtonClickForUserDiamond;

  void InitData(int costId, int costCount, bool showTip);
};
