#include "base/pending.h"

#include "game/tasks/task_mgr.h"

PENDING void TaskMgr::UpdateTask(TaskType, int) {}
PENDING void TaskMgr::UpdateTask(TaskType, Ref<const MapObjectTableData>, int) {}
