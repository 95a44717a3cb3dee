// The tasks of the chapter that is being played, each filed under the id of the character who gives it.
#pragma once

#include "base/event.h"
#include "game/chapters/chapter_records.h"
#include "game/tasks/task_base.h"

class ChapterTaskHelper : public TaskBase {
 public:
  Event<> Event_TaskFinishCountChange;

  /// How many tasks can be claimed.
  int TaskFinishCount() const { return taskFinishCount_; }

  /// The stored tasks of an unfinished run, or else those that the player has not completed yet.
  void TaskDataInit_Normal(const ChapterModel_Data& chapter);
  /// Of tasks with the same key, the first counts.
  void TaskDataInit_DailyGloryActivityTask(const OrderedMap<int, OrderedMap<int, Ref<TaskData>>>& groups);
  void TaskDataInit_WeatherSecret() { Reset(); }
  /// Counts anew for the tasks that ask for a state of the map.
  void RefreshTaskProgress();

  void TaskSave() const;
  /// Deletes what is stored; the tasks stay until the next chapter.
  static void ClearTaskData();

  void UpdateTaskEvent(int key, const Ref<TaskData>& data, int addCount) override;
  void RecieveTaskRewardEvent(const Ref<TaskData>&) override { SetTaskFinishCount(taskFinishCount_ - 1); }
  void DiamondRecieveTaskRewardEvent(const Ref<TaskData>& data) override { RecieveTaskRewardEvent(data); }
  void UpdateNextTaskProgress(int, const Ref<TaskData>&) override {}

 private:
  void Reset();
  void SetTaskFinishCount(int count);

  int taskFinishCount_ = 0;
};
