// Covers the defence map while another player attacks it.
#pragma once

#include "ui/ui_base.h"

class BeAttackingUICtrl : public UIWindow {
 public:
  void OnCreate() override;

 private:
  void OnUpdate() override;

  Handle<Label> countdown;
  Handle<Button> returnButton;
  BINDINGS(BeAttackingUICtrl, countdown, returnButton)
};
