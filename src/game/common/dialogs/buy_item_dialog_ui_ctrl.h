// Offers one item at a price: `UIMgr::ShowUI<BuyItemDialogUICtrl>(itemId, price)->callback = buy`.
#pragma once

#include "tables/article.h"
#include "ui/ui_base.h"

/// The widgets of the offer of one item.
class BuyItemView : public BindableView {
 public:
  Handle<Button> buyButton;
  Handle<Image> costImage, iconImage, levelImage;
  Handle<Label> buyButtonText, destext, titleText;
  BINDINGS(BuyItemView, buyButton, costImage, iconImage, levelImage, buyButtonText, destext, titleText)
};

class BuyItemDialogUICtrl : public UIWindow {
 public:
  /// Runs if the player can pay; paying is its work.
  Action callback;

  void OnCreate() override;
  void OnShow(int itemId, const Article& price);

  Handle<BuyItemView> buyItemView;

 private:
  void OnCloseButtonClick() override { Hide(); }
  void Buy();

  Article price_;

  BINDINGS(BuyItemDialogUICtrl, buyItemView)
};
