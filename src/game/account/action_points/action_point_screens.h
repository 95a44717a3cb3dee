// The three windows about action points.
#pragma once

#include "ui/ui_base.h"

class ActionPointFullUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  Handle<Label> apCountText;
  BINDINGS(ActionPointFullUICtrl, apCountText)
};

/// Offers a video for more points.
class ActionPointNotFullUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void Refresh();
  void WatchVideo();

  Handle<Label> apCountText, countDownText;
  Handle<Button> watchADVideoButton, diamondBuyButton;
  BINDINGS(ActionPointNotFullUICtrl, apCountText, countDownText, watchADVideoButton, diamondBuyButton)
};

class ActionPointMakeUpUICtrl : public UIWindow {};
