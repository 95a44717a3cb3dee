// The screen of the defence map's shop building, and its goods cells.
#pragma once

#include "base/event.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "game/shop/shop_building_model.h"
#include "ui/kd_scroll_view.h"
#include "ui/kd_scroll_view_item.h"
#include "ui/ui_base.h"

// One goods cell. It shares the model's entry and holds no copy, so a redraw after a purchase
// shows the new count.
class ShopBuildingItem : public KDScrollViewItem {
 public:
  // Passes the cell as a handle, which the receiver can test later, when the purchase ends.
  Event<Handle<ShopBuildingItem>> Event_BuyGoodsButtonBeClicked;

  const Ref<ShopBuildingData>& Data() const { return data; }
  void SetData(Ref<ShopBuildingData> goods);
  void RefreshUI();

  // Public because the screen switches it on again when a purchase attempt ends.
  Handle<Button> goodsMessageButton;

 private:
  void OnAwake() override;

  Handle<Label> remainingCountText, goodsNameText, goodsSellOutText, goodsCurrencyCountText, lockGoodsText;
  Handle<Image> goodsIcon, goodsIconBackground, goodsIconStar, goodsCurrencyIcon;
  Handle<Node> lockGoods;
  // Null until the first SetData; RefreshUI draws nothing until then.
  Ref<ShopBuildingData> data;
  // The size given to each goods icon, whatever the sprite's own size.
  Vec2 safetyVector{120, 120};
  BINDINGS(ShopBuildingItem, goodsMessageButton, remainingCountText, goodsNameText, goodsSellOutText,
           goodsCurrencyCountText, lockGoodsText, goodsIcon, goodsIconBackground, goodsIconStar, goodsCurrencyIcon,
           lockGoods)
};

class ShopBuildingView : public BindableView {
 public:
  Handle<Button> closeButton;
  Handle<Label> titleText, introduceText;
  Handle<KDScrollView> scrollView;
  Handle<Node> outline;
  BINDINGS(ShopBuildingView, closeButton, titleText, introduceText, scrollView, outline)
};

// Keeps no goods of its own: each Refresh reads the model's list.
class ShopBuildingUICtrl : public UIBase {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void Refresh();
  void Buy(Handle<ShopBuildingItem> cell);

  Handle<ShopBuildingView> view;
  BINDINGS(ShopBuildingUICtrl, view)
};
