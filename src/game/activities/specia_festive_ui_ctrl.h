// The festival's screen, with a tab for its shop and one for the exchange.
#pragma once

#include "game/activities/specia_festive_model.h"
#include "game/hud/object_box.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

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

  Handle<Node> buy;
  Handle<Image> noGoods, costImage;
  Handle<Label> costText, text;
  Handle<ObjectBox> objectBox;
  BINDINGS(SpeciaFestiveShopItem, buy, noGoods, costImage, costText, text, objectBox)
};

class SpeciaFestiveExchangeItem : public KDScrollViewItem {
 public:
  void Show(const Ref<SpeciaFestiveExchangeData>& entry);

 private:
  void OnAwake() override;

  Ref<SpeciaFestiveExchangeData> entry_;

  Handle<Image> objectIconImage;
  Handle<Label> levelText, hasCountText, needText;
  Handle<Button> exchangeButton, disEnableButton;
  BINDINGS(SpeciaFestiveExchangeItem, objectIconImage, levelText, hasCountText, needText, exchangeButton,
           disEnableButton)
};

class SpeciaFestiveUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void ShowTab(SpeciaFestiveUIType tab);
  void RefreshCoins();

  Handle<Label> speciaFesiveGlodText, titleText, exchangeText;
  Handle<Button> exchangeButton, shopButton, helpButton, closeHelpButton;
  Handle<KDScrollView> shopKDScrollView, exchangeScrollView;
  Handle<Node> helpPanel;
  BINDINGS(SpeciaFestiveUICtrl, speciaFesiveGlodText, titleText, exchangeText, exchangeButton, shopButton, helpButton,
           closeHelpButton, shopKDScrollView, exchangeScrollView, helpPanel)
};
