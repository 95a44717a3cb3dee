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

  BINDINGS(TaskTip, TaskTipImage, TaskDesText)
};

inline ViewPool<TaskTip> PoolMgr_TaskTip{"TaskTip"};
