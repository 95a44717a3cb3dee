// The three panels of the offers' screen, one for each kind of offer.
#pragma once

#include "game/activities/permanent_activity_model.h"
#include "game/hud/object_box.h"
#include "ui/kd_scroll_view.h"

/// The goods, limit and price button of a package for a currency: a cell of a list, or the body of a single offer.
class PermanentActivity_Commodity : public KDScrollViewItem {
 public:
  void Refresh(const Ref<PermanentActivityData>& offer, const Ref<PermanentActivityCommodity>& commodity);
  void HighlightGoods() const;
  void HighlightButton() const;

 private:
  void OnAwake() override;
  void Draw();

  Ref<PermanentActivityData> offer_;
  Ref<PermanentActivityCommodity> commodity_;

  std::vector<Handle<ObjectBox>> commodityList;
  Handle<Label> limitedPurchas, originalPrice, currentPrice;
  Handle<Image> currency;
  Handle<Button> buyButton;
  BINDINGS(PermanentActivity_Commodity, commodityList, limitedPurchas, originalPrice, currentPrice, currency, buyButton)
};

class PermanentActivity_DiamondA : public BindableView {
 public:
  void Refresh(const Ref<PermanentActivityData>& offer);

 private:
  Handle<Label> title, describe;
  Handle<PermanentActivity_Commodity> commodity;
  BINDINGS(PermanentActivity_DiamondA, title, describe, commodity)
};

class PermanentActivity_DiamondB : public BindableView {
 public:
  void Refresh(const Ref<PermanentActivityData>& offer);

 private:
  Handle<KDScrollView> scrollView;
  BINDINGS(PermanentActivity_DiamondB, scrollView)
};

class PermanentActivity_Recharge : public BindableView {
 public:
  void Refresh(const Ref<PermanentActivityData>& offer);

 private:
  void OnAwake() override;

  Ref<PermanentActivityData> offer_;

  std::vector<Handle<ObjectBox>> commodityList;
  Handle<Label> title, describe, limitedPurchas, price, discount;
  Handle<Button> rechargeButton;
  BINDINGS(PermanentActivity_Recharge, commodityList, title, describe, limitedPurchas, price, discount, rechargeButton)
};
