// A button that shows a price, and reports how the player will pay it.
#pragma once

#include "ui/bindable_view.h"

/// Sits on the button itself.
class BuyNumericalValueButton : public BindableView {
 public:
  /// With the result of `BuyNumericalValueButtonMgr`.
  Event<bool, int> Event_BuyNumericalValueButtonClickForUserDiamond;

  /// A count of 0 shows no price.
  void InitData(int costId, int costCount, bool showTip);
  /// Grey and deaf while it is not.
  void SetAvailable(bool available);
  /// Calls `pay` when the player can pay, with the diamonds that stand in for what is missing.
  void OnPaid(Object* owner, std::function<void(int diamonds)> pay);

 private:
  Handle<Image> costImage;
  Handle<Label> costText;
  BINDINGS(BuyNumericalValueButton, costImage, costText)
};
