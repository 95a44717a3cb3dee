// Explains what a sealed area needs, and leads to where that is gained.
#pragma once

#include "ui/ui_base.h"

struct MapUnlockTableData;

/// The widgets of the screen that explains an area's two requirements.
class SealUnlockConditionView : public BindableView {
 public:
  Handle<Image> levelSliderValue, powerSliderValue;
  Handle<Label> levelSliderValueText, levelDesText, levelReleventText, powerSliderValueText, powerDesText,
      powerReleventText;
  Handle<Button> levelButton, powerButton;
  BINDINGS(SealUnlockConditionView, levelSliderValue, powerSliderValue, levelSliderValueText, levelDesText,
           levelReleventText, powerSliderValueText, powerDesText, powerReleventText, levelButton, powerButton)
};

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

  Handle<SealUnlockConditionView> view;
  BINDINGS(SealUnlockConditionUICtrl, view)
};
