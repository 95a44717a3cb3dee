// Tells the player that the game has to be started again.
#pragma once

#include "ui/ui_base.h"

class RestartGameUICtrl : public UIWindow {
 public:
  void OnCreate() override;

 private:
  Handle<Button> confirmButton;
  BINDINGS(RestartGameUICtrl, confirmButton)
};
