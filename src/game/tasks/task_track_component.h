// The tracked task on the HUD: `<TaskTrack/>`. A tap claims it, or else opens the task screen.
#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"
#include "resources/view_pool.h"
#include "ui/bindable_view.h"
#include "ui/kd_slider.h"

class TaskData;

// Shared by the trackers: RecycleAll takes back the light of whichever holds one.
inline ViewPool<SkeletonGraphic> PoolMgr_TaskFlashLight{"TaskFlashLight"};

class TaskTrackComponent : public BindableView {
 public:
  /// Once, when its HUD is created.
  void Init();
  bool TaskAreaIsShow() const { return taskAreaIsShow_; }

  Handle<Button> taskAreaButton;

 private:
  void OnEnable() override;

  void ShowTrackedTask();
  void RefreshUI();
  void ShowAsComplete(bool complete);
  void OnProgress(int key);
  void OnTaskAreaButton();
  void OnSwitchButton();
  // While true, ShowTrackedTask leaves the drawing to the sequences of the claim.
  bool IsChangingTask() const { return disappearTaskSequence_ || appearTaskSequence_; }
  void PlayDisappearAnimation();
  void PlayAppearAnimation();
  void PlayStreamerAnimation2();
  void RefreshFlash(bool withFanfare);
  void ShowSparkles(bool shown);
  void LiftAboveTaskScreen();
  void LowerFromTaskScreen();
  bool IsLifted() const;
  void RecoverFromStoppedAnimations();
  void RefreshButton();

  // Null when no task is tracked; area and switch button are then hidden.
  Ref<TaskData> data_;
  bool initialized_ = false;
  // What the player chose with the switch button. Hiding the area for lack of a task does not
  // change it.
  bool taskAreaIsShow_ = true;
  // From a claiming tap until the next task is shown or the view is enabled again.
  bool claiming_ = false;
  // 0 when not lifted. Another value may name a timer that was stopped from outside, so ask
  // IsLifted instead.
  int liftTimer_ = 0;
  Tween disappearTaskSequence_, appearTaskSequence_, sweep_;
  Loan<SkeletonGraphic> taskFlashLight_;

  Handle<Canvas> canvas;
  Handle<Label> desText, sliderText, taskCompleteText;
  Handle<Image> taskIconImage, taskCompleteImage, swichButtonImage, animationStreamer, aStar1, aStar2;
  Handle<KDSlider> slider;
  Handle<CanvasGroup> taskMessage;
  Handle<Node> taskAreaTrans, flashHolder;
  Handle<Button> swichButton;
  BINDINGS(TaskTrackComponent, taskAreaButton, canvas, desText, sliderText, taskCompleteText, taskIconImage,
           taskCompleteImage, swichButtonImage, animationStreamer, aStar1, aStar2, slider, taskMessage, taskAreaTrans,
           flashHolder, swichButton)
};
