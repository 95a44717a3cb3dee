// Asks the player to pay a price for something that the caller keeps track of.
#pragma once

#include <any>

#include "game/hud/widgets/buy_numerical_value_button.h"
#include "tables/article.h"
#include "ui/ui_base.h"

/// The widgets of the question whether to pay.
class UseGemTipView : public BindableView {
 public:
  Handle<BuyNumericalValueButton> buyButton;
  BINDINGS(UseGemTipView, buyButton)
};

class UseGemTipUICtrl : public UIWindow {
 public:
  /// Whether the player holds the price, and the caller's reference. Showing drops its listeners.
  Event<bool, const std::any&> Event_InteractionComplete;

  void OnCreate() override;
  void OnShow(const Article& price, std::any referenceParam);

  Handle<UseGemTipView> view;

 private:
  std::any referenceParam_;

  BINDINGS(UseGemTipUICtrl, view)
};
