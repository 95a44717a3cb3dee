// Offers a rich area of the base camp: for money, or for free from some level on.
#pragma once

#include "engine/canvas/slider.h"
#include "engine/tween/tween.h"
#include "ui/ui_base.h"

struct MapUnlockTableData;
struct PurchaseTableData;

/// The widgets of the offer of a rich area.
class BuyHighAreaView : public BindableView {
 public:
  Handle<Label> titleText, desText, currentPriceText, getButtonText;
  Handle<Image> sliderBGImage, sliderValueImage;
  Handle<Slider> slider;
  Handle<Button> buyButton, getButton;
  BINDINGS(BuyHighAreaView, titleText, desText, currentPriceText, getButtonText, sliderBGImage, sliderValueImage,
           slider, buyButton, getButton)
};

class BuyHighAreaUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  /// `callback` runs when the area is obtained, which for a purchase may be after the screen has closed.
  void OnShow(Ref<const MapUnlockTableData> area, Action callback);
  void OnHide() override { tween_.Kill(); }

 private:
  void OnCloseButtonClick() override;
  /// Rocks the slider that wipes the clouds off the picture.
  void Sway(float delay);
  bool IsFree() const;
  void Buy();
  void Obtain();

  Ref<const MapUnlockTableData> area_;
  Ref<const PurchaseTableData> purchase_;
  Action callback_;
  Tween tween_;

  Handle<BuyHighAreaView> view;
  BINDINGS(BuyHighAreaUICtrl, view)
};
