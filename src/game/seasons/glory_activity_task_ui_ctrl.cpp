/*
 * Draws a scrolling list of chapter tasks and plays its opening animation. The window takes the
 * records from the model, and each row binds one record and shows the face that fits its state.
 * Faces raise events for their buttons; the row answers them with model requests, because it knows
 * the chapter. On opening, rows are made invisible and bound, then faded in once the background
 * has unfolded. `isShow` marks the binding part of that, so rows bound later by scrolling stay
 * visible.
 */
#include "game/seasons/glory_activity_task_ui_ctrl.h"

#include "base/debug.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "framework/com_util/number_texts.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/activities/activity_widgets.h"
#include "game/animation/interface_animations.h"
#include "game/chapters/glory_chapters.h"
#include "game/seasons/season_widgets.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(GloryActivityTaskItem_TaskFinish)
REGISTER_COMPONENT(GloryActivityTaskItem_TaskPreparing)
REGISTER_COMPONENT(GloryActivityTaskItem_TaskProgress)
REGISTER_COMPONENT(GloryActivityTask_TaskItem)
REGISTER_COMPONENT(GloryActivityTaskView)
REGISTER_COMPONENT(GloryActivityTaskUICtrl)

namespace Model = GloryActivityModel;

namespace {

// The atlas in which a row looks up both of its backgrounds.
constexpr char kAtlas[] = "GloryActivity";
// The glory season's texts sit a hundred above the ids that the launch and connection dialogs own, which the
// season's screens once shared with them.
constexpr TextId kTitleText{224000104};
constexpr TextId kMonthTaskTitle{224000105};
constexpr TextId kTaskTitle{224000106};
constexpr TextId kFinishExploreText{224000107};
constexpr TextId kReceiveText{224000108};
constexpr TextId kWaitingText{224000109};
constexpr TextId kExploreText{224000110};
// Both faces with a picture pass this box, so the icon keeps its place when a running task becomes
// claimable.
constexpr Vec2 kIconSize{188, 131};
// The stamp begins at nearly two and a half times its size and shrinks onto the row in
// PlayAnimation.
constexpr Vec3 kStampStartScale{2.45f, 2.45f, 1};
constexpr float kMaskAlpha = 0.5f;
constexpr float kRowFadeSeconds = 0.15f;
constexpr float kCloseFadeSeconds = 0.2f;

}  // namespace

// Handlers are added once here and not in the Show methods, which run at each binding and would
// add them again, so that one click claimed several times.
void GloryActivityTaskItem_TaskFinish::OnAwake() {
  receiveButton->onClick.Add(this, [this] { Event_GloryActivityTaskReceive.Raise(); });
  TextExpansion::SetText(exploreButtonText, kFinishExploreText);
  TextExpansion::SetText(receiveButtonText, kReceiveText);
  // The stamp waits for the bar: ShowAniamtion starts the fill, and its completion starts the
  // confirmation and brings in the claim button.
  slider->Event_OnAnimationCompleted.Add(this, [this] {
    PlayButtonAnimation();
    PlayAnimation();
  });
}

// The part that both forms of this face share. The reward count, the bar and the button's scale
// are left to the callers.
void GloryActivityTaskItem_TaskFinish::ShowTask(TaskData& task) {
  GetNode().SetActive(true);
  desText->SetText(task.TaskDes());
  SeasonWidgets::ShowTaskIcon(*iconImage, task, kIconSize);
  sliderText->SetText(task.ProgressText());
}

void GloryActivityTaskItem_TaskFinish::Show(const Ref<GloryActivityTaskData>& record) {
  TaskData& task = *record->data;
  ShowTask(task);
  rewardCountText->SetText(Format("x{0}", SeasonWidgets::TaskRewardCount(task)));
  slider->SetValueWithOutAnimation(1);
  // ReadyShowAnimation may have left the button at scale 0 when this row showed another record.
  receiveButton->GetNode().SetLocalScale(Vec3{1});
}

void GloryActivityTaskItem_TaskFinish::ShowAniamtion(const Ref<GloryActivityTaskData>& record) {
  TaskData& task = *record->data;
  ShowTask(task);
  rewardCountText->SetText(ToText(SeasonWidgets::TaskRewardCount(task)));
  const int target = task.TargetCount();
  // With 2 shown last and a target of 5, the bar starts at 0.4 and then runs to 1. Without the
  // cast, 2 / 5 would be an integer division and give 0. A target of 0 starts the bar empty
  // instead of dividing by zero.
  slider->SetValueWithOutAnimation(target > 0 ? static_cast<float>(task.lastOpenUIProgress) / target : 0);
  slider->SetValue(1);
  // Stored only after the old value has served as the bar's start; stored earlier, the growth
  // since the last opening would be lost.
  task.lastOpenUIProgress = task.Progress();
}

// Sets the pose from which PlayAnimation starts. Without it a second run would begin where the
// last one ended, with stamp and button already at scale 1.
void GloryActivityTaskItem_TaskFinish::ReadyShowAnimation() {
  confirmFinishImage1->GetNode().SetLocalScale(kStampStartScale);
  confirmFinishImage2->GetNode().SetLocalScale(Vec3{1});
  confirmFinishImage1->SetColor(ComUtil::ColorA);
  confirmFinishImage2->SetColor(ComUtil::ColorA);
  receiveButton->GetNode().SetLocalScale(Vec3{0});
  iconImage->SetColor(Colors::kWhite);
}

void GloryActivityTaskItem_TaskFinish::PlayButtonAnimation() { Highlight(*receiveButton); }

// Each Append begins a new step and each Join runs beside the step before it. The stamp shrinks
// from 2.45 to 0.9 and settles at 1, the button grows to 1.05, dips to 0.94 and settles at 1, and
// the second image flashes, fading in and out again.
void GloryActivityTaskItem_TaskFinish::PlayAnimation() {
  const Handle<Node> stamp = &confirmFinishImage1->GetNode(), button = &receiveButton->GetNode();
  Sequence()
      .Append(Tweens::Scale(stamp, Vec3{0.9f, 0.9f, 1}, 0.1f))
      .Join(Tweens::Fade(confirmFinishImage1, 1, 0.13f))
      .Join(Tweens::Scale(button, 1.05f, 0.1f))
      .Append(Tweens::Scale(stamp, 1, 0.05f))
      .Join(Tweens::Fade(confirmFinishImage2, 1, 0.05f))
      .Join(Tweens::Scale(button, 0.94f, 0.05f))
      .Append(Tweens::Scale(button, 1, 0.05f))
      .AppendInterval(0.1f)
      .Append(Tweens::Fade(confirmFinishImage2, 0, 0.1f))
      .SetTarget(stamp);
}

void GloryActivityTaskItem_TaskPreparing::OnAwake() {
  TextExpansion::SetText(desText, kWaitingText);
  receiveButton->onClick.Add(this, &GloryActivityTaskItem_TaskPreparing::OnSkipButtonClick);
}

void GloryActivityTaskItem_TaskPreparing::Show(const Ref<GloryActivityTaskData>& record) {
  GetNode().SetActive(true);
  // Kept because OnUpdate reads the record's timer for as long as this face is shown.
  data = record;
  isPlay = true;
  // A recycled row would keep another record's countdown, and a record without a wait would show none.
  timeText->SetText(ComUtil::GetTimeStr2(0));
  receiveButtonText->SetText(ToText(GetDiamondCost()));
  Highlight(*receiveButton);
}

void GloryActivityTaskItem_TaskPreparing::Hide() {
  isPlay = false;
  GetNode().SetActive(false);
}

// Writes the countdown only while the timer runs. In any other status the label keeps its last
// text, which is the zero time from Show if the timer has not run since.
void GloryActivityTaskItem_TaskPreparing::OnUpdate() {
  if (!isPlay || !data || TimerMgr::GetTimerStatus(data->timer) != TimerStatus::Running) return;
  remainTime = TimerMgr::GetRemainTimeToSecond(data->timer);
  timeText->SetText(ComUtil::GetTimeStr2(remainTime));
  receiveButtonText->SetText(ToText(GetDiamondCost()));
}

void GloryActivityTaskItem_TaskPreparing::OnSkipButtonClick() {
  // At a cost of 0 any balance that is not negative passes.
  if (PlayerModel::GameData().Diamond() < GetDiamondCost()) return;
  Event_GloryActivitySkipTaskRefresh.Raise();
}

void GloryActivityTaskItem_TaskProgress::OnAwake() {
  exploreButton->onClick.Add(this, [this] { Event_GloryActivityExploreTask.Raise(); });
  TextExpansion::SetText(exploreButtonText, kExploreText);
}

void GloryActivityTaskItem_TaskProgress::Show(const Ref<GloryActivityTaskData>& record) {
  GetNode().SetActive(true);
  TaskData& task = *record->data;
  rewardCountText->SetText(Format("x{0}", SeasonWidgets::TaskRewardCount(task)));
  desText->SetText(task.TaskDes());
  sliderText->SetText(task.ProgressText());
  // Set without animation, so that a recycled row does not sweep from the previous task's value to
  // this one.
  slider->SetValueWithOutAnimation(task.ProgressSliderValue());
  SeasonWidgets::ShowTaskIcon(*iconImage, task, kIconSize);
  Highlight(*exploreButton);
}

// Subscribed once per row, not per record. The handlers read `data` when the click comes, so they
// act on the record bound at that moment.
void GloryActivityTask_TaskItem::OnAwake() {
  taskFinish->Event_GloryActivityTaskReceive.Add(this,
                                                 &GloryActivityTask_TaskItem::EventGloryActivityTaskReceiveHanlder);
  taskPreparing->Event_GloryActivitySkipTaskRefresh.Add(
      this, &GloryActivityTask_TaskItem::EventGloryActivitySkipTaskRefreshHandler);
  taskProgress->Event_GloryActivityExploreTask.Add(this,
                                                   &GloryActivityTask_TaskItem::EventGloryActivityExploreTaskHandler);
}

void GloryActivityTask_TaskItem::SetData(Ref<GloryActivityTaskData> record) {
  data = std::move(record);
  RefreshUI();
}

void GloryActivityTask_TaskItem::RefreshUI() {
  const bool month = data->isMonthTask;
  TextExpansion::SetText(titleText, month ? kMonthTaskTitle : kTaskTitle);
  bgImage->SetSprite(SpriteAtlasUtil::LoadSprite(month ? MonthCardBGName : GeneralBGName, kAtlas));
  titleBgImage->SetSprite(SpriteAtlasUtil::LoadSprite(month ? MonthCardTitleBGName : GeneralTitleBGName, kAtlas));
  positionText->SetText(data->positionName);
  // All faces go first, since a recycled row may still show the one of its previous record. Hiding
  // the waiting face also stops its countdown.
  taskFinish->Hide();
  taskPreparing->Hide();
  taskProgress->Hide();
  switch (data->State()) {
    // A claimed task leaves its chapter waiting for the next one, hence the waiting face.
    case TaskState::Received:
      taskPreparing->Show(data);
      break;
    case TaskState::CanRecieve:
      if (data->data->NeedPlayAnimation()) {
        taskFinish->ShowAniamtion(data);
      } else {
        taskFinish->Show(data);
      }
      break;
    case TaskState::UnFinish:
      taskProgress->Show(data);
      break;
    // Other states leave the row with its title, position and backgrounds but no face.
    default:
      break;
  }
}

void GloryActivityTask_TaskItem::ReadyShowAnimation() {
  canvasGroup->SetAlpha(0);
  titleBGTrans->SetLocalScale(Vec3{0});
  // Rows without a record can be readied too, so both references are tested before use.
  if (data && data->data && data->data->NeedPlayAnimation()) taskFinish->ReadyShowAnimation();
}

void GloryActivityTask_TaskItem::EventGloryActivityTaskReceiveHanlder() {
  const Ref<GloryActivityTaskData> record = data;
  Model::RequestReceiveGloryTaskReward(record->chapterId, SeasonWidgets::TaskRewardCount(*record->data),
                                       Guarded(this, [this](const Ref<GloryActivityTaskData>& next) {
                                         Debug::LogI("任务奖励领取");
                                         SetData(next);
                                       }));
}

void GloryActivityTask_TaskItem::EventGloryActivitySkipTaskRefreshHandler() {
  // The callback holds its own reference, so the skip reaches the record that was asked for even
  // if scrolling has bound the row to another by then.
  const Ref<GloryActivityTaskData> record = data;
  Model::ReqeustGlorySkipTaskWaitTime(record->chapterId, taskPreparing->GetDiamondCost(),
                                      [record] { Model::SkipTaskPrepare(record); });
}

void GloryActivityTask_TaskItem::EventGloryActivityExploreTaskHandler() {
  // The chapter is selected before the request goes out, so the choice is in place whenever the
  // reply comes.
  ChapterModel::SetGloryActivitySelectedIndex(data->chapterId);
  Model::RequestInGloryGeneralChapter(data->chapterId, [] {});
}

void GloryActivityTaskUICtrl::OnCreate() {
  instance = this;
  view = GetComponent<GloryActivityTaskView>();
  Model::Event_GloryActivityTaskRefresh.Add(this, &GloryActivityTaskUICtrl::EventGloryActivityTaskRefreshHandler);
  TextExpansion::SetText(view->titleText, kTitleText);
  view->closeButton->onClick.Add(this, &GloryActivityTaskUICtrl::OnCloseButtonClick);
  // Both list handlers must be in place before Initialize, or rows created by it would be missing
  // from `itemList` and never fade in.
  view->scrollView->Event_OnCreateScrollViewItem.Add(this,
                                                     &GloryActivityTaskUICtrl::EventOnCreateScrollViewItemHandler);
  view->scrollView->Event_OnRefreshScrollViewItem.Add(this,
                                                      &GloryActivityTaskUICtrl::EventOnRefreshScrollViewItemHandler);
  view->scrollView->Initialize(/*forceRefresh=*/true);
}

void GloryActivityTaskUICtrl::OnShow() { Show(std::nullopt); }

void GloryActivityTaskUICtrl::OnShow(int position) { Show(position); }

void GloryActivityTaskUICtrl::Show(std::optional<int> position) {
  // Closing fades the mask to 0, so each opening has to restore its alpha.
  view->bgMask->SetColor(Colors::kBlack.WithAlpha(kMaskAlpha));
  view->outLine->SetLocalScale(Vec3{1});
  isShow = true;
  // Rows left from an earlier opening are hidden here, whether or not the refresh binds them
  // again.
  for (const auto& row : itemList) {
    if (row) row->ReadyShowAnimation();
  }
  view->scrollView->Refresh(static_cast<int>(Model::TaskList().size()));
  // The rows wait for this callback; until it runs they stay at alpha 0.
  AnimMgr::GloryActivityTaskUIBGAnimation(view->bgTrans, Guarded(this, [this] { OnBackgroundUnfolded(); }));
  AnimMgr::GloryActivityTaskUIBGAnimation(view->maskDesTrans);
  if (position) view->scrollView->MoveToTargetPosition(*position, /*isBeginOrEnd=*/true);
  // Cleared last, so that rows bound by the refresh or by the move above are still readied for the
  // fade.
  isShow = false;
}

// Undoes what ReadyShowAnimation did to a row: alpha back to 1, title band back to full scale.
void GloryActivityTaskUICtrl::OnBackgroundUnfolded() {
  Debug::LogI("查看下动画播放到哪里了!!!");
  for (const auto& row : itemList) {
    if (!row) continue;
    Tweens::Fade(row->canvasGroup, 1, kRowFadeSeconds);
    Tweens::Scale(row->titleBGTrans, 1, kRowFadeSeconds);
  }
}

// Rebinds the rows without the opening animation, so visible rows stay visible.
void GloryActivityTaskUICtrl::EventGloryActivityTaskRefreshHandler() {
  view->scrollView->Refresh(static_cast<int>(Model::TaskList().size()));
}

void GloryActivityTaskUICtrl::EventOnCreateScrollViewItemHandler(Node& row) {
  itemList.push_back(row.GetComponent<GloryActivityTask_TaskItem>());
}

void GloryActivityTaskUICtrl::EventOnRefreshScrollViewItemHandler(Node& row, int position) {
  const auto list = Model::TaskList();
  // The list is fetched anew for each row and may be shorter than the count last given to the
  // scroll view.
  if (position < 0 || position >= std::ssize(list)) return;
  const auto item = row.GetComponent<GloryActivityTask_TaskItem>();
  item->SetData(list[position]);
  // Must follow SetData, because readying the row looks at the record just bound.
  if (isShow) item->ReadyShowAnimation();
}

void GloryActivityTaskUICtrl::HideThisUI() {
  Tweens::Fade(view->bgMask, 0, kCloseFadeSeconds);
  // Hide waits for the animation's callback; called at once, it would cut the closing short.
  AnimMgr::UIBGHideAnimation(view->outLine, Guarded(this, [this] { Hide(); }));
}

void GloryActivityTaskUICtrl::HideUI() {
  // Does nothing before OnCreate has set the instance.
  if (instance) instance->HideThisUI();
}
