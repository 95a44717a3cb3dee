// What the heads-up displays of the player's two maps have in common.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "game/app/game_state.h"
#include "game/hud/service_widgets.h"
#include "game/hud/supply_bars.h"
#include "game/hud/widgets/blind_box_generate_components.h"
#include "game/hud/widgets/exp_component_bar.h"
#include "game/hud/widgets/pre_collect_gold_bar_component.h"
#include "game/tasks/task_track_component.h"
#include "resources/view_pool.h"
#include "ui/red_dot_component.h"
#include "ui/ui_base.h"

inline ViewPool<SkeletonGraphic> PoolMgr_StarShock{"StarShock"};

/// The widgets that the heads-up displays of the player's two maps share.
class HomeHudView : public BindableView {
 public:
  Handle<Button> lotteryButton;
  Handle<TaskTrackComponent> taskTrack;
  Handle<Node> bottomLeft, bottomRight;
  Handle<Button> avatarButton, taskButton, chapterButton, mailButton, chatSwitchButton;
  Handle<RedDotComponent> chapterRedDot;
  Handle<Label> levelText;
  Handle<CanvasGroup> topLeftDown;
  Handle<ExpComponentBar> expBar;
  Handle<GoldBarComponent> goldBar;
  Handle<DiamondBarComponent> diamondBar;
  Handle<PreCollectGoldBarComponent> preCollectGoldBar;
  Handle<BlindBoxGenerateComponents> blindBoxGenerateComponents;
  Handle<Label> actionSliderText;
  Handle<Image> headIcon, starImage;
  Handle<SkeletonGraphic> expSkeleton;
  Handle<RedDotComponent> taskRedDot, chatRedComponment;
  Handle<SystemMaintenanceComponent> systemMaintenance;
  BINDINGS(HomeHudView, lotteryButton, taskTrack, bottomLeft, bottomRight, avatarButton, taskButton, chapterButton,
           mailButton, chatSwitchButton, chapterRedDot, levelText, topLeftDown, expBar, goldBar, diamondBar,
           preCollectGoldBar, blindBoxGenerateComponents, actionSliderText, headIcon, starImage, expSkeleton,
           taskRedDot, chatRedComponment, systemMaintenance)
};

class HomeHud : public UIBase {
 public:
  void OnCreate() override;
  void OnShow() override;

  /// A flying lottery ticket has arrived.
  void PlayLotteryEffect();
  /// Shows how many tasks wait to be claimed, and makes the star dance while any do.
  void ShowStarShockAnimation();

 protected:
  explicit HomeHud(GameState map) : map_(map) {}

  /// The screen's view, which holds these shared widgets among its own.
  virtual HomeHudView& Widgets() const = 0;
  /// Shows the buttons that the player's level has opened.
  virtual void RefreshUIByLevel() = 0;
  /// A tap reports these analytics events with the player's level, and then acts.
  void Wire(const Handle<Button>& button, std::vector<int> events, Action action);
  void OpenChapters();

 private:
  void RefreshLevel();
  void RefreshAvatar();
  void RefreshActionPoints();
  void SlideIn();

  GameState map_;
  Loan<SkeletonGraphic> starShock_;
};
