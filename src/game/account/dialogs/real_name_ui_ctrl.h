// Asks for a name and an identity number, or tells a minor that play is not allowed now.
#pragma once

#include "engine/text/input_field.h"
#include "ui/ui_base.h"

class RealNameUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void Confirm();
  void OnVerified(const std::string& birthday);
  void OnRefused();

  Handle<Node> form;
  Handle<InputField> nameInputField, idInputField;
  Handle<Label> disableGameTimeTipText;
  Handle<Button> confirmButton;
  BINDINGS(RealNameUICtrl, form, nameInputField, idInputField, disableGameTimeTipText, confirmButton)
};
