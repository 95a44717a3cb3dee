// The list of the player's props, and the dialog of one. Nothing grants props yet, so nothing opens them.
#pragma once

#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

class PropItem : public KDScrollViewItem {
 public:
  void InitData(data::Variable suppliesEnum, int count);

 private:
  void OnAwake() override;

  data::Variable suppliesEnum_ = data::VariableNil;

  Handle<Image> propImage;
  Handle<Label> propCountText;
  Handle<Button> propIconButton;
  BINDINGS(PropItem, propImage, propCountText, propIconButton)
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
  data::Variable suppliesEnum_ = data::VariableNil;

  Handle<Label> titleText, desText;
  Handle<Image> useIconImage;
  Handle<Button> useButton, cancleButton;
  BINDINGS(UsePropUICtrl, titleText, desText, useIconImage, useButton, cancleButton)
};

/// Offers diamonds for a prop. No exchange exists yet, so its buttons only close it.
class PropExchangeDiamondUICtrl : public UIWindow {
 public:
  void OnCreate() override;

 private:
  Handle<Button> recieveButton, cancelButton;
  BINDINGS(PropExchangeDiamondUICtrl, recieveButton, cancelButton)
};
