// The heads-up display of a merge chapter, and its question before the player gives up.
#pragma once

#include "game/hud/supply_bars.h"
#include "game/tasks/chapter_task_track_component.h"
#include "ui/ui_base.h"

class ChapterGeneralSceneUICtrl : public UIBase {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  Handle<Button> exitButton, shopButton, taskButton, chatButton;
  Handle<ChapterTaskTrackComponent> taskTipComponent;
  Handle<DiamondBarComponent> diamondBar;
  Handle<GoldBarComponent> goldBar;
  BINDINGS(ChapterGeneralSceneUICtrl, exitButton, shopButton, taskButton, chatButton, taskTipComponent, diamondBar,
           goldBar)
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
