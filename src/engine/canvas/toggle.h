// Check boxes, radio buttons and tabs.
#pragma once

#include "engine/canvas/button.h"

class ToggleGroup;

/// Shows its child "on" while it is on and its child "off" while it is off. Attribute: `isOn`.
class Toggle : public Control {
 public:
  /// Raised on every change, by a click or from code.
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  /// The last one that is on in a group stays on, unless the group allows otherwise.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  void OnPointerClick(const PointerEvent& event) override;
  void ReadAttributes(Attributes& attributes) override;

 private:
  void Set(bool on, bool notify);
  void Change(bool on, bool notify);
  void ShowState();

  bool isOn_ = false;
};

/// At most one of the toggles below it is on. Attribute: `allowSwitchOff`.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  /// In tree order, inactive ones too.
  std::vector<Handle<Toggle>> Toggles() const;
  /// The one that is on, if any.
  Handle<Toggle> Active() const;

  void ReadAttributes(Attributes& attributes) override;
};
