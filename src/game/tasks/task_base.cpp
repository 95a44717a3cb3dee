/*
 * Matches reports of player actions against the current task of each chain and moves a chain on
 * after a claim. BaseUpdateTask picks the tasks of the reported type, Count chooses the matching
 * rule from the task's table row, and the virtual hooks let the derived set pass changes on.
 */
#include "game/tasks/task_base.h"

#include "base/debug.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/game_mgr.h"

namespace {

constexpr int kTaskCompletedEvent = 11301;

/// Outside chapters, a task that waits for a higher player level counts already.
bool IsCounting(const TaskData& task) {
  const TaskState state = task.RecieveState();
  return state == TaskState::UnFinish ||
         (state == TaskState::Lock && GameMgr::GetGameState() != GameState::ChapterScene);
}

bool Count(TaskData& task, const Ref<const MapObjectTableData>& object, int count) {
  // Without an object the type alone decides. Otherwise the first target set in the row wins:
  // upgrade, then index, then tag; a row with none of them ignores the report.
  if (!object) return TaskBase::UpdateBehaviourTask(task, count);
  const auto row = task.TableData();
  if (!row->targetUpgrade.empty()) return TaskBase::UpdateTargetUpdateTask(task, *object, count);
  if (row->targetIndex >= 1) return TaskBase::UpdateTargetIndexTask(task, object->id, count);
  return row->targetTag >= 1 && TaskBase::UpdateTargetTagTask(task, object->targetTag, count);
}

bool CountsObjects(const TaskData& task) { return task.Type() != TaskType::Chapter_Progress; }

}  // namespace

void TaskBase::BaseUpdateTask(TaskType type, const Ref<const MapObjectTableData>& tableData, int count) {
  for (const int key : taskDataDict.Keys()) {
    // The Ref keeps the task alive even if a hook replaces the chain's entry.
    const Ref<TaskData> task = taskDataDict.ValueOr(key);
    if (!task || task->Type() != type || !IsCounting(*task)) continue;
    if (Count(*task, tableData, count)) UpdateTaskEvent(key, task, count);
    // Finished tasks were skipped above, so this is reached only by the report that completes the
    // task.
    if (task->RecieveState() == TaskState::CanRecieve)
      GameAnalysisMgr::GameAnalysisMethod(kTaskCompletedEvent, task->id);
  }
}

bool TaskBase::UpdateBehaviourTask(TaskData& data, int count) {
  // SetProgress caps the sum: 8 + 5 with target 10 stores 10.
  data.SetProgress(data.Progress() + count);
  return true;
}

bool TaskBase::UpdateTargetUpdateTask(TaskData& data, const MapObjectTableData& tableData, int count) {
  // With targetUpgrade {12, 3}, only an object of type 12 at level 3 or higher counts. The count
  // is added last, after every condition has held.
  const auto row = data.TableData();
  return data.Type() == TaskType::Same_Type_Build_Reach_Appoint_Level_Count &&
         tableData.objectType == row->targetUpgrade[0] && tableData.level >= row->targetUpgrade[1] &&
         UpdateBehaviourTask(data, count);
}

bool TaskBase::UpdateTargetIndexTask(TaskData& data, int targetIndex, int count) {
  return CountsObjects(data) && data.TableData()->targetIndex == targetIndex && UpdateBehaviourTask(data, count);
}

bool TaskBase::UpdateTargetTagTask(TaskData& data, const std::vector<int>& targetTag, int count) {
  return CountsObjects(data) && std::ranges::count(targetTag, data.TableData()->targetTag) > 0 &&
         UpdateBehaviourTask(data, count);
}

Ref<TaskData> TaskBase::RecieveTaskReward(bool /*isDiamond*/, int key, Ref<TaskData> data) {
  if (!taskDataDict.contains(key)) {
    Debug::LogError("TaskBase----->>>>>>  领取或跳过任务奖励逻辑错误： 任务字典不包含item持有的index");
    return {};
  }
  data->receive = 1;
  if (data->HaveNext()) {
    const auto next = MakeRef<TaskData>(data->TableData()->nextTask);
    // The new task takes its place before the hooks run, so they find it in the dictionary.
    taskDataDict[key] = next;
    // Things the player already has count at once; the server is told only if that gives progress.
    next->RefreshTaskProgress();
    if (next->Progress() > 0) UpdateNextTaskProgress(key, next);
    DORefreshNextTask(key, next);
  }
  // At the end of a chain this is still the claimed task, now marked as received.
  return taskDataDict.ValueOr(key);
}
