// A set of task chains: counts reports into their current tasks, and moves a chain on when its task is claimed.
#pragma once

#include "base/ordered_map.h"
#include "game/tasks/task_data.h"
#include "tables/table_data_mgr.h"

class TaskBase {
 public:
  virtual ~TaskBase() = default;

  /// The current task of each chain. The set chooses the keys.
  OrderedMap<int, Ref<TaskData>> taskDataDict;

  void BaseUpdateTask(TaskType type, int count) { BaseUpdateTask(type, nullptr, count); }
  void BaseUpdateTask(TaskType type, const Ref<const MapObjectTableData>& tableData, int count);

  /// Marks the task as claimed and gives the chain's task after that; empty for an unknown chain.
  Ref<TaskData> RecieveTaskReward(bool isDiamond, int key, Ref<TaskData> data);

  /// The progress has changed by `addCount`, which is as it was reported and may lead past the target.
  virtual void UpdateTaskEvent(int key, const Ref<TaskData>& data, int addCount) = 0;
  /// The chain has moved on to that task.
  virtual void DORefreshNextTask(int /*key*/, const Ref<TaskData>& /*data*/) {}
  /// Claims the task's reward.
  virtual void RecieveTaskRewardEvent(const Ref<TaskData>& data) = 0;
  /// The chain's new task starts with progress.
  virtual void UpdateNextTaskProgress(int key, const Ref<TaskData>& data) = 0;
  /// Claims the reward by paying diamonds.
  virtual void DiamondRecieveTaskRewardEvent(const Ref<TaskData>& data) = 0;

  // Each adds the count and gives true, if the report concerns the task.
  static bool UpdateBehaviourTask(TaskData& data, int count);
  static bool UpdateTargetUpdateTask(TaskData& data, const MapObjectTableData& tableData, int count);
  static bool UpdateTargetIndexTask(TaskData& data, int targetIndex, int count);
  static bool UpdateTargetTagTask(TaskData& data, const std::vector<int>& targetTag, int count);
};
