// The three windows about action points.
#pragma once

#include "ui/ui_base.h"

/// The widgets that the three windows share; each has those that it shows.
class ActionPointView : public BindableView {
 public:
  Handle<Label> apCountText, countDownText, fullTipText, watchADVideoButtonText;
  Handle<Button> watchADVideoButton, diamondBuyButton;
  BINDINGS(ActionPointView, apCountText, countDownText, fullTipText, watchADVideoButtonText, watchADVideoButton,
           diamondBuyButton)
};

class ActionPointFullUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  Handle<ActionPointView> view;
  BINDINGS(ActionPointFullUICtrl, view)
};

/// Offers a video for more points.
class ActionPointNotFullUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void Refresh();
  void WatchVideo();

  Handle<ActionPointView> view;
  BINDINGS(ActionPointNotFullUICtrl, view)
};

class ActionPointMakeUpUICtrl : public UIWindow {};
