// The progress of a task, over the creature that asks for it.
#pragma once

#include "resources/view_pool.h"

struct Sprite;

class TaskTip : public Component {
 public:
  void InitTaskTip(std::string_view des, Ref<Sprite> sprite);
  void InitTaskTipForComplete();
};

inline ViewPool<TaskTip> PoolMgr_TaskTip{"TaskTip", PoolMgr::TipCanvas};
