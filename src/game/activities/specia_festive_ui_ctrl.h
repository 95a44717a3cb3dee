// The festival's screen, with a tab for its shop and one for the exchange.
#pragma once

#include "game/activities/specia_festive_model.h"
#include "game/hud/object_box.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

/// The widgets of a good of the festival shop.
class SpeciaFestiveShopItemView : public BindableView {
 public:
  Handle<Node> buy;
  /// The sold-out stamp.
  Handle<Image> noGoods;
  Handle<Image> costImage;
  Handle<Label> costText, text;
  Handle<ObjectBox> objectBox;
  BINDINGS(SpeciaFestiveShopItemView, buy, noGoods, costImage, costText, text, objectBox)
};

class SpeciaFestiveShopItem : public KDScrollViewItem {
 public:
  void Show(const Ref<SpeciaFestiveShopData>& entry);
  /// The item pulses, and the stamp of sold-out goods is lifted until `PlayStamp`.
  void PrepareEntrance();
  void PlayStamp();

 private:
  void OnAwake() override;
  void OfferGoods() const;

  Ref<SpeciaFestiveShopData> entry_;

  Handle<SpeciaFestiveShopItemView> view;
  BINDINGS(SpeciaFestiveShopItem, view)
};

/// The widgets of an exchange of the festival.
class SpeciaFestiveExchangeItemView : public BindableView {
 public:
  Handle<Image> objectIconImage;
  Handle<Label> levelText, hasCountText, needText;
  Handle<Button> exchangeButton, disEnableButton;
  BINDINGS(SpeciaFestiveExchangeItemView, objectIconImage, levelText, hasCountText, needText, exchangeButton,
           disEnableButton)
};

class SpeciaFestiveExchangeItem : public KDScrollViewItem {
 public:
  void Show(const Ref<SpeciaFestiveExchangeData>& entry);

 private:
  void OnAwake() override;

  Ref<SpeciaFestiveExchangeData> entry_;

  Handle<SpeciaFestiveExchangeItemView> view;
  BINDINGS(SpeciaFestiveExchangeItem, view)
};

/// The widgets of the festival's screen.
class SpeciaFestiveView : public BindableView {
 public:
  Handle<Label> speciaFesiveGlodText, titleText, exchangeText;
  Handle<Button> exchangeButton, shopButton, helpButton, closeHelpButton;
  /// The page of each tab, and its list.
  Handle<Node> shopPanel, exchangePanel;
  Handle<KDScrollView> shopKDScrollView, exchangeScrollView;
  Handle<Node> helpPanel;
  BINDINGS(SpeciaFestiveView, speciaFesiveGlodText, titleText, exchangeText, exchangeButton, shopButton, helpButton,
           closeHelpButton, shopPanel, exchangePanel, shopKDScrollView, exchangeScrollView, helpPanel)
};

class SpeciaFestiveUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void ShowTab(SpeciaFestiveUIType tab);
  void RefreshCoins();

  Handle<SpeciaFestiveView> view;
  BINDINGS(SpeciaFestiveUICtrl, view)
};
