/*
 * Fills the message dialogs and runs the callbacks behind their buttons. The buttons are wired in
 * `OnCreate` to handlers that read the callback member at the moment of the click. A `RefreshUI`
 * therefore only replaces texts and callbacks, and adds no listener however often a dialog is used
 * again.
 */
#include "ui/dialogs/common_dialogs.h"

REGISTER_COMPONENT(CommonDialog_1ButtonUICtrl)
REGISTER_COMPONENT(CommonDialog_2ButtonUICtrl)
REGISTER_COMPONENT(ExceptionDialogUICtrl)

void MessageDialog::OnCreate() {
  confirmButton->onClick.Add(this, [this] { HideAndRun(confirmCallback_); });
}

void MessageDialog::SetMessage(std::string_view heading, std::string_view message, Action callback) {
  title->SetText(heading);
  describe->SetText(message);
  confirmCallback_ = std::move(callback);
}

// Hiding comes first, so a callback that shows this same dialog again is not undone by it. An
// empty callback just hides the dialog.
void MessageDialog::HideAndRun(Action callback) {
  Hide();
  if (callback) callback();
}

void CommonDialog_1ButtonUICtrl::RefreshUI(std::string_view heading, std::string_view message,
                                           std::string_view buttonText, Action callback) {
  SetMessage(heading, message, std::move(callback));
  confirmText->SetText(buttonText);
}

void CommonDialog_2ButtonUICtrl::OnCreate() {
  // The base wires the confirm button, which would do nothing without this call.
  MessageDialog::OnCreate();
  cancleButton->onClick.Add(this, [this] { HideAndRun(cancleCallback_); });
}

void CommonDialog_2ButtonUICtrl::RefreshUI(std::string_view heading, std::string_view message,
                                           std::string_view confirmCaption, Action confirmCallback,
                                           std::string_view cancleCaption, Action cancleCallback) {
  SetMessage(heading, message, std::move(confirmCallback));
  confirmText->SetText(confirmCaption);
  cancleText->SetText(cancleCaption);
  cancleCallback_ = std::move(cancleCallback);
}

// Leaves the caption of the confirm button as it was.
void ExceptionDialogUICtrl::RefreshUI(std::string_view heading, std::string_view message, Action callback) {
  SetMessage(heading, message, std::move(callback));
}
