/*
 * Builds the dictionary of a chapter's tasks and keeps their progress on the device.
 * TaskDataInit_Normal prefers what LoadStoredTasks reads back and otherwise makes new tasks from
 * the level's list; both are filed by showPos. Progress then goes through UpdateTaskEvent, which
 * raises the model's event, adjusts the count of claimable tasks and has TaskSave write the whole
 * dictionary. The count changes through SetTaskFinishCount alone, so listeners hear of it.
 */
#include "game/chapters/chapter_task_helper.h"

#include "base/debug.h"
#include "base/format.h"
#include "base/json.h"
#include "base/strings.h"
#include "game/chapters/chapter_model.h"
#include "platform/preferences.h"

namespace {

constexpr char kStoreKey[] = "TaskModel_Chapter_TaskDataDict";

/// Empty if nothing is stored, or the tasks of another chapter: the key serves the whole device.
std::vector<Ref<TaskData>> LoadStoredTasks(const LevelTableData& level) {
  // Text that can't be read as a list of strings counts as an empty list, just as an absent key
  // does.
  const auto lines = TryFromJson<std::vector<std::string>>(Preferences::GetString(kStoreKey).value_or("[]"));
  std::vector<Ref<TaskData>> tasks;
  for (const std::string& line : lines.value_or(std::vector<std::string>{})) {
    const std::vector<std::string> pieces = Strings::Split(line, ',');
    const auto number = [&](size_t index) {
      return index < pieces.size() ? Strings::Parse<int>(pieces[index]).value_or(0) : 0;
    };
    if (number(0) == 0) continue;
    // One id that the level doesn't list discards the whole store, including tasks already read
    // from earlier lines.
    if (std::ranges::count(level.taskList, number(0)) == 0) return {};
    tasks.push_back(MakeRef<TaskData>(number(0), number(1), number(2), number(3)));
  }
  return tasks;
}

bool AsksForAState(TaskType type) {
  using enum TaskType;
  return type == Have_Item || type == Purification_All_DeadLand || type == Have_Purification_Land ||
         type == Chapter_Progress;
}

/// Working out the target of the other tasks needs the chapter's map.
bool HasFixedTarget(const TaskData& task) { return task.TableData()->count > 0; }

}  // namespace

void ChapterTaskHelper::TaskDataInit_Normal(const ChapterModel_Data& chapter) {
  Reset();
  for (const Ref<TaskData>& task : LoadStoredTasks(*chapter.data)) {
    taskDataDict[task->TableData()->showPos] = task;
    // The claimable count isn't stored, so it is rebuilt here. A task without a fixed target isn't
    // asked for its state yet.
    if (HasFixedTarget(*task) && task->RecieveState() == TaskState::CanRecieve)
      SetTaskFinishCount(taskFinishCount_ + 1);
  }
  if (!taskDataDict.empty()) return;

  for (const int id : chapter.data->taskList) {
    const auto task = MakeRef<TaskData>(id);
    const int key = task->TableData()->showPos;
    // Of the uncompleted tasks that share a showPos, the first in the level's list wins. If 11 and
    // 12 share one, 12 is filed only when taskProgress already has 11.
    if (std::ranges::count(chapter.taskProgress, id) == 0 && !taskDataDict.contains(key)) taskDataDict.Add(key, task);
  }
}

void ChapterTaskHelper::TaskDataInit_DailyGloryActivityTask(
    const OrderedMap<int, OrderedMap<int, Ref<TaskData>>>& groups) {
  Reset();
  for (const auto& [groupId, group] : groups) {
    for (const auto& [key, task] : group) {
      if (!taskDataDict.contains(key)) taskDataDict.Add(key, task);
    }
  }
}

void ChapterTaskHelper::RefreshTaskProgress() {
  for (const auto& [key, task] : taskDataDict) {
    // The test relies on the order of TaskState: a task past UnFinish is neither measured nor
    // counted again.
    if (!AsksForAState(task->Type()) || task->RecieveState() > TaskState::UnFinish) continue;
    task->RefreshTaskProgress();
    if (task->Progress() > 0) UpdateTaskEvent(key, task, 0);
  }
}

void ChapterTaskHelper::TaskSave() const {
  std::vector<std::string> lines;
  for (const auto& [key, task] : taskDataDict) {
    // The order of the fields must match number(0) to number(3) in LoadStoredTasks, which hands
    // them to TaskData in the same order.
    lines.push_back(Format("{0},{1},{2},{3}", task->id, task->lastOpenUIProgress, task->Progress(), task->receive));
  }
  Preferences::SetString(kStoreKey, ToJson(lines));
  Debug::Contain(Preferences::Save);
}

void ChapterTaskHelper::ClearTaskData() {
  Preferences::DeleteKey(kStoreKey);
  Debug::Contain(Preferences::Save);
}

void ChapterTaskHelper::UpdateTaskEvent(int key, const Ref<TaskData>& data, int) {
  ChapterModel::Event_UpdateTaskProgress.Raise(key, data);
  if (data->RecieveState() == TaskState::CanRecieve) SetTaskFinishCount(taskFinishCount_ + 1);
  TaskSave();  // the map is saved as it changes, and what was done on it cannot be done again after a kill
}

void ChapterTaskHelper::Reset() {
  SetTaskFinishCount(0);
  taskDataDict.clear();
}

void ChapterTaskHelper::SetTaskFinishCount(int count) {
  taskFinishCount_ = count;
  Event_TaskFinishCountChange.Raise();
}
