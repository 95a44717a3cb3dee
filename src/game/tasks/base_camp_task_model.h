// The task chains of the base camp.
#pragma once

#include "base/event.h"
#include "base/ordered_map.h"
#include "base/ref.h"

class TaskData;

namespace BaseCampTaskModel {

/// With the task's id.
inline Event<int> Event_TaskRewardRecieve;

/// The current task of each chain.
OrderedMap<int, Ref<TaskData>>& TaskDataDict();
inline Event<> Event_TaskFinishCountChange;
int TaskFinishCount();

}  // namespace BaseCampTaskModel
