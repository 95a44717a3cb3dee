// Asks whether to quit, on the back key.
#pragma once

#include "ui/ui_base.h"

/// The widgets of the question.
class QuitGameView : public BindableView {
 public:
  Handle<Button> okButton, cancelButton;
  BINDINGS(QuitGameView, okButton, cancelButton)
};

class QuitGameUICtrl : public UIWindow {
 public:
  void OnCreate() override;

 private:
  Handle<QuitGameView> view;
  BINDINGS(QuitGameUICtrl, view)
};
