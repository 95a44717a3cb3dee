// The screen that sells the paid track of the level pass.
#pragma once

#include "game/activities/glory_buy_view.h"
#include "ui/ui_base.h"

class LevelGloryBuyUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void OnCloseButtonClick() override;
  void PlaySuccessShow();

  Handle<GloryBuyView> view_;
};
