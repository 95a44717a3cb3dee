/*
 * Shows the current task of one chain, chosen by `itemIndex`, and follows it through the events of
 * `BaseCampTaskModel`. `SetData` and `RefreshUI` redraw the whole cell, while `OnProgress` moves
 * the slider first and redraws at the end. A tap on the claim button sets `isPlayAnimation_`,
 * which holds back redraws for a next task or a new level until `SetData` clears it.
 */
#include "game/tasks/base_camp_task_item.h"

#include "base/debug.h"
#include "engine/tween/tween.h"
#include "framework/sprite_util.h"
#include "game/account/player_model.h"
#include "game/common/com_util/rewards.h"
#include "game/tasks/base_camp_task_model.h"
#include "game/tasks/task_data.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(BaseCampTaskItem)

namespace {

constexpr TextId kLockedText{207000003};
constexpr TextId kChainDoneText{207000004};
constexpr Vec2 kIconSize{110};
constexpr float kFillSeconds = 0.35f;

struct Palette {
  Color background, iconBackground, text;
};
constexpr Palette kTracked{Color::FromHex(0xDDEBED), Color::FromHex(0xBED6DA), Color::FromHex(0x557A91)};
constexpr Palette kUntracked{Color::FromHex(0xF0E2CD), Color::FromHex(0xDED0BB), Color::FromHex(0x774E1D)};

}  // namespace

void BaseCampTaskItem::OnAwake() {
  trackButton->onClick.Add(this, &BaseCampTaskItem::OnTrackButton);
  recieveButton->onClick.Add(this, &BaseCampTaskItem::OnRecieveButton);
  BaseCampTaskModel::Event_UpdateTaskProgress.Add(this, &BaseCampTaskItem::OnProgress);
  BaseCampTaskModel::Event_TaskUpdate.Add(this, &BaseCampTaskItem::OnNextTask);
  BaseCampTaskModel::Event_TrackTaskChange.Add(this, &BaseCampTaskItem::RefreshTrack);
  PlayerModel::GameData().Event_OnLevelChanged.Add(this, &BaseCampTaskItem::OnLevelChanged);
}

void BaseCampTaskItem::SetData(Ref<TaskData> data) {
  data_ = std::move(data);
  isPlayAnimation_ = false;
  RefreshUI();
}

// Reads the dictionary afresh, so it picks up a task that has replaced the old one.
void BaseCampTaskItem::ShowCurrentTask() { SetData(BaseCampTaskModel::TaskDataDict().ValueOr(itemIndex)); }

// A cell without a task hides itself and leaves its other widgets untouched.
void BaseCampTaskItem::RefreshUI() {
  SetActive(static_cast<bool>(data_));
  if (!data_) return;
  itemDesText->SetText(data_->TaskDes());
  ImageExpand::SetSpriteWithSize(*iconImage, data_->TaskIcon(), kIconSize);
  // A slider still moving from `OnProgress` would overwrite the fill set below.
  Tweens::Kill(taskSliderValue);
  taskSliderText->SetText(data_->ProgressText());
  taskSliderValue->SetFillAmount(data_->ProgressSliderValue());
  RefreshRewards();
  RefreshTrack();
  FirstRefreshItemButton();
}

void BaseCampTaskItem::RefreshRewards() {
  const auto row = data_->TableData();
  taskReward1Image->SetActive(row->expReward > 0);
  taskReward1Text->SetText(ToText(row->expReward));
  taskReward2Image->SetActive(row->reward.has_value());
  // Without an item reward the second image is already hidden, so its old sprite and text can
  // stay.
  if (!row->reward) return;
  const int id = row->reward->id;
  taskReward2Image->SetSprite(ComUtil::IsBlindBox(id) ? SpriteAtlasUtil::GetBlindBoxIcon(id)
                                                      : SpriteAtlasUtil::GetObjectIcon(id));
  taskReward2Text->SetText(ToText(row->reward->count));
}

// Does not read `data_`, so the tracking event may call it on an empty cell.
void BaseCampTaskItem::RefreshTrack() {
  const bool tracked = itemIndex == BaseCampTaskModel::CurTrackTaskIndex();
  const Palette& palette = tracked ? kTracked : kUntracked;
  trackImage->SetActive(tracked);
  itemBGImage->SetColor(palette.background);
  iconImageBG->SetColor(palette.iconBackground);
  itemDesText->SetColor(palette.text);
}

void BaseCampTaskItem::FirstRefreshItemButton() {
  const TaskState state = data_->RecieveState();
  // Locked and finished chains share one panel and differ only in its text.
  const bool closed = state == TaskState::Lock || state == TaskState::Received;
  itemBGImage->SetActive(!closed);
  lockingPanel->SetActive(closed);
  taskSlider->SetActive(state == TaskState::UnFinish);
  recieveButton->SetActive(state == TaskState::CanRecieve);
  if (state == TaskState::Lock) TextExpansion::SetText(lockingDesText, kLockedText, data_->TableData()->gamerLevel);
  if (state == TaskState::Received) TextExpansion::SetText(lockingDesText, kChainDoneText);
}

// The event is raised for tasks of other chains too, hence the check of the id. If the fill goes
// from 0.3 to 1, the text changes at once, the bar follows in 0.35 seconds, and only then does
// `RefreshUI` swap the slider for the claim button.
void BaseCampTaskItem::OnProgress(int /*key*/, const Ref<TaskData>& task) {
  if (!data_ || task->id != data_->id) return;
  taskSliderText->SetText(data_->ProgressText());
  Tweens::Kill(taskSliderValue);
  Tweens::Property(taskSliderValue, &Image::FillAmount, &Image::SetFillAmount, data_->ProgressSliderValue(),
                   kFillSeconds)
      .OnComplete(Guarded(this, [this] { RefreshUI(); }));
}

void BaseCampTaskItem::OnNextTask(int /*key*/, const Ref<TaskData>& task) {
  if (data_ && task->id == data_->id && !isPlayAnimation_) ShowCurrentTask();
}

// A new level can open a locked task, so the state is worked out again.
void BaseCampTaskItem::OnLevelChanged(int /*levels*/) {
  if (data_ && !isPlayAnimation_) RefreshUI();
}

void BaseCampTaskItem::OnRecieveButton() {
  Debug::Log("BaseCampTaskItem----->>>>>>  点击了 领取任务按钮");
  // Set before the event, so that redraws set off by its handlers are already held back.
  isPlayAnimation_ = true;
  Event_RecieveTaskReward.Raise(*this);
}

void BaseCampTaskItem::OnTrackButton() {
  // A tap on the tracked task does nothing. For another one only a request is made; the colours
  // change when `Event_TrackTaskChange` comes.
  if (itemIndex != BaseCampTaskModel::CurTrackTaskIndex()) BaseCampTaskModel::RequestChangeTaskTrack(itemIndex);
}
