/*
 * Keeps the state of the glory pass in memory: points, level, tier, the steps with their claim
 * states, and the task set. GloryTableDataInit builds the steps from the month, level, received
 * level and tier, so these have to be set before it runs. Points then enter through AddIntegral,
 * which raises the level and opens steps, and ReceiveGloryReward closes them again. Changes are
 * announced through events, with the count of claimable steps kept beside the step states. Tasks
 * go through one shared helper, which queues progress and claim messages for the server.
 */
#include "game/seasons/daily_glory_activity_model.h"

#include <algorithm>

#include "base/debug.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/com_util/rewards.h"
#include "game/common/com_util/supplies.h"
#include "game/seasons/glory_steps.h"
#include "game/tasks/base_camp_task_item.h"
#include "net/net_mgr.h"
#include "schema/sorted_map.h"
#include "tables/table_data_mgr.h"

DailyGloryActivityItemData::DailyGloryActivityItemData(int level, int tableId, GloryItemState state)
    : level(level), tableData(TableDataMgr::GetSingleDailyGloryRewardTableData(tableId)), State(state) {}

// The two checks run in sequence, so one call can pass through both states. On the advanced tier a
// claimable step yields its free and paid rewards together, and one whose free reward was taken
// earlier yields only the paid ones. On the general tier it stops after the free reward. A
// repeated call on the same tier appends nothing.
void DailyGloryActivityItemData::GetRewardData(std::vector<Article>& rewards) {
  if (State == GloryItemState::CanReceive) {
    State = GloryItemState::Received_GeneralReward;
    if (tableData->freeReward) rewards.push_back(*tableData->freeReward);
  }
  if (DailyGloryActivityModel::IsAdvancedGlory() && State == GloryItemState::Received_GeneralReward) {
    State = GloryItemState::Received_AdvancedReward;
    rewards.insert(rewards.end(), tableData->payReward.begin(), tableData->payReward.end());
  }
}

namespace {

constexpr int kIdsPerChain = 1000;

}  // namespace

void DailyGloryActivityTaskHelper::SetTaskFinishCount(int count) {
  taskFinishCount_ = count;
  Event_TaskFinishCountChange.Raise();
}

void DailyGloryActivityTaskHelper::TaskDataInit(const network::GetLoginDataResponse& serverData) {
  SetTaskFinishCount(0);
  taskDataDict.clear();
  // By now the count and the tasks are already cleared, so a reply without task data leaves the
  // set empty.
  if (!serverData.has_game() || !serverData.game().has_task())
    return Debug::LogError("服务器发送的任务数据为Null ， 请检查数据!");
  for (const auto& [key, item] : Schema::SortedByKey(serverData.game().task().task())) {
    const int id = static_cast<int>(key);
    const int progress = static_cast<int>(item.progress());
    // A task is read by its row, so an id that names none would end the whole load.
    if (!TableDataMgr::TryGetSingleTaskTableData(id)) {
      Debug::LogError(Format("The task {0} has no row", id));
      continue;
    }
    const auto task = MakeRef<TaskData>(id, progress, progress, item.finish() ? 1 : 0);
    // Integer division drops the position within the chain: task 3002 goes under key 3.
    taskDataDict.Add(id / kIdsPerChain, task);
    if (task->RecieveState() == TaskState::CanRecieve) SetTaskFinishCount(taskFinishCount_ + 1);
  }
}

void DailyGloryActivityTaskHelper::TaskInitFromLocalCache(
    const OrderedMap<int, OrderedMap<int, Ref<TaskData>>>& groups) {
  for (const auto& [group, tasks] : groups) {
    // Nothing is cleared first, and assignment by key lets a later group replace an earlier task
    // with the same key. The task objects are shared with the source groups, so progress made
    // through the helper shows there too.
    for (const auto& [key, task] : tasks) taskDataDict[key] = task;
  }
}

void DailyGloryActivityTaskHelper::UpdateTaskEvent(int key, const Ref<TaskData>& data, int addCount) {
  network::UpdateTaskEvent event;
  event.set_id(data->id);
  event.set_addcount(addCount);
  GameMgr::GameNetMgr().CacheSend(cmd::UpdateTask, event, UpdateTaskProgressCallback(), "更新任务进度");
  Event_UpdateTaskProgress.Raise(key, data);
  // The state is read from the task as it stands now, so its progress has to be updated before
  // this call for the count to rise.
  if (data->RecieveState() == TaskState::CanRecieve) SetTaskFinishCount(taskFinishCount_ + 1);
}

void DailyGloryActivityTaskHelper::UpdateNextTaskProgress(int key, const Ref<TaskData>& data) {
  // The whole progress already held by the next task is reported as the addition: a task that
  // starts at 7 sends an added count of 7.
  UpdateTaskEvent(key, data, data->Progress());
}

void DailyGloryActivityTaskHelper::RecieveTaskRewardEvent(const Ref<TaskData>& data) {
  const auto row = data->TableData();
  network::FinishTaskEvent event;
  event.set_id(row->id);
  event.set_addexp(row->expReward);
  event.set_nexttaskid(row->nextTask);
  GameMgr::GameNetMgr().CacheSend(cmd::FinishTask, event, ReceiveTaskRewardCallback(), "领取任务奖励");
  // The experience is added locally at once, without waiting for the reply to the queued message.
  ComUtil::ModifySupplies(data::VariableExp, row->expReward);
  // Keeps the count from going below zero.
  if (taskFinishCount_ >= 1) SetTaskFinishCount(taskFinishCount_ - 1);
}

ServerCallback DailyGloryActivityTaskHelper::UpdateTaskProgressCallback() {
  return OnAnyReply([](int code) { return code == 0; });
}

ServerCallback DailyGloryActivityTaskHelper::ReceiveTaskRewardCallback() {
  return OnAnyReply([](int code) { return code == 0; });
}

namespace DailyGloryActivityModel {
namespace {

int activityMonth = 1;
int integral = 0;
int level = 0;
// Steps up to this level count as claimed when the steps are built.
int curReceiveLevel = 0;
int gloryMaxLevel = 0;
OrderedMap<int, Ref<DailyGloryActivityItemData>> gloryDataDict;
// Empty until the first read, which is distinct from a list that was made with no steps.
std::optional<std::vector<Ref<DailyGloryActivityItemData>>> gloryDataList;
GloryType gloryType = GloryType::General;
int canReceiveTipCount = 0;
OrderedMap<int, OrderedMap<int, Ref<TaskData>>> dailyGloryTaskDict;
std::optional<DailyGloryActivityTaskHelper> taskHelper;

constexpr int kFirstLevel = 1;
// Ids of neighbouring months lie 100 apart, so an offset from 1 to 99 belongs to this month alone.
// In month 3, row 312 is step 12, while row 401 gives 101 and is skipped.
constexpr int kLastLevel = 99;

// The level can pass the last step, because AddIntegral also climbs from the last row if that row
// has a score. The cap keeps claims within the steps that exist.
int ReachedLevel() { return std::min(gloryMaxLevel, level); }

}  // namespace

int ActivityMonth() { return activityMonth; }
void SetActivityMonth(int month) { activityMonth = month; }
int Integral() { return integral; }
void SetIntegral(int points) { integral = points; }
int Level() { return level; }
void SetLevel(int value) { level = value; }
int CurReceiveLevel() { return curReceiveLevel; }
int GloryMaxLevel() { return gloryMaxLevel; }

int CanReceiveTipCount() { return canReceiveTipCount; }
void SetCanReceiveTipCount(int count) {
  canReceiveTipCount = count;
  // Raised on every call, even if the count is the same as before.
  Event_CanReceiveGloryRewardCountChanged.Raise(count);
}
bool IsAdvancedGlory() { return gloryType == GloryType::Advanced; }
void SetIsAdvancedGlory(bool advanced) {
  gloryType = advanced ? GloryType::Advanced : GloryType::General;
  // The step states do not change here. The event is raised so that listeners read the steps again
  // under the new tier, which is already set at this point.
  for (const auto& [stepLevel, step] : gloryDataDict) Event_GloryItemDataStateChanged.Raise(step);
  const int reached = ReachedLevel();
  // Every reached step is counted, including those whose free reward was taken, since their paid
  // rewards become due: level 12 of 30 gives 12.
  SetCanReceiveTipCount(reached < 1 ? 0 : reached);
  Event_DailyGloryBuyAdvance.Raise();
}

OrderedMap<int, Ref<DailyGloryActivityItemData>>& GloryDataDict() { return gloryDataDict; }
const std::vector<Ref<DailyGloryActivityItemData>>& GloryDataList() {
  if (!gloryDataList) gloryDataList = gloryDataDict.Values();
  return *gloryDataList;
}
OrderedMap<int, OrderedMap<int, Ref<TaskData>>>& DailyGloryTaskDict() { return dailyGloryTaskDict; }
DailyGloryActivityTaskHelper& TaskHelper() {
  if (!taskHelper) taskHelper.emplace();
  return *taskHelper;
}
int TaskFinishCount() { return TaskHelper().TaskFinishCount(); }

// Month 3 at level 12 gives 312.
int CurGloryRewardId() { return level + activityMonth * GloryRewardIdSuperimposedValue; }
Ref<const DailyGloryRewardTableData> CurGloryRewardTableData() {
  return TableDataMgr::TryGetSingleDailyGloryRewardTableData(CurGloryRewardId());
}

void InitDailyGloryActivityData() {}

void GloryTableDataInit() {
  gloryDataDict.clear();
  for (const auto& row : TableDataMgr::GetAllDailyGloryRewardTableData()) {
    const int stepLevel = row->id - activityMonth * GloryRewardIdSuperimposedValue;
    if (stepLevel < kFirstLevel || stepLevel > kLastLevel) continue;
    GloryItemState state = GloryItemState::Lock;
    // With level 5 and received level 3, steps 1 to 3 start as received, 4 and 5 as claimable, and
    // the rest locked.
    if (stepLevel > curReceiveLevel) {
      if (stepLevel <= level) {
        state = GloryItemState::CanReceive;
        SetCanReceiveTipCount(canReceiveTipCount + 1);
      }
    } else {
      state = IsAdvancedGlory() ? GloryItemState::Received_AdvancedReward : GloryItemState::Received_GeneralReward;
    }
    gloryDataDict.Add(stepLevel, MakeRef<DailyGloryActivityItemData>(stepLevel, row->id, state));
    // The last accepted row sets the maximum, so this relies on the table listing the month's
    // steps in ascending order.
    gloryMaxLevel = stepLevel;
  }
}

// Each climb spends the score of the current level's row, and the remainder carries over. If the
// rows of levels 0 and 1 need 100 and 120, then 250 points from level 0 reach level 2 with 30
// left. A missing row or a score of 0 ends the climb and lets the points pile up.
void AddIntegral(int value) {
  integral += value;
  while (true) {
    const auto row = CurGloryRewardTableData();
    if (!row || row->needScore == 0 || integral < row->needScore) break;
    integral -= row->needScore;
    ++level;
    // Reads the level just raised, so it must follow the increment; the step is opened before
    // listeners hear of the new level.
    EventOnLeveChangeHandler();
    Event_DailyGloryLevelChanged.Raise();
  }
  Event_DailyGloryIntegralValueChanged.Raise();
}

void EventOnLeveChangeHandler() {
  // A level outside the built steps opens nothing and adds no tip, although the level itself stays
  // raised.
  if (level < 1 || level > gloryMaxLevel) return;
  const Ref<DailyGloryActivityItemData> step = gloryDataDict.ValueOr(level);
  if (!step) return;
  SetCanReceiveTipCount(canReceiveTipCount + 1);
  step->State = GloryItemState::CanReceive;
  Event_GloryItemDataStateChanged.Raise(step);
}

void ReceiveGloryReward() {
  SetCanReceiveTipCount(0);
  std::vector<Article> collected;  // the reward itself comes with the server's reply
  for (const auto& [stepLevel, step] : gloryDataDict) {
    // Steps whose free reward was taken are visited again because the advanced tier may still owe
    // their paid ones; on the general tier they stay unchanged.
    if (step->State == GloryItemState::CanReceive || step->State == GloryItemState::Received_GeneralReward)
      step->GetRewardData(collected);
    Event_GloryItemDataStateChanged.Raise(step);
  }
  curReceiveLevel = ReachedLevel();
}

void UpdateTask(TaskType type, int count) { TaskHelper().BaseUpdateTask(type, count); }
void UpdateTask(TaskType type, const Ref<const MapObjectTableData>& tableData, int count) {
  TaskHelper().BaseUpdateTask(type, tableData, count);
}

void TaskDataInit() { TaskHelper().TaskInitFromLocalCache(dailyGloryTaskDict); }

void RecieveTaskReward(BaseCampTaskItem& row) {
  // The claim is reported while the row still holds the finished task; the next line replaces the
  // row's data with what the helper returns.
  TaskHelper().RecieveTaskRewardEvent(row.Data());
  row.SetData(TaskHelper().RecieveTaskReward(/*isDiamond=*/false, row.itemIndex, row.Data()));
}

void DiamondSkipRecieveTaskReward(BaseCampTaskItem& row) {
  // The helper overrides this event with an empty body, so a diamond claim queues no message from
  // here.
  TaskHelper().DiamondRecieveTaskRewardEvent(row.Data());
  row.SetData(TaskHelper().RecieveTaskReward(/*isDiamond=*/true, row.itemIndex, row.Data()));
}

void RequestGetDailyGloryActivityData(const Action& /*callback*/) {}

network::GloryFinishTaskEvent RequestFinishGloryTask(int taskId, const Action& /*callback*/) {
  network::GloryFinishTaskEvent event;
  event.set_taskid(taskId);
  return event;
}

network::GloryGetRewardEvent RequestReceiveGloryReward(const Action& /*callback*/) {
  return GlorySteps::ClaimRanges(GloryDataList(), IsAdvancedGlory(), ReachedLevel());
}

ServerCallback GetDailyGloryActivityDataCallback(Action callback) {
  return GlorySteps::Handler<network::GloryGetDataResponse>("请求获取荣耀数据服务器反馈错误 Code : {0} - {1}",
                                                            [callback](const network::GloryGetDataResponse&) {
                                                              if (callback) callback();
                                                            });
}

ServerCallback GloryFinishTaskCallback(Action callback) {
  return GlorySteps::Handler("请求完成荣耀任务服务器反馈错误 Code : {0} - {1}", callback);
}

ServerCallback ReceiveGloryRewardCallback(Action callback) {
  return GlorySteps::Handler<network::CommonRewardResponse>("请求领取荣耀奖励服务器反馈错误 Code : {0} - {1}",
                                                            [callback](const network::CommonRewardResponse& reply) {
                                                              // Rewards are credited before the window shows them,
                                                              // and the caller's callback runs last, when both are
                                                              // done. An empty callback is allowed.
                                                              ComUtil::ReceiveServerReward(reply.reward());
                                                              ComUtil::ShowGainNewObjectUI(reply.reward());
                                                              if (callback) callback();
                                                            });
}

}  // namespace DailyGloryActivityModel

/// It only takes part: nothing fetches the pass yet.
void RegisterDailyGloryActivityModel() {
  ModelMgr::RegisterLogout({});
  ModelMgr::RegisterModel({});
  ModelMgr::RegisterDisconnect({});
}
