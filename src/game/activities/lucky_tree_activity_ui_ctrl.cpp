/*
 * Draws the lucky tree's screen from the model's task list and passes taps back to the model. With
 * no tasks it shows the tree and the button that draws them, otherwise a slot for each task as far
 * as the slots go. Both requests end in the window's Refresh, which rebinds the slots and makes
 * the buttons usable again.
 */
#include "game/activities/lucky_tree_activity_ui_ctrl.h"

#include "framework/sprite_util.h"
#include "framework/time_util.h"
#include "game/activities/activity_model.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(LuckyTreeActivityItem)
REGISTER_COMPONENT(LuckyTreeActivityUICtrl)

namespace {

constexpr char kAtlas[] = "LuckyTreeActivity";
// Must agree with the number of the monster kind by which the model draws.
constexpr int kRareTaskType = 3;
constexpr Vec2 kIconSize{100, 130};

}  // namespace

void LuckyTreeActivityItem::OnAwake() {
  completeButton->onClick.Add(this, [this] {
    completeButton->SetInteractable(false);  // A second tap would hand in twice.
    Event_OnComplete.Raise(*data_);
  });
}

void LuckyTreeActivityItem::Refresh(Ref<LuckyTreeActivityData> data) {
  // The old task may live on in the model, so the slot leaves its event before it takes the new
  // one. This also keeps a rebind to the same task from adding a second handler.
  if (data_) data_->Event_OnCurrentCountChanged.RemoveAll(this);
  data_ = std::move(data);
  SetActive(static_cast<bool>(data_));
  if (!data_) return;
  data_->Event_OnCurrentCountChanged.Add(this, &LuckyTreeActivityItem::RefreshCount);

  const bool rare = data_->TaskData->taskType == kRareTaskType;
  background->SetSprite(SpriteAtlasUtil::LoadSprite(rare ? "item_bg_1" : "item_bg_2", kAtlas));
  undone->SetActive(!data_->Completed);
  completed->SetActive(data_->Completed);
  if (data_->Completed) {
    reward->RefreshWithNoText(data_->RewardData->rewardItem->id, /*canClick=*/false);
    rewardCount->SetText(ToText(data_->RewardData->rewardItem->count));
  } else {
    ImageExpand::SetSpriteWithSize(*icon, SpriteAtlasUtil::GetMapObjectSprite(data_->TaskData->needItem->id),
                                   kIconSize);
  }
  // Undoes the lock that a tap puts on the button, as the slot is reused for later tasks.
  completeButton->SetInteractable(true);
  RefreshCount();
}

void LuckyTreeActivityItem::RefreshCount() {
  const int needed = data_->TaskData->needItem->count;
  // With 3 needed, a count of 2 shows a coloured 2 and no button, while 3 shows the light and the
  // button. A surplus is not capped: 5 reads "5/3".
  const bool ready = !data_->Completed && data_->CurrentCount >= needed;
  currentCount->SetText(Format(ready ? "{0}/{1}" : "<color=#FB493B>{0}</color>/{1}", data_->CurrentCount, needed));
  backgroundLight->SetActive(ready);
  completeButton->SetActive(ready);
}

void LuckyTreeActivityUICtrl::OnCreate() {
  const Action refresh = Guarded(this, [this] { Refresh(); });
  lotButton->onClick.Add(this, [this, refresh] {
    // Blocks a second draw while the first is under way; Refresh lifts it.
    lotButton->SetInteractable(false);
    LuckyTreeActivityModel::CreateTasks(refresh);
  });
  for (const auto& slot : activityItemList) {
    slot->Event_OnComplete.Add(
        this, [refresh](const LuckyTreeActivityData& finished) { LuckyTreeActivityModel::HandIn(finished, refresh); });
  }
}

void LuckyTreeActivityUICtrl::OnUpdate() {
  countdown->SetText(
      TimeUtil::ConvertSecondsToDateTime_Colon(ActivityModel::GetRemainingTime(data::ActivityTypeLuckyTree)));
}

void LuckyTreeActivityUICtrl::Refresh() {
  const auto& tasks = LuckyTreeActivityModel::DataList();
  task->SetActive(!tasks.empty());
  tree->SetActive(tasks.empty());
  lotButton->SetInteractable(true);
  for (size_t slot = 0; slot < activityItemList.size(); ++slot)
    activityItemList[slot]->Refresh(slot < tasks.size() ? tasks[slot] : nullptr);
}
