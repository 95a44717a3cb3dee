// Asks whether to give up the chapter that was begun on another device.
#pragma once

#include "ui/ui_base.h"

class ChapterCacheTipUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  /// Closing counts as cancelling.
  void RefreshUI(Action confirm, Action cancel);

 private:
  void OnCloseButtonClick() override { Answer(cancleCallback_); }
  void Answer(Action callback);

  Action confimCallback_, cancleCallback_;

  Handle<Button> confirmButton, cancelButton;
  BINDINGS(ChapterCacheTipUICtrl, confirmButton, cancelButton)
};
