// Asks for a name and an identity number, or tells a minor that play is not allowed now.
#pragma once

#include "engine/text/input_field.h"
#include "ui/ui_base.h"

/// The widgets of the real-name screen.
class RealNameView : public BindableView {
 public:
  /// The two inputs, or else the notice that play is not allowed now.
  Handle<Node> form;
  Handle<InputField> nameInputField, idInputField;
  Handle<Label> disableGameTimeTipText;
  Handle<Button> confirmButton;
  BINDINGS(RealNameView, form, nameInputField, idInputField, disableGameTimeTipText, confirmButton)
};

class RealNameUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void Confirm();
  void OnVerified(const std::string& birthday);
  void OnRefused();

  Handle<RealNameView> view;
  BINDINGS(RealNameUICtrl, view)
};
