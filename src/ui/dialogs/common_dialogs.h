// Messages with one or two buttons. A button hides its dialog at once, and then runs its callback.
#pragma once

#include "ui/ui_base.h"

/// A title, a message and a confirm button.
class MessageDialog : public UIWindow {
 public:
  void OnCreate() override;

  Handle<Label> title, describe, confirmText;
  Handle<Button> confirmButton;

 protected:
  void SetMessage(std::string_view heading, std::string_view message, Action callback);
  /// By value, because the callback may fill the dialog anew.
  void HideAndRun(Action callback);

 private:
  Action confirmCallback_;

  BINDINGS(MessageDialog, title, describe, confirmText, confirmButton)
};

class CommonDialog_1ButtonUICtrl : public MessageDialog {
 public:
  void RefreshUI(std::string_view heading, std::string_view message, std::string_view buttonText, Action callback = {});
};

class CommonDialog_2ButtonUICtrl : public MessageDialog {
 public:
  void RefreshUI(std::string_view heading, std::string_view message, std::string_view confirmCaption,
                 Action confirmCallback, std::string_view cancleCaption, Action cancleCallback);
  void OnCreate() override;

  Handle<Button> cancleButton;
  Handle<Label> cancleText;

 private:
  Action cancleCallback_;

  BINDINGS(CommonDialog_2ButtonUICtrl, cancleButton, cancleText)
};

/// Shows an exception, in builds other than release.
class ExceptionDialogUICtrl : public MessageDialog {
 public:
  void RefreshUI(std::string_view heading, std::string_view message, Action callback = {});
};
