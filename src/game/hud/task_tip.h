// The progress of a task, over the creature that asks for it.
#pragma once

#include "resources/view_pool.h"
#include "ui/bindable_view.h"

class TaskTip : public BindableView {
 public:
  void InitTaskTip(std::string_view des, Ref<Sprite> sprite);
  void InitTaskTipForComplete();

  Handle<Image> TaskTipImage;
  Handle<Label> TaskDesText;

 private:
  /// The bubble stands at its place over the creature, moved as little as keeps it whole in the window and clear of
  /// the display as long as any of it would be in the window, its tail still under the creature.
  void OnLateUpdate() override;

  Handle<RectTransform> tail;
  BINDINGS(TaskTip, TaskTipImage, TaskDesText, tail)
};

inline ViewPool<TaskTip> PoolMgr_TaskTip{"TaskTip"};
