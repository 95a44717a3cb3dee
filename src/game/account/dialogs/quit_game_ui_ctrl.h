// Asks whether to quit, on the back key.
#pragma once

#include "ui/ui_base.h"

class QuitGameUICtrl : public UIWindow {
 public:
  void OnCreate() override;

 private:
  Handle<Button> okButton, cancelButton;
  BINDINGS(QuitGameUICtrl, okButton, cancelButton)
};
