// The VIP page of the shop: its refresh bar and its offer cells.
#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/text/label.h"
#include "game/shop/shop_model.h"
#include "ui/kd_scroll_view.h"
#include "ui/kd_scroll_view_item.h"

/// The refresh bar: free once the refresh time has come, else for a rising price in diamonds.
class VipShopUICtrl : public BindableView {
 public:
  /// Price and button, after the page opens and after every refresh.
  void Init();

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void ShowFreeButton(bool free);
  void RefreshFree();
  void RefreshPaid(bool enough, int diamonds);
  /// The cells in view replay their unlock one after another and show their new offers behind it.
  void PlayRefreshAnimation();

  Handle<Label> costText, refreshext, refreshTimeText, freehext;
  Handle<Image> costImage;
  Handle<Button> refreshVipShopButton, refreshVipFreeButton;
  Handle<KDScrollView> vipShopScrollView;
  BINDINGS(VipShopUICtrl, vipShopScrollView, costText, refreshext, costImage, refreshTimeText, refreshVipShopButton,
           refreshVipFreeButton, freehext)
};

/// One offer of the VIP shop.
/// The widgets of an offer of the VIP shop.
class VipShopView : public BindableView {
 public:
  Handle<Image> bgImage1, bgImage2, qualityImage, iconImage, costImage;
  Handle<Button> msgButton, buyButton;
  Handle<Label> levelText, costText, sellOutText, leftCountText;
  Handle<SkeletonGraphic> skeleton;
  BINDINGS(VipShopView, bgImage1, bgImage2, qualityImage, msgButton, iconImage, costImage, levelText, costText,
           sellOutText, leftCountText, skeleton, buyButton)
};

class VipShopItem : public KDScrollViewItem {
 public:
  Event<VipShopItem&> Event_OnBuyButtonClick;

  const Ref<VipShopData>& Data() const { return data_; }
  /// Draws it, unless the page is replaying its refresh.
  void SetData(Ref<VipShopData> data);
  void InitData();
  void PlayUnlock();

 private:
  void OnAwake() override;
  void OnBuy(bool enough, int diamonds);
  void ShowMessage();

  Ref<VipShopData> data_;
  Handle<VipShopView> view;
  BINDINGS(VipShopItem, view)
};
