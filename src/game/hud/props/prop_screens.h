// The list of the player's props, the dialog of one, and the exchange of a prop for diamonds. No flow of the game
// opens the list or the exchange, and no game data fills the props that the list counts.
#pragma once

#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

class PropItem : public KDScrollViewItem {
 public:
  void InitData();

  data::Variable suppliesEnum = data::VariableNil;

 private:
  void OnAwake() override;

  Handle<Image> propImage, propShadowImage;
  Handle<Label> propCountText;
  Handle<Button> propIconButton;
  BINDINGS(PropItem, propImage, propShadowImage, propCountText, propIconButton)
};

class PropUICtrl : public UIWindow {
 public:
  void OnShow() override;

 private:
  Handle<KDScrollView> kDScrollView;
  BINDINGS(PropUICtrl, kDScrollView)
};

class UsePropUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow(data::Variable suppliesEnum);

 private:
  void OnUseButtonClick();
  void OnCancleButtonClick();
  void OnCloseButtonClick() override;

  data::Variable suppliesEnum_ = data::VariableNil;

  Handle<Node> backgroundTransform;
  Handle<Label> titleText, desText, useButtonText, cancleButtonText;
  Handle<Image> useIconImage, shadowsBGImage;
  Handle<Button> useButton, cancleButton;
  BINDINGS(UsePropUICtrl, backgroundTransform, titleText, desText, useButtonText, cancleButtonText, useIconImage,
           shadowsBGImage, useButton, cancleButton)
};

/// Offers diamonds for a prop. No exchange is defined, so its answer does nothing; cancel and close hide it.
class PropExchangeDiamondUICtrl : public UIWindow {
 public:
  void OnCreate() override;

 private:
  Handle<Label> exchangeDesText;
  Handle<Button> recieveButton, cancelButton;
  BINDINGS(PropExchangeDiamondUICtrl, exchangeDesText, recieveButton, cancelButton)
};
