/*
 * Defines the functions marked PENDING with bodies that do nothing or give zero, empty text, no
 * icon or an empty dictionary.
 */
#include "base/pending.h"
#include "game/tasks/base_camp_task_model.h"
#include "game/tasks/task_data.h"

#include "game/tasks/task_mgr.h"
#include "game/tasks/task_track_component.h"

PENDING void TaskMgr::UpdateTask(TaskType, int) {}
PENDING void TaskMgr::UpdateTask(TaskType, Ref<const MapObjectTableData>, int) {}

PENDING int TaskData::Progress() const { return {}; }
PENDING std::string TaskData::ProgressText() const { return {}; }
PENDING Ref<Sprite> TaskData::TaskIcon() const { return {}; }
PENDING void TaskData::RefreshTaskProgress() {}

PENDING OrderedMap<int, Ref<TaskData>>& BaseCampTaskModel::TaskDataDict() {
  // Static, because callers get a reference that must outlive the call; all of them share this one
  // dictionary.
  static OrderedMap<int, Ref<TaskData>> none;
  return none;
}
PENDING void TaskTrackComponent::Init() {}
REGISTER_COMPONENT(TaskTrackComponent)
PENDING int BaseCampTaskModel::TaskFinishCount() { return {}; }
