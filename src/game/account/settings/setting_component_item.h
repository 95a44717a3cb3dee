// One switch of the settings screen, with its caption and its help.
#pragma once

#include "game/account/settings/setting_model.h"
#include "game/account/settings/switch_button.h"
#include "ui/bindable_view.h"

class SettingComponentItem : public BindableView {
 public:
  /// Shows what the model holds.
  void Init();

 private:
  void OnAwake() override;
  void OnSwitched(bool on);
  void ShowHelp();
  SwitchSettingEnum Setting() const { return static_cast<SwitchSettingEnum>(setChangeEnum); }

  Handle<Label> desText;
  Handle<Button> helpButton;
  Handle<SwitchButton> switchButton;
  int setChangeEnum = 0;
  BINDINGS(SettingComponentItem, desText, helpButton, switchButton, setChangeEnum)
};
