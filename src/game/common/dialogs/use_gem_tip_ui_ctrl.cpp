/*
 * Asks for a payment and reports the outcome together with the caller's reference. OnShow prepares
 * the button, and its click closes the window before raising the event.
 */
#include "game/common/dialogs/use_gem_tip_ui_ctrl.h"

REGISTER_COMPONENT(UseGemTipUICtrl)
REGISTER_COMPONENT(UseGemTipView)

void UseGemTipUICtrl::OnCreate() {
  view->buyButton->Event_BuyNumericalValueButtonClickForUserDiamond.Add(this, [this](bool result, int /*diamonds*/) {
    // Ignores further clicks while the window closes, so one question is not answered twice.
    if (IsClosing()) return;
    Close();
    Event_InteractionComplete.Raise(result, referenceParam_);
  });
}

void UseGemTipUICtrl::OnShow(const Article& price, std::any referenceParam) {
  // Listeners must be added after showing, or this drops them.
  Event_InteractionComplete.Clear();
  referenceParam_ = std::move(referenceParam);
  view->buyButton->InitData(price.id, price.count, true);
}
