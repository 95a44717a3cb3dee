/*
 * Shows the price, leaves the tap to `BuyNumericalValueButtonMgr`, and raises its answer as an
 * event that `OnPaid` turns into a plain call to pay.
 */
#include "game/hud/widgets/buy_numerical_value_button.h"

#include "game/common/dialogs/buy_numerical_value_button_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(BuyNumericalValueButton)

void BuyNumericalValueButton::InitData(int costId, int costCount, bool /*showTip*/) {
  costImage->SetActive(costCount != 0);
  costText->SetActive(costCount != 0);
  // The icon is looked up only for a real price, so `costId` does not matter when the count is 0.
  if (costCount != 0) costImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(costId));
  const auto report = [this](bool enough, int diamonds) {
    Event_BuyNumericalValueButtonClickForUserDiamond.Raise(enough, diamonds);
  };
  BuyNumericalValueButtonMgr::Refresh(GetComponent<Button>(), costText, costId, costCount, Guarded(this, report));
}

void BuyNumericalValueButton::SetAvailable(bool available) {
  GetComponent<Button>()->SetInteractable(available);
  GetComponent<Image>()->SetGrey(!available);
}

void BuyNumericalValueButton::OnPaid(Object* owner, std::function<void(int)> pay) {
  Event_BuyNumericalValueButtonClickForUserDiamond.Add(owner, [pay = std::move(pay)](bool enough, int diamonds) {
    // (true, 30) pays with 0 diamonds, (false, 30) with 30, and (false, 0) does not call `pay`.
    if (enough || diamonds > 0) pay(enough ? 0 : diamonds);
  });
}
