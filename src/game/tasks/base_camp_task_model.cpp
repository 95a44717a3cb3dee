/*
 * Keeps the task chains' shared state behind free functions: one helper, created on first use,
 * owns the dictionary that holds each chain's current task. Progress reaches it in two ways, as
 * counts passed to UpdateTask and as recounts of the game's state after a map load or at one
 * player level. Claims replace a chain's entry first and raise events afterwards, so listeners
 * that read the dictionary find the new task. RegisterBaseCampTaskModel connects all of this to
 * the profile, the map and the login data.
 */
#include "game/tasks/base_camp_task_model.h"

#include "framework/player_profile.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "game/tasks/base_camp_task_helper.h"
#include "game/tasks/base_camp_task_item.h"
#include "game/tasks/task_mgr.h"

namespace BaseCampTaskModel {
namespace {

constexpr int kTrackedTaskEvent = 11303;
constexpr int kRecountLevel = 15;

/// Trophy tasks follow the highest count since they began, and never fall.
void CountTrophies() {
  // UpdateTask adds to the progress, so only the difference is reported: at progress 40, a score
  // of 55 reports 15, and a later drop to 50 reports nothing.
  const int trophies = PlayerModel::GameData().PvpScore();
  for (const Ref<TaskData>& task : TaskDataDict().Values()) {
    if (task->Type() == TaskType::PVP_Get_Trophy_Count && task->progress < trophies)
      TaskMgr::UpdateTask(TaskType::PVP_Get_Trophy_Count, trophies - task->progress);
  }
}

/// Lets the server catch up with what stands on the maps.
void RecountByState() {
  if (GameMgr::GetGameState() != GameState::MainScene || !MapMgr::baseCampLoad->haveMap) return;
  for (const auto& [key, task] : TaskDataDict()) {
    const TaskState state = task->RecieveState();
    if (state != TaskState::Lock && state != TaskState::UnFinish) continue;
    const int stored = task->progress;
    // Must be read before the refresh overwrites the progress. A locked task with target 10 and
    // stored progress 12 gives 10 here, so a recount of 15 sends 5, not 3.
    const int knownToServer = task->Progress();  // The server stops counting at the target.
    task->RefreshTaskProgress();
    if (task->progress != stored) TaskHelper().UpdateTaskEvent(key, task, task->progress - knownToServer);
  }
}

void OnLevelChanged() {
  if (PlayerModel::GameData().Level() == kRecountLevel) RecountByState();
}

void Load(const network::GetLoginDataResponse& serverData) { TaskHelper().TaskDataInit(serverData); }

}  // namespace

BaseCampTaskHelper& TaskHelper() {
  static BaseCampTaskHelper helper;
  return helper;
}

OrderedMap<int, Ref<TaskData>>& TaskDataDict() { return TaskHelper().taskDataDict; }

Ref<TaskData> GetTaskDataById(int taskId) {
  // The dictionary is keyed by chain, not by task id, so this has to search.
  for (const auto& [key, task] : TaskDataDict()) {
    if (task->id == taskId) return task;
  }
  return {};
}

int TaskFinishCount() { return TaskHelper().TaskFinishCount(); }

int TaskTotalCount() {
  return std::ranges::count_if(TableDataMgr::GetAllTaskTableData(), [](const auto& row) {
    return row->showPos >= kFirstChain && row->showPos <= kChainCount;
  });
}

int TaskCurFinishCount() {
  int done = 0;
  // Steps count from 1 within a chain. An unclaimed task at index 4 means 3 are done; a claimed
  // one stays in place only at the end of its chain, and then counts itself.
  for (const auto& [key, task] : TaskDataDict()) done += task->TableData()->index - (task->receive == 1 ? 0 : 1);
  return done;
}

int CurTrackTaskIndex() { return PlayerProfile::LoadTaskTrackIndex(); }

void SetCurTrackTaskIndex(int index) {
  // Save first, because TrackedTask looks the chain up by the saved index. If there is no such
  // chain, the index is still saved but no analytics event is sent.
  PlayerProfile::SaveTaskTrackIndex(index);
  if (const Ref<TaskData> task = TrackedTask()) GameAnalysisMgr::GameAnalysisMethod(kTrackedTaskEvent, task->id);
}

void RequestChangeTaskTrack(int index) {
  SetCurTrackTaskIndex(index);
  Event_TrackTaskChange.Raise();
}

Ref<TaskData> TrackedTask() { return TaskDataDict().ValueOr(CurTrackTaskIndex()); }

void UpdateTask(TaskType type, int count) { TaskHelper().BaseUpdateTask(type, count); }

void UpdateTask(TaskType type, const Ref<const MapObjectTableData>& tableData, int count) {
  TaskHelper().BaseUpdateTask(type, tableData, count);
}

void RecieveTaskReward(const BaseCampTaskItem& item, Action callback) {
  // The key and task are copied, as the reply comes later and the row may show something else by
  // then. The callback runs last, so it already finds the next task in the dictionary.
  TaskHelper().RecieveTaskRewardEvent(item.Data(), [key = item.itemIndex, task = item.Data(), callback] {
    TaskHelper().RecieveTaskReward(/*isDiamond=*/false, key, task);
    Event_TrackTaskChange.Raise();
    if (callback) callback();
  });
}

void DiamondSkipRecieveTaskReward(BaseCampTaskItem& item) {
  // An unknown chain gives an empty task, which hides the row.
  item.SetData(TaskHelper().RecieveTaskReward(/*isDiamond=*/true, item.itemIndex, item.Data()));
}

void RefreshTask(int key, int taskId) {
  const auto task = MakeRef<TaskData>(taskId);
  TaskDataDict()[key] = task;
  Event_TaskUpdate.Raise(key, task);
}

}  // namespace BaseCampTaskModel

void RegisterBaseCampTaskModel() {
  using namespace BaseCampTaskModel;
  PlayerModel::GameData().Event_OnTrophyChanged.Add(CountTrophies);
  PlayerModel::GameData().Event_OnLevelChanged.Add(OnLevelChanged);
  MapMgr::Event_OnMapLoadingProcessFinished.Add(RecountByState);
  ModelMgr::RegisterModel({.LoadGameDataFromServer = Load});
  ModelMgr::RegisterDisconnect({.OnManualReconnection = Load});
}
