// The glory season: a month of special chapters, each general one with a task, a score chapter played against the
// clock, points and a level on a reward track of a general and a bought advanced tier, and a lottery.
//
// Nothing feeds the season yet: no command carries its messages, so each request is built and dropped, and the reply
// handlers below wait for a command to be handed to. The screens read the state, and the debug menu can add a task.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "game/activities/level_glory_model.h"
#include "game/tasks/task_data.h"
#include "net/server_callback.h"
#include "network.pb.h"
#include "tables/game_constants.h"

/// One step of the season's reward track.
class GloryItemData {
 public:
  /// The table row is not kept.
  GloryItemData(int level, int tableId, GloryItemState state);

  int level = 0;
  GloryItemState State = GloryItemState::Lock;
};

/// The task of one general chapter. While `timer` runs, the chapter waits for its next task.
class GloryActivityTaskData {
 public:
  /// Starts the wait when `lastTaskFinishTime` lies ahead of the server's clock. A record without a task id and
  /// without a wait is a data error: it is logged, and the record holds no task.
  static Ref<GloryActivityTaskData> Make(int index, int chapterId, std::int64_t lastTaskFinishTime, int taskId,
                                         int lastShownProgress = 0, int progress = 0, int received = 0);

  /// Received while it waits or holds no task; never Lock.
  TaskState State() const;

  int index = 0;  ///< From 1, in the season's list.
  int chapterId = 0;
  bool isMonthTask = false;
  std::string positionName;
  std::int64_t lastTaskFinishTime = 0;  ///< Server seconds; 0 for none.
  int timer = 0;
  int taskId = 0;
  Ref<TaskData> data;  ///< Empty while there is no task.
};

namespace GloryActivityModel {

inline constexpr int LotteryTicketSuperimposedValue = 200;
inline constexpr int GloryRewardIdSuperimposedValue = 100;
inline constexpr int GloryStartLevel = 0;
inline constexpr GameConst ConstTable_GloryActivityTaskRefreshTime = GameConst::kGloryTaskRefreshTime;
inline constexpr GameConst ConstTable_GloryActivityAdvanceMoonCardRefreshTime =
    GameConst::kGloryAdvancedTaskRefreshTime;

inline Event<> Event_GloryActivityLevelChanged;
inline Event<> Event_GloryActivityIntegralChanged;
inline Event<> Event_LotteryTicketCountChanged;
inline Event<int> Event_CanReceiveGloryRewardCountChanged;
inline Event<Ref<GloryItemData>> Event_GloryItemDataStateChanged;
inline Event<> Event_InIntegralChapterTicketCountValueChanged;
/// A task record has been replaced.
inline Event<> Event_GloryActivityTaskRefresh;

// Plain properties.
std::int64_t GloryActivityTime();
void SetGloryActivityTime(std::int64_t seconds);
int GloryActivityTimer();
void SetGloryActivityTimer(int timer);
bool IsOpen();
void SetIsOpen(bool open);
int ActivityMonth();
void SetActivityMonth(int month);
int Integral();
void SetIntegral(int points);
int Level();
void SetLevel(int level);
std::int64_t IntegarlChapterChallengeTime();
void SetIntegarlChapterChallengeTime(std::int64_t seconds);
int AddTimeCount();
void SetAddTimeCount(int count);
int CurReceiveLevel();
int GloryMaxLevel();
void SetGloryMaxLevel(int level);

// Properties that tell of a change.
int CanReceiveTipCount();
void SetCanReceiveTipCount(int count);
int LotteryTicketCount();
void SetLotteryTicketCount(int count);
int InIntegralChapterTicketCount();
void SetInIntegralChapterTicketCount(int count);
bool IsAdvancedGlory();
/// Raises a state change for every step, and counts the steps reached as claimable.
void SetIsAdvancedGlory(bool advanced);

/// The reward steps by level.
OrderedMap<int, Ref<GloryItemData>>& GloryDataDict();
/// Made at the first read from the steps of that moment, and kept; the steps themselves are shared.
const std::vector<Ref<GloryItemData>>& GloryDataList();
/// The task record of each general chapter, by chapter id.
OrderedMap<int, Ref<GloryActivityTaskData>>& TaskDataDict();
/// The task records by their `index`.
std::vector<Ref<GloryActivityTaskData>> TaskList();

int CurGloryRewardId();
/// The row of the lottery table.
int LotteryTicket();
/// Seconds before a chapter's next task, by the tier owned.
int TaskRefreshTime();

void AddIntegral(int value);
/// Marks the claimable steps as claimed, and with the advanced tier also their advanced rewards.
void ReceiveGloryReward();
/// Opens the step of the level reached, if there is one.
void EventOnLeveChangeHandler();
/// Ends the record's wait at once.
void SkipTaskPrepare(const Ref<GloryActivityTaskData>& record);
void TaskDataTimerCallback(const Ref<GloryActivityTaskData>& record);
/// Leaves the season's screens, or its chapter.
void GloryActivityFinish();

void InitGloryActivityData(const data::RewardsGloryData& data);
void TaskListLottery(const data::RewardsLevelData& levelData);
void GloryTableDataInit();
void EventActivityDataRefreshHandler(const data::ActivitySummaryData& activity);

// Requests. Each gives the message that it has built; none is sent, and no callback runs.

void RequestGetGloryActivityData(const Action& callback);
network::GloryEnterLevelEvent RequestInGloryGeneralChapter(int chapterId, const Action& callback);
network::GloryEnterLevelEvent RequestInGloryIntegralChapter(int chapterId, int cost, const Action& callback);
network::GloryLeaveLevelEvent RequestLeaveGloryChapter(int chapterId, const Action& callback);
network::GloryFinishTaskEvent RequestFinishGloryTask(int taskId, const Action& callback);
using TaskRecordCallback = std::function<void(const Ref<GloryActivityTaskData>&)>;
network::GloryGetTaskRewardEvent RequestReceiveGloryTaskReward(int chapterId, int score,
                                                               const TaskRecordCallback& callback);
network::GlorySkipTaskTimeEvent ReqeustGlorySkipTaskWaitTime(int chapterId, int diamondCost, const Action& callback);
network::GloryBuyTimeEvent RequestGloryChapterBuyTime(const Action& callback);
network::GloryAddScoreEvent RequestGloryAddScore(int score, const Action& callback);
network::GloryPlayLotteryEvent RequestGloryLottery(network::LotteryPlayType playType, data::Variable variable,
                                                   int count, const Action& callback);
network::GloryGetRewardEvent RequestReceiveGloryReward(const Action& callback);

// The handlers of the replies, with what they need of their requests. Each accepts code 0 only.

ServerCallback GetGloryActivityDataCallback(Action callback);
ServerCallback InGloryGeneralChapterCallback(Action callback);
ServerCallback InGloryIntegralChapterCallback(const network::GloryEnterLevelEvent& sent, Action callback);
ServerCallback GloryLeaveChapterCallback(Action callback);
ServerCallback GloryFinishTaskCallback(Action callback);
ServerCallback ReceiveGloryTaskRewardCallback(const network::GloryGetTaskRewardEvent& sent,
                                              TaskRecordCallback callback);
ServerCallback GlorySkipTaskWaitTimeCallback(Action callback);
ServerCallback GloryChapterBuyTimeCallback(Action callback);
ServerCallback ReqeustGloryAddScoreCallback(Action callback);
ServerCallback GloryLotteryCallback(Action callback);
ServerCallback ReceiveGloryRewardCallback(Action callback);

}  // namespace GloryActivityModel

/// For the debug menu: gives a glory chapter without a task record one, of a task drawn from `taskList`. A chapter
/// with no tasks to draw from gets none.
void AddGloryTaskRecord(int chapter, const std::vector<int>& taskList);
