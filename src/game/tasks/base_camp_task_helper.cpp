/*
 * Fills the base camp's task dictionary from the login data and reports progress and claims to the
 * server. Tasks are stored under their chain number, which is the task id divided by 1000.
 * Requests go out through two local functions, and the replies raise the events of
 * `BaseCampTaskModel`, which is how the task cells learn of a change. A granted claim also shows
 * the reward, resets tracking if needed and lets the claimant move the chain on before the next
 * task gets its starting progress.
 */
#include "game/tasks/base_camp_task_helper.h"

#include "base/debug.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/rewards.h"
#include "game/common/reply_errors.h"
#include "game/effects/vfx_mgr.h"
#include "game/map/view/map_object.h"
#include "game/tasks/base_camp_task_model.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "net/net_mgr.h"
#include "schema/sorted_map.h"

namespace Model = BaseCampTaskModel;

namespace {

// Integer division gives the chain: task 2015 belongs to chain 2.
constexpr int kIdsPerChain = 1000;
constexpr int kTaskClaimedEvent = 11302;

/// The lifetime totals from which the server starts a task of that row.
std::vector<config::Statistic> StatisticsOf(const TaskTableData& row) {
  using enum config::Statistic;
  switch (static_cast<TaskType>(row.targetType)) {
    case TaskType::PVP_Steal_Gold:
      return {TotalNumberOfGoldCoinsSnatched};
    case TaskType::RepairRuinsCount:
      return {NumberOfObstaclesRepaired, NumberOfRuinsRepaired};
    case TaskType::PVP_Battle_Count:
      // A battle ends with one, two or three stars or a failure, so all four totals together make
      // the number of battles. `PVP_Battle_Win` below leaves out the failures.
      return {AccumulatedNumberOfTimesToGetOneStar, CumulativeNumberOfTwoStars, AccumulatedNumberOfThreeStars,
              CumulativeNumberOfPvpFailures};
    case TaskType::PVP_Attack_Destroy_Item_Count:
      // Here the row itself names the statistic, through its `targetTag`.
      return {static_cast<config::Statistic>(row.targetTag)};
    case TaskType::PVP_Battle_Win:
      return {AccumulatedNumberOfTimesToGetOneStar, CumulativeNumberOfTwoStars, AccumulatedNumberOfThreeStars};
    case TaskType::PVP_Get_Trophy_Count:
      return {HighestNumberOfTrophiesReached};
    case TaskType::Support_Alliess_Monster:
      return {CumulativeNumberOfBiologicalDonationsToUnion};
    default:
      return {};
  }
}

void RequestUpdateProgressTask(int taskId, int count, Action onAccepted) {
  network::UpdateTaskEvent event;
  event.set_id(taskId);
  event.set_addcount(count);
  GameMgr::GameNetMgr().CacheSend(cmd::UpdateTask, event, OnReply(std::move(onAccepted)).OnError(LogReplyError),
                                  "更新任务进度");
}

// Everything sent comes from the table row of the claimed task.
void RequestReceiveTaskReward(const TaskTableData& row, const ServerCallback& onGranted) {
  network::FinishTaskEvent event;
  event.set_id(row.id);
  event.set_addexp(row.expReward);
  event.set_nexttaskid(row.nextTask);
  if (row.reward) {
    event.mutable_reward()->set_id(row.reward->id);
    event.mutable_reward()->set_count(row.reward->count);
  }
  // Zero means that the chain ends here. A positive id must have a table row, because the result
  // is dereferenced at once.
  if (row.nextTask > 0) {
    for (const auto statistic : StatisticsOf(*TableDataMgr::GetSingleTaskTableData(row.nextTask)))
      event.add_statistic(statistic);
  }
  GameMgr::GameNetMgr().Send(cmd::FinishTask, event, onGranted.OnError(LogReplyError), "领取任务奖励");
}

}  // namespace

// The old tasks are dropped even when the login data has none; in that case the dictionary stays
// empty and no event is raised.
void BaseCampTaskHelper::TaskDataInit(const network::GetLoginDataResponse& serverData) {
  taskDataDict.clear();
  if (!serverData.game().has_task()) return Debug::LogError("服务器发送的任务数据为Null ， 请检查数据!");
  for (const auto& [key, item] : Schema::SortedByKey(serverData.game().task().task())) {
    const int id = static_cast<int>(key);
    const int progress = static_cast<int>(item.progress());
    // A task without a row is logged and skipped, and the others still load.
    if (!TableDataMgr::TryGetSingleTaskTableData(id)) {
      Debug::LogError(Format("The task {0} has no row", id));
    } else {
      taskDataDict.Add(id / kIdsPerChain, MakeRef<TaskData>(id, progress, progress, item.finish() ? 1 : 0));
    }
  }
  Model::Event_TaskFinishCountChange.Raise();
}

// Counts tasks whose reward is waiting to be claimed; those already claimed are not included.
int BaseCampTaskHelper::TaskFinishCount() const {
  return std::ranges::count(taskDataDict.Values(), TaskState::CanRecieve,
                            [](const Ref<TaskData>& task) { return task->RecieveState(); });
}

void BaseCampTaskHelper::UpdateTaskEvent(int /*key*/, const Ref<TaskData>& data, int addCount) {
  RequestUpdateProgressTask(data->id, addCount, [data] {
    // The chain may have moved on before the reply came. The progress event is then left out, but
    // the count of claimable tasks is still announced.
    if (Model::GetTaskDataById(data->id)) Model::Event_UpdateTaskProgress.Raise(data->id / kIdsPerChain, data);
    Model::Event_TaskFinishCountChange.Raise();
  });
}

// Sends nothing to the server; it only passes the change on to the cells.
void BaseCampTaskHelper::DORefreshNextTask(int key, const Ref<TaskData>& data) {
  Model::Event_TaskUpdate.Raise(key, data);
}

void BaseCampTaskHelper::UpdateNextTaskProgress(int key, const Ref<TaskData>& data) {
  // Sends the whole current progress as the added count, and updates the task only once the server
  // has accepted it.
  RequestUpdateProgressTask(data->id, data->Progress(), [key, data] {
    data->RefreshTaskProgress();
    Model::Event_UpdateTaskProgress.Raise(key, data);
    Model::Event_TaskFinishCountChange.Raise();
  });
}

void BaseCampTaskHelper::RecieveTaskRewardEvent(const Ref<TaskData>& data, Action callback) {
  RequestReceiveTaskReward(*data->TableData(),
                           OnReply<network::FinishTaskResponse>(
                               [this, data, callback](const auto& reply) { OnClaimGranted(*data, reply, callback); }));
}

// The order matters: `callback` moves the chain on, so the next task can only be looked up after
// it has run.
void BaseCampTaskHelper::OnClaimGranted(const TaskData& claimed, const network::FinishTaskResponse& reply,
                                        const Action& callback) {
  GameAnalysisMgr::GameAnalysisMethod(kTaskClaimedEvent, claimed.id);
  // A claim that brings only experience opens no reward window.
  if (claimed.TableData()->reward) ComUtil::ShowGainNewObjectUI(reply.reward(), NoviceGuideMgr::TryUnlockChapterGuide);
  if (const Loan<MapObject> ball = ComUtil::ReceiveServerReward(reply.reward())) VFXMgr::PlayAppearLighting(ball);
  Model::Event_TaskRewardRecieve.Raise(claimed.id);

  const Ref<TaskData> tracked = Model::TrackedTask();
  // The claimed task was the tracked one, so tracking falls back to the first chain.
  if (tracked && tracked->id == claimed.id) Model::SetCurTrackTaskIndex(Model::kFirstChain);
  if (callback) callback();

  const Ref<TaskData> next = Model::GetTaskDataById(static_cast<int>(reply.nexttaskid()));
  // A progress of zero leaves the next task as it is.
  if (next && reply.progress() != 0) {
    next->SetProgress(static_cast<int>(reply.progress()));
    // A separate event from `Event_UpdateTaskProgress`, so `BaseCampTaskItem` does not start its
    // slider animation for it.
    Model::Event_UpdateTaskProgress_UnRefresh.Raise(next->id / kIdsPerChain, next);
  }
  Model::Event_TaskFinishCountChange.Raise();
}
