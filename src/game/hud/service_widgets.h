// Pieces of interface that tell of the service rather than of the game.
#pragma once

#include "engine/skeleton/skeleton_graphic.h"
#include "ui/ui_base.h"

/// `<MaintenanceAlarm/>`: counts down the last quarter of an hour before an announced maintenance.
class SystemMaintenanceComponent : public BindableView {
 public:
  /// Whenever its HUD is shown.
  void Initialize();

  Handle<Button> alarmClock;
  Handle<Label> maintainCountdown, alarmDescribe;
  Handle<Node> alarmContent;

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void Explain();

  BINDINGS(SystemMaintenanceComponent, alarmClock, maintainCountdown, alarmContent, alarmDescribe)
};

/// Over all screens: a line for support about the launch, and a way to repair the data while the game loads.
class ScreenMask : public BindableView {
 public:
  Handle<Label> gameInfo;
  Handle<Button> repairButton;

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void OnLaunchStep();

  /// While the game loads; the button hides behind the launch screen's notices meanwhile.
  bool offerRepair_ = true;
  BINDINGS(ScreenMask, gameInfo, repairButton)
};

/// Celebrates a new month card, and goes by itself.
class MonthCardGetUICtrl : public UIWindow {
 public:
  void OnShow() override;

  Handle<SkeletonGraphic> figure;

 private:
  int timer_ = 0;

  BINDINGS(MonthCardGetUICtrl, figure)
};
