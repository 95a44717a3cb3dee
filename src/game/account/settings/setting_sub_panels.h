// Panels that open over the settings screen.
#pragma once

#include "engine/text/input_field.h"
#include "ui/bindable_view.h"

/// Tells which reminders the game sends.
class NoticeSettingSubUI : public BindableView {
  void OnAwake() override;

  Handle<Button> closeButton;
  BINDINGS(NoticeSettingSubUI, closeButton)
};

/// Takes a gift code, but does not redeem it: the settings screen uses the text dialog for that.
class ExchangeCodeSubUI : public BindableView {
  void OnAwake() override;
  void Confirm();

  Handle<Button> closeButton, confirmButton;
  Handle<InputField> codeInputField;
  BINDINGS(ExchangeCodeSubUI, closeButton, confirmButton, codeInputField)
};
