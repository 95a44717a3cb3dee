/*
 * Keeps the HUD's tracker in step with the tracked base camp task. Model events and the enabling
 * of the view lead to ShowTrackedTask, which reads the task anew and, unless a change of tasks is
 * being played, redraws texts and bar and starts the sweep of light. A tap on a claimable task
 * fades the message out and back in with the next one, and ends in ShowTrackedTask again. Both a
 * claim and the lift above the task screen block the tap button.
 */
#include "game/tasks/task_track_component.h"

#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/account/settings/setting_model.h"
#include "game/app/game_mgr.h"
#include "game/tasks/base_camp_task_helper.h"
#include "game/tasks/base_camp_task_model.h"
#include "game/tasks/base_camp_task_ui_ctrl.h"
#include "game/tutorial/novice_guide_system.h"
#include "sound/sound_mgr.h"

REGISTER_COMPONENT(TaskTrackComponent)

namespace {

constexpr int kTapEvent = 1502;
constexpr int kCampFoldEvent = 1003, kCampUnfoldEvent = 1004;
constexpr int kDefenceFoldEvent = 2403, kDefenceUnfoldEvent = 2404;
constexpr int kTaskDoneSound = 93;

constexpr Vec2 kSweepStart{-12.4f, 0};
constexpr float kSweepLength = 270;
constexpr float kSweepSeconds = 1;
constexpr float kSparkleSeconds = 0.5f;
constexpr float kSecondSparkleDelay = 8 * ComUtil::FT;
constexpr float kFoldSeconds = 0.2f;
constexpr float kLiftSeconds = 2;
constexpr int kLiftOrders = 3;

/// One half of the change from one task to the next.
struct Drift {
  float alpha, y, seconds;
  Ease ease = Ease::OutQuad;
};

// Puts the group at fromY, then plays the steps one after another. Within a step the fade and the
// move run together, and the step's ease applies to the fade alone.
Sequence DriftThrough(const Handle<CanvasGroup>& group, float fromY, std::initializer_list<Drift> steps) {
  group->GetRect().SetAnchoredPosition({0, fromY});
  const Sequence sequence;
  for (const Drift& step : steps) {
    sequence.Append(Tweens::Fade(group, step.alpha, step.seconds).SetEase(step.ease))
        .Join(Tweens::AnchoredMoveY(group->GetNode(), step.y, step.seconds));
  }
  return sequence;
}

// Progress runs evenly from 0 to 2 in one second. At 0.5 the star has half its size and alpha and
// is turned by 45 degrees; at 1 it is full and turned by 90; at 1.5 it is back at half, with the
// turn held at 90.
Tween Twinkle(const Handle<Image>& star) {
  const auto show = [star](float progress) {
    const float swell = 1 - std::abs(progress - 1);
    star->SetAlpha(swell);
    star->GetNode().SetLocalScale(swell);
    star->GetNode().SetLocalRotation({0, 0, 90 * std::min(progress, 1.f)});
  };
  return Tweens::Value(0.f, 2.f, 2 * kSparkleSeconds, show).SetEase(Ease::Linear).SetTarget(star);
}

void ReportFolding(bool folding) {
  const int level = PlayerModel::GameData().Level();
  if (GameMgr::GetGameState() == GameState::MainScene)
    GameAnalysisMgr::GameAnalysisMethod(folding ? kCampFoldEvent : kCampUnfoldEvent, level);
  if (GameMgr::GetGameState() == GameState::FightDefMap)
    GameAnalysisMgr::GameAnalysisMethod(folding ? kDefenceFoldEvent : kDefenceUnfoldEvent, level);
}

}  // namespace

void TaskTrackComponent::Init() {
  using namespace BaseCampTaskModel;
  Event_TrackTaskChange.Add(this, &TaskTrackComponent::LiftAboveTaskScreen);
  Event_TrackTaskChange.Add(this, &TaskTrackComponent::ShowTrackedTask);
  for (auto* event : {&Event_UpdateTaskProgress, &Event_UpdateTaskProgress_UnRefresh})
    event->Add(this, [this](int key, const Ref<TaskData>& /*task*/) { OnProgress(key); });
  // A reconnection replaces all tasks.
  Event_TaskFinishCountChange.Add(this, [this] {
    if (data_ != TrackedTask()) ShowTrackedTask();
  });
  SettingModel::Event_ChangeLanguage.Add(this, &TaskTrackComponent::RefreshUI);
  taskAreaButton->onClick.Add(this, &TaskTrackComponent::OnTaskAreaButton);
  swichButton->onClick.Add(this, &TaskTrackComponent::OnSwitchButton);
  initialized_ = true;
  ShowTrackedTask();
}

void TaskTrackComponent::OnEnable() {
  // The view can be enabled before Init has added the listeners; Init then draws the task itself.
  if (!initialized_) return;
  // A claim whose showNext never ran would otherwise keep the button blocked.
  claiming_ = false;
  RefreshButton();
  PoolMgr_TaskFlashLight.RecycleAll();
  ShowSparkles(taskAreaIsShow_);
  ShowTrackedTask();
}

void TaskTrackComponent::RefreshButton() { taskAreaButton->SetInteractable(!claiming_ && !IsLifted()); }

void TaskTrackComponent::ShowTrackedTask() {
  RecoverFromStoppedAnimations();
  data_ = BaseCampTaskModel::TrackedTask();
  taskAreaTrans->SetActive(static_cast<bool>(data_));
  swichButton->SetActive(static_cast<bool>(data_));
  // Both HUDs have a tracker, and the hidden one catches up when it is shown.
  if (IsChangingTask() || !IsRunning()) return;
  RefreshUI();
  PlayStreamerAnimation2();
}

void TaskTrackComponent::OnProgress(int key) {
  if (key == BaseCampTaskModel::CurTrackTaskIndex()) ShowTrackedTask();
}

void TaskTrackComponent::RefreshUI() {
  if (!data_) return;
  const float share = data_->ProgressSliderValue();
  taskIconImage->SetSprite(data_->TaskIcon());
  desText->SetText(data_->TaskDes());
  sliderText->SetText(data_->ProgressText());
  // An empty bar is set at once instead of sliding back from the former value.
  if (share > 0) {
    slider->SetValue(share);
  } else {
    slider->SetValueWithOutAnimation(0);
  }
  ShowAsComplete(share >= 1);
}

void TaskTrackComponent::ShowAsComplete(bool complete) {
  desText->SetActive(!complete);
  sliderText->SetActive(!complete);
  taskCompleteText->SetActive(complete);
  taskCompleteImage->SetActive(complete);
}

void TaskTrackComponent::OnTaskAreaButton() {
  GameAnalysisMgr::GameAnalysisMethod(kTapEvent);
  if (data_->RecieveState() != TaskState::CanRecieve) {
    UIMgr::ShowUI<BaseCampTaskUICtrl>();
    return;
  }
  claiming_ = true;
  RefreshButton();
  BaseCampTaskHelper& tasks = BaseCampTaskModel::TaskHelper();
  // Only this part is bound to the tracker. The reward below is claimed through the model and
  // needs nothing of the view.
  const auto showNext = Guarded(this, [this] {
    ShowTrackedTask();
    claiming_ = false;
    RefreshButton();
  });
  // Index and task are taken at the tap, so the reward belongs to the tapped task even if another
  // is tracked when the callback runs.
  tasks.RecieveTaskRewardEvent(
      data_, [oldIndex = BaseCampTaskModel::CurTrackTaskIndex(), oldData = data_, showNext = Action(showNext)] {
        BaseCampTaskModel::TaskHelper().RecieveTaskReward(/*isDiamond=*/false, oldIndex, oldData);
        showNext();
      });
  PlayDisappearAnimation();
}

void TaskTrackComponent::PlayDisappearAnimation() {
  // Two sequences must not drive the same message at once.
  disappearTaskSequence_.Kill();
  appearTaskSequence_.Kill();
  disappearTaskSequence_ =
      DriftThrough(taskMessage, 0, {{0.75f, -5, 0.2f}, {0, 10, 0.2f}}).OnComplete(Guarded(this, [this] {
        PlayAppearAnimation();
      }));
}

void TaskTrackComponent::PlayAppearAnimation() {
  RefreshUI();
  // Overrides the value that RefreshUI has just set: the bar stays empty while the message
  // appears, and the closing ShowTrackedTask fills it in view.
  slider->SetValueWithOutAnimation(0);
  appearTaskSequence_ =
      DriftThrough(taskMessage, -7, {{0.75f, 3, 0.4f, Ease::OutQuint}, {1, 0, 0.2f}}).OnComplete(Guarded(this, [this] {
        // Cleared by hand, because IsChangingTask must be false for the next call to draw
        // anything.
        appearTaskSequence_ = {};
        ShowTrackedTask();
      }));
}

// At half progress the light runs from -12.4 to 0.5 * 270 = 135, twice, and is switched off. At
// full progress it runs to 270, the stars twinkle, and the whole repeats until the sweep is
// killed.
void TaskTrackComponent::PlayStreamerAnimation2() {
  RefreshFlash(/*withFanfare=*/true);
  sweep_.Kill();
  // A killed twinkle may have left them half visible.
  for (const auto& star : {aStar1, aStar2}) star->SetAlpha(0);
  animationStreamer->GetRect().SetAnchoredPosition(kSweepStart);
  if (!data_) return;

  const float share = data_->ProgressSliderValue();
  animationStreamer->SetEnabled(share > 0);
  const Tween pass = Tweens::AnchoredMoveX(animationStreamer->GetNode(), share * kSweepLength, kSweepSeconds);
  if (share < 1) {
    sweep_ = pass.SetLoops(2).OnComplete(Guarded(this, [this] { animationStreamer->SetEnabled(false); }));
  } else {
    sweep_ = Sequence()
                 .Append(pass)
                 .Append(Twinkle(aStar1))
                 .Join(Twinkle(aStar2).SetDelay(kSecondSparkleDelay))
                 .SetLoops(Tween::kForever);
  }
}

void TaskTrackComponent::RefreshFlash(bool withFanfare) {
  if (!data_ || data_->ProgressSliderValue() < 1 || !taskAreaIsShow_) return PoolMgr_TaskFlashLight.RecycleAll();
  // A light already held goes on looping, so further progress events do not repeat the sound.
  // Nothing here empties the loan by hand: the check relies on its being empty once the pool has
  // taken the light back.
  if (taskFlashLight_) return;
  taskFlashLight_ = PoolMgr_TaskFlashLight.Get();
  Node& flash = taskFlashLight_->GetNode();
  flash.SetParent(flashHolder);
  flash.SetLocalPosition(Vec3(0));
  flash.SetLocalScale(1);
  taskFlashLight_->Loop("idle2");
  if (!withFanfare) return;
  taskFlashLight_->Play("idle", false, 1);
  SoundMgr::PlayGameVioce(kTaskDoneSound);
}

// Hides the star images only; the sweep itself goes on while the area is folded.
void TaskTrackComponent::ShowSparkles(bool shown) {
  for (const auto& star : {aStar1, aStar2}) star->SetEnabled(shown);
}

void TaskTrackComponent::OnSwitchButton() {
  // Must come before the flip: an area that is still shown is about to be folded.
  ReportFolding(taskAreaIsShow_);
  if (!NoviceGuideSystem::IsCompleted(NoviceGuideSection::SyntheticWorldTreeSeed)) return;
  taskAreaIsShow_ = !taskAreaIsShow_;
  ShowSparkles(taskAreaIsShow_);
  // Folding only scales the area. Its active flag belongs to ShowTrackedTask, which clears it when
  // no task is tracked.
  Tweens::ScaleX(taskAreaTrans, taskAreaIsShow_ ? 1 : 0, kFoldSeconds);
  Tweens::LocalRotate(swichButtonImage->GetNode(), {0, 0, taskAreaIsShow_ ? 0 : 180}, kFoldSeconds);
  RefreshFlash(/*withFanfare=*/false);
}

/// Lets the player see what choosing a chain does. Otherwise the tracker is drawn as a part of its HUD.
void TaskTrackComponent::LiftAboveTaskScreen() {
  // Another choice during the lift does not prolong it.
  if (IsLifted()) return;
  if (const auto screen = UIMgr::GetUI<BaseCampTaskUICtrl>(); screen && UIMgr::CurrentUI() == screen) {
    canvas->overrideSorting = true;
    canvas->SetSortingLayer(screen->UICanvas()->SortingLayer());
    canvas->SetSortingOrder(screen->UICanvas()->SortingOrder() + kLiftOrders);
  }
  liftTimer_ = TimerMgr::StartOneTimerWithSecond(kLiftSeconds, Guarded(this, [this] { LowerFromTaskScreen(); }),
                                                 /*compensation=*/true);
  RefreshButton();
}

void TaskTrackComponent::LowerFromTaskScreen() {
  // Cleared before RefreshButton, which asks IsLifted.
  liftTimer_ = 0;
  canvas->overrideSorting = false;
  RefreshButton();
}

bool TaskTrackComponent::IsLifted() const {
  return liftTimer_ != 0 && TimerMgr::GetTimerStatus(liftTimer_) != TimerStatus::Closed;
}

/// A reconnection ends every timer and animation of the game at once, and with them the lift and the change from
/// one task to the next: the tracker stayed above every screen and never took a tap again, or stayed half faded.
void TaskTrackComponent::RecoverFromStoppedAnimations() {
  if (liftTimer_ != 0 && !IsLifted()) LowerFromTaskScreen();
  // While a change is playing, alpha and position belong to its sequences.
  if (IsChangingTask()) return;
  taskMessage->SetAlpha(1);
  taskMessage->GetRect().SetAnchoredPosition({0, 0});
}
