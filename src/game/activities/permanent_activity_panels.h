// The three panels of the offers' screen, one for each kind of offer.
#pragma once

#include "game/activities/permanent_activity_model.h"
#include "game/hud/object_box.h"
#include "ui/kd_scroll_view.h"

/// A package for a currency.
class PermanentActivity_DiamondA : public BindableView {
 public:
  /// With `highlight`, the goods and the button call for a tap.
  void Refresh(const Ref<PermanentActivityData_DiamondA>& offer, bool highlight);

 private:
  void OnAwake() override;
  void Buy();

  Ref<PermanentActivityData_DiamondA> data_;

  Handle<Label> title, describe, originalPrice, currentPrice;
  std::vector<Handle<ObjectBox>> commodityList;
  std::vector<Handle<Label>> limitedList;
  Handle<Image> currency;
  Handle<Button> buyButton;
  BINDINGS(PermanentActivity_DiamondA, title, describe, originalPrice, currentPrice, commodityList, limitedList,
           currency, buyButton)
};

/// One package of a list.
class PermanentActivity_DiamondB_Commodity : public KDScrollViewItem {
 public:
  Event<const Ref<PermanentActivityData_DiamondB_Commodity>&> Event_OnBuyButtonClick;

  void Refresh(const Ref<PermanentActivityData_DiamondB_Commodity>& commodity);
  const Ref<PermanentActivityData_DiamondB_Commodity>& Data() const { return data_; }
  /// Until the server has answered, since a second tap could pass the limit.
  void WaitForReply() const { buyButton->SetInteractable(false); }
  void HighlightButton() const;

 private:
  void OnAwake() override;

  Ref<PermanentActivityData_DiamondB_Commodity> data_;

  std::vector<Handle<ObjectBox>> commodityList;
  Handle<Label> limitedPurchas, originalPrice, currentPrice;
  Handle<Image> currency;
  Handle<Button> buyButton;
  BINDINGS(PermanentActivity_DiamondB_Commodity, commodityList, limitedPurchas, originalPrice, currentPrice, currency,
           buyButton)
};

/// A list of packages for a currency.
class PermanentActivity_DiamondB : public BindableView {
 public:
  void Refresh(const Ref<PermanentActivityData_DiamondB>& offer);

 private:
  void OnAwake() override;
  void Buy(const Ref<PermanentActivityData_DiamondB_Commodity>& commodity);
  void RefreshList();

  Ref<PermanentActivityData_DiamondB> data_;

  Handle<KDScrollView> scrollView;
  BINDINGS(PermanentActivity_DiamondB, scrollView)
};

/// A package for real money.
class PermanentActivity_Recharge : public BindableView {
 public:
  void Refresh(const Ref<PermanentActivityData_Recharge>& offer);

 private:
  void OnAwake() override;

  Ref<PermanentActivityData_Recharge> data_;

  std::vector<Handle<ObjectBox>> commodityList;
  std::vector<Handle<Label>> limitedList;
  Handle<Label> title, describe, price, discount;
  Handle<Button> rechargeButton;
  BINDINGS(PermanentActivity_Recharge, commodityList, limitedList, title, describe, price, discount, rechargeButton)
};
