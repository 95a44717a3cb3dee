// The heads-up display of a merge chapter, and its question before the player gives up.
#pragma once

#include "game/hud/supply_bars.h"
#include "game/hud/widgets/weather_tip_button.h"
#include "game/tasks/chapter_task_track_component.h"
#include "ui/ui_base.h"

class ChapterGeneralSceneUICtrl : public UIBase {
 public:
  /// The places at the top right, from the right, of the diamonds, the gold and the weather; without the diamonds
  /// the other two move up one.
  static constexpr Vec2 RightUp_ItemPos1{-21, -43.5f}, RightUp_ItemPos2{-235, -43.5f}, RightUp_ItemPos3{-435, -43.5f};

  void OnCreate() override;
  void OnShow() override;

 private:
  Handle<Button> exitButton, shopButton, taskButton, chatButton;
  Handle<ChapterTaskTrackComponent> taskTipComponent;
  Handle<DiamondBarComponent> diamondBar;
  Handle<GoldBarComponent> goldBar;
  Handle<WeatherTipButton> weatherTip;
  BINDINGS(ChapterGeneralSceneUICtrl, exitButton, shopButton, taskButton, chatButton, taskTipComponent, diamondBar,
           goldBar, weatherTip)
};

class ChapterExitConfirmUICtrl : public UIWindow {
 public:
  void OnCreate() override;

 private:
  void OnConfirmButtonClick();
  void OnCloseButtonClick() override;

  Handle<Button> confirmButton, cancelButton;
  BINDINGS(ChapterExitConfirmUICtrl, confirmButton, cancelButton)
};
