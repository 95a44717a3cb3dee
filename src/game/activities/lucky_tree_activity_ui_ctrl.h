// The lucky tree's screen: its draw, and then its tasks.
#pragma once

#include "game/activities/lucky_tree_activity_model.h"
#include "game/hud/object_box.h"
#include "ui/ui_base.h"

// Declares the window of the lucky tree and the slot that it repeats for each task. The window
// hands a slot its task through Refresh; the slot then follows that task's count by itself and
// raises an event when the player completes it, leaving the request to the window.
class LuckyTreeActivityItem : public BindableView {
 public:
  Event<const LuckyTreeActivityData&> Event_OnComplete;

  /// Hides the slot when there is no task for it.
  void Refresh(Ref<LuckyTreeActivityData> data);

 private:
  void OnAwake() override;
  void RefreshCount();

  // Null while the slot is hidden. RefreshCount reads it unchecked, so it may run only when a task
  // is set.
  Ref<LuckyTreeActivityData> data_;

  Handle<Image> background, backgroundLight, icon;
  Handle<Node> undone, completed;
  Handle<Label> currentCount, rewardCount;
  Handle<Button> completeButton;
  Handle<ObjectBox> reward;
  BINDINGS(LuckyTreeActivityItem, background, backgroundLight, icon, undone, completed, currentCount, rewardCount,
           completeButton, reward)
};

class LuckyTreeActivityUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override { Refresh(); }

 private:
  void OnUpdate() override;
  void Refresh();

  Handle<Label> countdown;
  Handle<Button> lotButton;
  Handle<Node> task, tree;
  std::vector<Handle<LuckyTreeActivityItem>> activityItemList;
  BINDINGS(LuckyTreeActivityUICtrl, countdown, lotButton, task, tree, activityItemList)
};
