// Explains what a sealed area needs, and leads to where that is gained.
#pragma once

#include "ui/ui_base.h"

struct MapUnlockTableData;

class SealUnlockConditionUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow(const MapUnlockTableData& area);

 private:
  void OnCloseButtonClick() override;
  /// Tasks give the experience that a level needs.
  void OnToLevelUpButtonClick();
  /// Monsters from the lottery give power.
  void OnPowerEnhanceButtonHandler();

  Handle<Image> levelSliderValue, powerSliderValue;
  Handle<Label> levelSliderValueText, levelDesText, powerSliderValueText, powerDesText;
  Handle<Button> levelButton, powerButton;
  BINDINGS(SealUnlockConditionUICtrl, levelSliderValue, powerSliderValue, levelSliderValueText, levelDesText,
           powerSliderValueText, powerDesText, levelButton, powerButton)
};
