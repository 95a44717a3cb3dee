/*
 * Shows an item with its price and turns a click on the buy button into a check of the player's
 * supplies. OnShow stores the price that Buy later tests; Buy runs the callback only if the
 * supplies suffice, and hides the dialog either way.
 */
#include "game/common/dialogs/buy_item_dialog_ui_ctrl.h"

#include "game/common/com_util/supplies.h"
#include "game/common/object_info.h"
#include "game/hud/tips.h"
#include "l10n/text_color_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(BuyItemDialogUICtrl)
REGISTER_COMPONENT(BuyItemView)

void BuyItemDialogUICtrl::OnCreate() { buyItemView->buyButton->onClick.Add(this, &BuyItemDialogUICtrl::Buy); }

void BuyItemDialogUICtrl::OnShow(int itemId, const Article& price) {
  price_ = price;
  const ObjectInfo info(itemId);
  buyItemView->titleText->SetText(info.Name);
  TextExpansion::SetText(buyItemView->destext, info.Describe);
  buyItemView->iconImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(itemId));
  buyItemView->levelImage->SetSprite(SpriteAtlasUtil::GetObjectRarity(info.Rarity));
  buyItemView->costImage->SetSprite(SpriteAtlasUtil::GetSuppliedIcon(price.id));
  TextColorMgr::RefreshText(buyItemView->buyButtonText, price);
  // Buy leaves the button disabled, so each showing has to enable it again.
  buyItemView->buyButton->SetInteractable(true);
}

void BuyItemDialogUICtrl::Buy() {
  constexpr TextId kNotEnoughText{201000079};
  // Disabled first, so a second click cannot buy twice while the dialog closes.
  buyItemView->buyButton->SetInteractable(false);
  if (!ComUtil::AreSuppliesSufficient(static_cast<data::Variable>(price_.id), price_.count)) {
    AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kNotEnoughText));
  } else if (const Action buy = callback) {
    buy();
  }
  Hide();
}
