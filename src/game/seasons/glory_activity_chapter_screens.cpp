/*
 * Runs the screens seen while a glory chapter is played: one for chapters with a task, one for
 * chapters against the clock, and the dialogs that end, extend or leave them. ChapterModel's state
 * is what they share: screens and dialogs set it to pause, resume or finish play, and the
 * countdown advances only in its own state. Leaving goes through a request, and the state changes
 * only in its callback. A claimable task is claimed just before the request to leave, so its
 * reward is asked for while the chapter is still the current one.
 */
#include "game/seasons/glory_activity_chapter_screens.h"

#include "base/debug.h"
#include "engine/scene/time.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/chapters/glory_chapters.h"
#include "game/seasons/glory_activity_model.h"
#include "game/seasons/season_widgets.h"
#include "game/shop/shop_ui_ctrl.h"
#include "l10n/text_color_mgr.h"
#include "tables/rows/chapters.h"

REGISTER_COMPONENT(GloryActivityGeneralChapterView)
REGISTER_COMPONENT(GloryActivityGeneralChapterUICtrl)
REGISTER_COMPONENT(GloryActivityGeneralChapterTaskCompleteUICtrl)
REGISTER_COMPONENT(GloryActivityChapterExitConfirmUICtrl)
REGISTER_COMPONENT(GloryActivityIntegralChapterView)
REGISTER_COMPONENT(GloryActivityIntegralChapterUICtrl)
REGISTER_COMPONENT(GloryActivityIntegralChapterOverView)
REGISTER_COMPONENT(GloryActivityIntegralChapterOverUICtrl)
REGISTER_COMPONENT(GloryActivityFinishUICtrl)

namespace Model = GloryActivityModel;

namespace {

constexpr TextId kTaskCompleteTitle{224000027};
constexpr TextId kTaskCompleteContent{224000028};
constexpr TextId kTaskCompleteCancel{224000030};
constexpr TextId kOverTitle{224000033};
constexpr TextId kOverContent{224000034};
constexpr TextId kOverFree{224000035};
constexpr TextId kFinishTitle{224000036};
constexpr TextId kFinishContent{224000037};
// These four sit a hundred above the ids of the account and connection dialogs, which they once shared.
constexpr TextId kFinishConfirm{224000138};
constexpr TextId kExitTitle{224000139};
constexpr TextId kExitContent{224000140};
constexpr TextId kExitConfirm{224000141};
constexpr TextId kExitCancel{224000142};
constexpr Vec2 kTaskIconSize{80, 80};
constexpr float kTaskDetailSeconds = 3;
constexpr float kCountDownSeconds = 3;
// Compared with the ObjectName of screens that open or close, so it has to match the shop screen's
// object name exactly.
constexpr char kShopScreen[] = "ShopUI";

/// The chapter model's task of the map that is played.
Ref<TaskData> CurrentChapterTask() { return ChapterModel::TaskDataDict().ValueOr(GameMgr::MapIndex()); }

// False when the map has no task, so a true result also means that CurrentChapterTask can be
// dereferenced.
bool CurrentTaskClaimable() {
  const Ref<TaskData> task = CurrentChapterTask();
  return task && task->RecieveState() == TaskState::CanRecieve;
}

// False both without a current level row and with a row that sells nothing; the shop button is
// hidden in either case.
bool HasShop() {
  const auto row = ChapterModel::CurLevelRow();
  return row && !row->productList.empty();
}

}  // namespace

void GloryActivityGeneralChapterUICtrl::OnCreate() {
  view = GetComponent<GloryActivityGeneralChapterView>();
  view->exitButton->onClick.Add(this, &GloryActivityGeneralChapterUICtrl::OnExitButtonClick);
  view->taskButton->onClick.Add(this, &GloryActivityGeneralChapterUICtrl::OnTaskButtonClick);
  view->shopButton->onClick.Add(this, &GloryActivityGeneralChapterUICtrl::OnShopButtonClick);
  view->taskDetailSceneObject->SetActive(false);
  // Progress made while the screen is open arrives through this event, whereas OnShow covers
  // whatever was reached before.
  ChapterModel::Event_UpdateTaskProgress.Add(this, &GloryActivityGeneralChapterUICtrl::EventUpdateTaskProgressHandler);
}

// Everything is read afresh, as the same screen may be shown for another map. A task that is
// already claimable opens the completion dialog right from here, through RefreshTask.
void GloryActivityGeneralChapterUICtrl::OnShow() {
  view->diamondBar->Refresh();
  view->objectInfoComponent->Init();
  view->shopButton->SetActive(HasShop());
  RefreshTask();
  if (const Ref<TaskData> task = CurrentChapterTask())
    SeasonWidgets::ShowTaskIcon(*view->taskIcon, *task, kTaskIconSize);
}

// Redraws the task's bar and texts and, once the task can be claimed, opens the completion dialog.
// A map without a task leaves the widgets as they are.
void GloryActivityGeneralChapterUICtrl::RefreshTask() {
  const Ref<TaskData> task = CurrentChapterTask();
  if (!task) return;
  view->taskSlider->SetValue(task->ProgressSliderValue());
  view->taskDesText->SetText(task->TaskDes());
  view->taskProgressText->SetText(task->ProgressText());
  if (task->RecieveState() == TaskState::CanRecieve) UIMgr::ShowUI<GloryActivityGeneralChapterTaskCompleteUICtrl>();
}

void GloryActivityGeneralChapterUICtrl::OnTaskButtonClick() {
  // While the details are open, another click neither starts a second timer nor extends the three
  // seconds.
  if (view->taskDetailSceneObject->ActiveSelf()) return;
  view->taskDetailSceneObject->SetActive(true);
  TimerMgr::StartOneTimerWithSecond(kTaskDetailSeconds,
                                    Guarded(this, [this] { view->taskDetailSceneObject->SetActive(false); }), true);
}

void GloryActivityGeneralChapterUICtrl::OnShopButtonClick() { UIMgr::ShowUI<ShopUICtrl>(ShopType::ResourceStore); }

void GloryActivityGeneralChapterUICtrl::OnExitButtonClick() {
  // The details are closed first so that they do not stay open behind the dialog.
  view->taskDetailSceneObject->SetActive(false);
  UIMgr::ShowUI<GloryActivityChapterExitConfirmUICtrl>();
}

void GloryActivityGeneralChapterTaskCompleteUICtrl::OnCreate() {
  view = GetComponent<PopUpCommonView>();
  TextExpansion::SetText(view->titleText, kTaskCompleteTitle);
  TextExpansion::SetText(view->contentText, kTaskCompleteContent);
  TextExpansion::SetText(view->cancelButtonText, kTaskCompleteCancel);
  view->cancelButton->onClick.Add(this, &GloryActivityGeneralChapterTaskCompleteUICtrl::OnCancelButtonClick);
}

// Sends the claim, if there is one, and then the request to leave, without waiting for the claim's
// answer. The win state and the closing of the dialog belong to the leave callback. Only the
// pointer logText is captured, so it must point to text that outlives the request, such as a
// string literal.
void GloryActivityGeneralChapterTaskCompleteUICtrl::Leave(const char* logText) {
  if (CurrentTaskClaimable()) Model::RequestFinishGloryTask(CurrentChapterTask()->id, [] {});
  Model::RequestLeaveGloryChapter(GameMgr::MapIndex(), Guarded(this, [this, logText] {
                                    ChapterModel::SetState(ChapterState::Win);
                                    HideThisUI();
                                    Debug::LogI(logText);
                                  }));
}

void GloryActivityChapterExitConfirmUICtrl::OnCreate() {
  view = GetComponent<PopUpCommonView>();
  TextExpansion::SetText(view->titleText, kExitTitle);
  TextExpansion::SetText(view->contentText, kExitContent);
  TextExpansion::SetText(view->confirmButtonText, kExitConfirm);
  TextExpansion::SetText(view->cancelButtonText, kExitCancel);
  view->confirmButton->onClick.Add(this, &GloryActivityChapterExitConfirmUICtrl::OnConfirmButtonClick);
  view->cancelButton->onClick.Add(this, &GloryActivityChapterExitConfirmUICtrl::OnCancelButtonClick);
}

// Resumes play. This is the counterpart of the pause that the integral chapter's exit button sets
// before it opens this dialog.
void GloryActivityChapterExitConfirmUICtrl::OnCancelButtonClick() {
  ChapterModel::SetState(ChapterState::Running);
  HideThisUI();
}

// Leaves the chapter without a win: the state goes to None, where the completion dialog sets Win.
void GloryActivityChapterExitConfirmUICtrl::OnConfirmButtonClick() {
  const Handle<Button> confirm = view->confirmButton;
  // Blocks a second click, and with it a second pair of requests, until the request to leave has
  // been answered.
  confirm->SetInteractable(false);
  if (!ChapterModel::TaskDataDict().empty() && CurrentTaskClaimable())
    Model::RequestFinishGloryTask(CurrentChapterTask()->id, [confirm] { confirm->SetInteractable(false); });
  // Without a current chapter the request carries the id 0 in place of reading through a null
  // handle.
  const auto chapter = ChapterModel::CurChapterData();
  Model::RequestLeaveGloryChapter(chapter ? chapter->id : 0, Guarded(this, [this, confirm] {
                                    confirm->SetInteractable(true);
                                    // The state is cleared before SaveChapterData is called, so
                                    // the save runs with the chapter already left.
                                    ChapterModel::SetState(ChapterState::None);
                                    HideThisUI();
                                    ChapterModel::SaveChapterData();
                                  }));
}

void GloryActivityIntegralChapterUICtrl::OnCreate() {
  view = GetComponent<GloryActivityIntegralChapterView>();
  view->exitButton->onClick.Add(this, &GloryActivityIntegralChapterUICtrl::OnExitButtonClick);
  view->shopButton->onClick.Add(this, &GloryActivityIntegralChapterUICtrl::OnShopButtonClick);
  // These events report every screen that opens or closes, so both handlers filter by name and
  // react to the shop alone.
  UIMgr::Event_UIHide.Add(this, &GloryActivityIntegralChapterUICtrl::EventUIHideHandler);
  UIMgr::Event_UIShow.Add(this, &GloryActivityIntegralChapterUICtrl::EventUIShowHandler);
}

void GloryActivityIntegralChapterUICtrl::OnShow() {
  // Restarts the count for each show, and the text below starts from the same value, so the player
  // sees 3 first.
  countDown = kCountDownSeconds;
  view->objectInfoComponent->Init();
  view->diamondBarComponent->Refresh();
  view->timeBar->Init();
  view->shopButton->SetActive(HasShop());
  view->countDownTran->SetActive(true);
  view->countDownText->SetText(ToText(static_cast<int>(countDown)));
}

// Counts down in steps of a second, and only in the CountDown state; in any other state no time is
// gathered. Starting from 3, the text turns to 2 and then 1, and the third step hides it and sets
// the chapter running. A 0 is never displayed.
void GloryActivityIntegralChapterUICtrl::OnUpdate() {
  if (ChapterModel::State() != ChapterState::CountDown) return;
  mTime += Time::Delta();
  if (mTime < 1) return;
  // Starts the next second from zero and drops the part of the frame beyond it, so a step lasts at
  // least one second and never runs short.
  mTime = 0;
  countDown -= 1;
  if (countDown <= 0) {
    view->countDownTran->SetActive(false);
    ChapterModel::SetState(ChapterState::Running);
  } else {
    view->countDownText->SetText(ToText(static_cast<int>(countDown)));
  }
}

// Pauses whichever way the shop was opened, not just through this screen's own button.
void GloryActivityIntegralChapterUICtrl::EventUIShowHandler(UIBase& screen) {
  if (screen.ObjectName() == kShopScreen) ChapterModel::SetState(ChapterState::Pause);
}

void GloryActivityIntegralChapterUICtrl::EventUIHideHandler(UIBase& screen) {
  // Closing the shop resumes play unless the dialog for the end of time is open. In that case the
  // time is up, and that dialog decides whether the chapter goes on.
  if (screen.ObjectName() == kShopScreen && !UIMgr::IsOpen<GloryActivityIntegralChapterOverUICtrl>())
    ChapterModel::SetState(ChapterState::Running);
}

void GloryActivityIntegralChapterUICtrl::OnShopButtonClick() {
  ChapterModel::SetState(ChapterState::Pause);
  UIMgr::ShowUI<ShopUICtrl>(ShopType::ResourceStore);
}

void GloryActivityIntegralChapterUICtrl::OnExitButtonClick() {
  // Play rests while the question is open. Cancelling it sets the state back to Running, and
  // confirming it ends the chapter.
  ChapterModel::SetState(ChapterState::Pause);
  UIMgr::ShowUI<GloryActivityChapterExitConfirmUICtrl>();
}

void GloryActivityIntegralChapterOverUICtrl::OnCreate() {
  view = GetComponent<GloryActivityIntegralChapterOverView>();
  TextExpansion::SetText(view->titleText, kOverTitle);
  TextExpansion::SetText(view->contentText, kOverContent);
  TextExpansion::SetText(view->freeText, kOverFree);
  view->buyButton->onClick.Add(this, &GloryActivityIntegralChapterOverUICtrl::OnBuyButtonClick);
  // The price text is refreshed whenever the diamonds change, so it keeps up with a purchase made
  // while the dialog is open.
  PlayerModel::GameData().Event_OnDiamondChanged.Add(
      this, &GloryActivityIntegralChapterOverUICtrl::EventDiamondChangedHandler);
}

void GloryActivityIntegralChapterOverUICtrl::OnShow() { EventDiamondChangedHandler(); }

// Also called directly by OnShow, because the cost may have changed since the last show even if
// the diamonds have not. The amount of the change is ignored; cost and label are read anew.
void GloryActivityIntegralChapterOverUICtrl::EventDiamondChangedHandler(int /*change*/) {
  const int cost = ChapterModel::GloryIntegralBuytimeCost();
  TextColorMgr::RefreshText(view->buyButtonText, data::VariableDiamond, cost);
  // "Free" above a price of nothing would say one thing twice: the free label takes the price's place.
  view->buyButtonText->GetNode().Parent()->SetActive(cost > 0);
  view->freeText->SetActive(cost <= 0);
}

// With too few diamonds the click does nothing and no request is sent. At a cost of 0 a balance of
// 0 is enough. The dialog closes only when the request calls back.
void GloryActivityIntegralChapterOverUICtrl::OnBuyButtonClick() {
  if (PlayerModel::GameData().Diamond() < ChapterModel::GloryIntegralBuytimeCost()) return;
  Model::RequestGloryChapterBuyTime(Guarded(this, [this] { HideThisUI(); }));
}

void GloryActivityIntegralChapterOverUICtrl::OnCloseButtonClick() {
  HideThisUI();
  // Compares the current time with the chapter's end. With an end at 130, closing at 100 resumes
  // play, while closing at 130 or later leads to the main scene, as the comparison is strict.
  if (TimerMgr::TimestampSecond() < ChapterModel::MaxTime()) {
    ChapterModel::SetState(ChapterState::Running);
  } else {
    GameMgr::InMainScene();
  }
}

void GloryActivityFinishUICtrl::OnCreate() {
  view = GetComponent<PopUpCommonView>();
  TextExpansion::SetText(view->titleText, kFinishTitle);
  TextExpansion::SetText(view->contentText, kFinishContent);
  TextExpansion::SetText(view->confirmButtonText, kFinishConfirm);
  view->confirmButton->onClick.Add(this, &GloryActivityFinishUICtrl::Finish);
}

// Closes the dialog before the model ends the activity, so the dialog is already on its way out
// when the model starts its own work.
void GloryActivityFinishUICtrl::Finish() {
  HideThisUI();
  Debug::LogI("荣耀活动结束 ------>>>>>>  荣耀活动结束");
  Model::GloryActivityFinish();
}
