// The shop: one sliding panel with a row of tabs over five pages, each a list of offers.
#pragma once

#include <vector>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "game/animation/message_dialogue_window.h"
#include "game/shop/shop_model.h"
#include "game/shop/vip_shop_ui_ctrl.h"
#include "ui/kd_scroll_view.h"
#include "ui/red_dot_component.h"
#include "ui/ui_base.h"

/// The widgets of the shop.
class ShopView : public BindableView {
 public:
  Handle<Node> background;
  Handle<Button> closeButton;
  Handle<Button> buyFourButton, vipShopButton, resourceButton, giftPackButton, diamondButton;
  Handle<Image> buyFourButtonImage, vipShopButtonImage, resourceButtonImage, giftPackButtonImage, diamondButtonImage;
  Handle<Label> buyFourButtonText, vipShopText, resourceButtonText, giftPackButtonText, diamondButtonText;
  Handle<Label> remainTimeText, unLockLevelText;
  Handle<RedDotComponent> vipShopRedDotComponent, giftPackRedDotComponent;
  Handle<VipShopUICtrl> vipShopUICtrl;
  Handle<KDScrollView> buyFourKDScrollview, vipShopScrollView, resourceScrollView, giftPackScrollView,
      gemStoreScrollView;
  Handle<CanvasGroup> buyFourStore, buildingStore, resourceStore, monthlyCardStore, gemStore;
  BINDINGS(ShopView, background, closeButton, buyFourButton, vipShopButton, resourceButton, giftPackButton,
           diamondButton, buyFourButtonImage, vipShopButtonImage, resourceButtonImage, giftPackButtonImage,
           diamondButtonImage, buyFourButtonText, vipShopText, resourceButtonText, giftPackButtonText,
           diamondButtonText, remainTimeText, unLockLevelText, vipShopRedDotComponent, giftPackRedDotComponent,
           vipShopUICtrl, buyFourKDScrollview, vipShopScrollView, resourceScrollView, giftPackScrollView,
           gemStoreScrollView, buyFourStore, buildingStore, resourceStore, monthlyCardStore, gemStore)
};

class ShopUICtrl : public UIBase {
 public:
  /// The screen once it has been created.
  static Handle<ShopUICtrl> Instance();
  /// True while the VIP page replays its refresh; its cells then only keep the offers they are given.
  static inline bool refeshVipAnimation = false;

  void OnCreate() override;
  /// On the page shown last.
  void OnShow() override;
  void OnShow(ShopType page);
  /// The number is kept and not used.
  void OnShow(ShopType page, int value);
  void OnHide() override {}

  /// Shows `currentShop`; the flag is not used.
  void RefreshUI(bool flag = false);
  ShopType CurrentShop() const { return currentShop_; }
  void SetCurrentShop(ShopType page) { currentShop_ = page; }
  /// Closes the open item bubble, if any, and keeps this one as the open one; at most one is open.
  void SwapMessageDialogueWindow(Loan<MessageDialogueWindow> bubble);
  void RecycleMessageDialogueWindow();

 private:
  void OnUpdate() override;
  void Open(ShopType page);
  /// Shows `currentShop`'s page and tab, its group fading in or at once.
  void ShowPage(bool fade);
  void ShowTab(ShopType page, int analytics);
  void FillDiamondStoreList();
  void RefreshList(const Handle<KDScrollView>& list, size_t count);
  void Close();

  ShopType currentShop_ = ShopType::BuyFourStore;
  int storedValue_ = 0;
  std::vector<Ref<ShopUIResourceBuyMsg>> dataList_;
  std::vector<Ref<GiftPackStoreData>> diamondStoreList_;
  Loan<MessageDialogueWindow> messageDialogueWindow_;

  Handle<ShopView> view;
  BINDINGS(ShopUICtrl, view)
};
