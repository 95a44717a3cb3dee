// Tells a banned account so. Its only way on is the feedback form.
#pragma once

#include "ui/ui_base.h"

class BlockedUICtrl : public UIWindow {
 public:
  void OnCreate() override;

 private:
  Handle<Button> confirmButton;
  BINDINGS(BlockedUICtrl, confirmButton)
};
