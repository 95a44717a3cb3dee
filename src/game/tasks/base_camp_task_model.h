// The task chains of the base camp. A chain's key is the thousands of its task ids.
#pragma once

#include "base/event.h"
#include "base/ordered_map.h"
#include "base/ref.h"
#include "tables/table_enums.h"

class BaseCampTaskHelper;
class BaseCampTaskItem;
class TaskData;
struct MapObjectTableData;

namespace BaseCampTaskModel {

inline constexpr int kFirstChain = 1;
inline constexpr int kChainCount = 3;

/// The player has picked another chain to track, or has claimed a task on the task screen.
inline Event<> Event_TrackTaskChange;
/// The number of claimable tasks may have changed.
inline Event<> Event_TaskFinishCountChange;
/// With the id of the task whose reward has been granted.
inline Event<int> Event_TaskRewardRecieve;

// These carry the chain's key and its task.
/// The chain has moved on.
inline Event<int, Ref<TaskData>> Event_TaskUpdate;
/// The server has accepted a change of progress.
inline Event<int, Ref<TaskData>> Event_UpdateTaskProgress;
/// A new task has taken its starting progress from the reply to a claim.
inline Event<int, Ref<TaskData>> Event_UpdateTaskProgress_UnRefresh;

BaseCampTaskHelper& TaskHelper();
/// The current task of each chain.
OrderedMap<int, Ref<TaskData>>& TaskDataDict();
/// Empty unless it is the current task of its chain.
Ref<TaskData> GetTaskDataById(int taskId);

/// How many tasks can be claimed.
int TaskFinishCount();
/// The steps of all chains, and those that are done.
int TaskTotalCount();
int TaskCurFinishCount();

/// The chain that the HUD shows, which the account remembers.
int CurTrackTaskIndex();
void SetCurTrackTaskIndex(int index);
void RequestChangeTaskTrack(int index);
/// Empty if there is no such chain.
Ref<TaskData> TrackedTask();

/// For `TaskMgr`.
void UpdateTask(TaskType type, int count);
void UpdateTask(TaskType type, const Ref<const MapObjectTableData>& tableData, int count);

/// Once the server has granted the claim, moves the row's chain on and calls back.
void RecieveTaskReward(const BaseCampTaskItem& item, Action callback);
/// Moves the row's chain on without telling the server.
void DiamondSkipRecieveTaskReward(BaseCampTaskItem& item);
/// Starts that task afresh in the chain.
void RefreshTask(int key, int taskId);

}  // namespace BaseCampTaskModel
