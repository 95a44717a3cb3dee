// The base camp's set of tasks, which tells the server of all progress and claims.
#pragma once

#include "base/handle.h"
#include "game/tasks/task_base.h"

namespace network {
class FinishTaskResponse;
class GetLoginDataResponse;
}  // namespace network

/// Its events are those of `BaseCampTaskModel`.
class BaseCampTaskHelper : public TaskBase {
 public:
  void TaskDataInit(const network::GetLoginDataResponse& serverData);
  int TaskFinishCount() const;

  void UpdateTaskEvent(int key, const Ref<TaskData>& data, int addCount) override;
  void DORefreshNextTask(int key, const Ref<TaskData>& data) override;
  void RecieveTaskRewardEvent(const Ref<TaskData>& data) override { RecieveTaskRewardEvent(data, {}); }
  /// `callback` runs once the claim is granted, and is where the claimant moves the chain on.
  void RecieveTaskRewardEvent(const Ref<TaskData>& data, Action callback);
  void UpdateNextTaskProgress(int key, const Ref<TaskData>& data) override;
  void DiamondRecieveTaskRewardEvent(const Ref<TaskData>& /*data*/) override {}

 private:
  void OnClaimGranted(const TaskData& claimed, const network::FinishTaskResponse& reply, const Action& callback);
};
