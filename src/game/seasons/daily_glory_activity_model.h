// The daily glory pass: a monthly reward track whose levels are rows of the DailyGloryReward table, each with a free
// reward and one or two paid ones, climbed by points; with daily tasks and the tasks of each stage.
//
// Nothing feeds the pass yet: its own requests are built and dropped, and only its task set would report to the
// server. Its screens read the state, claim steps and take the advanced tier after a purchase.
#pragma once

#include <functional>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "game/activities/level_glory_model.h"
#include "game/tasks/task_base.h"
#include "net/server_callback.h"
#include "network.pb.h"
#include "tables/rows/activities.h"

class BaseCampTaskItem;

/// One step of the pass.
class DailyGloryActivityItemData {
 public:
  DailyGloryActivityItemData(int level, int tableId, GloryItemState state);

  /// Marks what is due as received, and appends its rewards.
  void GetRewardData(std::vector<Article>& rewards);

  int level = 0;
  Ref<const DailyGloryRewardTableData> tableData;
  GloryItemState State = GloryItemState::Lock;
};

/// The pass's tasks, by chain key; it reports progress and claims through the outbox.
class DailyGloryActivityTaskHelper : public TaskBase {
 public:
  Event<int> Event_TaskUpdate;
  Event<> Event_TaskFinishCountChange;
  Event<int, Ref<TaskData>> Event_UpdateTaskProgress;

  int TaskFinishCount() const { return taskFinishCount_; }
  void SetTaskFinishCount(int count);

  /// The base camp's tasks of the login data, each under its id / 1000.
  void TaskDataInit(const network::GetLoginDataResponse& serverData);
  /// The keys of all groups must differ.
  void TaskInitFromLocalCache(const OrderedMap<int, OrderedMap<int, Ref<TaskData>>>& groups);

  void UpdateTaskEvent(int key, const Ref<TaskData>& data, int addCount) override;
  void RecieveTaskRewardEvent(const Ref<TaskData>& data) override;
  void UpdateNextTaskProgress(int key, const Ref<TaskData>& data) override;
  void DiamondRecieveTaskRewardEvent(const Ref<TaskData>& /*data*/) override {}

  static ServerCallback UpdateTaskProgressCallback();
  static ServerCallback ReceiveTaskRewardCallback();

 private:
  int taskFinishCount_ = 0;
};

namespace DailyGloryActivityModel {

inline constexpr int GloryRewardIdSuperimposedValue = 100;
inline constexpr int GloryStartLevel = 0;

inline Event<int> Event_CanReceiveGloryRewardCountChanged;
inline Event<Ref<DailyGloryActivityItemData>> Event_GloryItemDataStateChanged;
inline Event<> Event_DailyGloryBuyAdvance;
/// Once at the end of each addition of points.
inline Event<> Event_DailyGloryIntegralValueChanged;
/// After each level gained.
inline Event<> Event_DailyGloryLevelChanged;

int ActivityMonth();
void SetActivityMonth(int month);
int Integral();
void SetIntegral(int points);
int Level();
void SetLevel(int level);
int CurReceiveLevel();
int GloryMaxLevel();

int CanReceiveTipCount();
void SetCanReceiveTipCount(int count);
bool IsAdvancedGlory();
void SetIsAdvancedGlory(bool advanced);

OrderedMap<int, Ref<DailyGloryActivityItemData>>& GloryDataDict();
/// Made at the first read from the steps of that moment, and kept; the steps themselves are shared.
const std::vector<Ref<DailyGloryActivityItemData>>& GloryDataList();
/// Group 0 holds the daily tasks, group k from 1 those of stage k.
OrderedMap<int, OrderedMap<int, Ref<TaskData>>>& DailyGloryTaskDict();
/// Made at the first read.
DailyGloryActivityTaskHelper& TaskHelper();
int TaskFinishCount();

int CurGloryRewardId();
/// The step row of the current level; empty when there is none.
Ref<const DailyGloryRewardTableData> CurGloryRewardTableData();

void InitDailyGloryActivityData();
/// The steps of this month's rows, in table order.
void GloryTableDataInit();
/// Climbs a level for each step's score that the points cover.
void AddIntegral(int value);
void EventOnLeveChangeHandler();
void ReceiveGloryReward();
void UpdateTask(TaskType type, int count);
void UpdateTask(TaskType type, const Ref<const MapObjectTableData>& tableData, int count);
void TaskDataInit();
void RecieveTaskReward(BaseCampTaskItem& row);
void DiamondSkipRecieveTaskReward(BaseCampTaskItem& row);

// Requests. Each gives the message that it has built; none is sent, and no callback runs.

void RequestGetDailyGloryActivityData(const Action& callback);
network::GloryFinishTaskEvent RequestFinishGloryTask(int taskId, const Action& callback);
network::GloryGetRewardEvent RequestReceiveGloryReward(const Action& callback);

ServerCallback GetDailyGloryActivityDataCallback(Action callback);
ServerCallback GloryFinishTaskCallback(Action callback);
ServerCallback ReceiveGloryRewardCallback(Action callback);

}  // namespace DailyGloryActivityModel
