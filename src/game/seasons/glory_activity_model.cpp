/*
 * Holds the glory season's state in namespace-level variables, fills it from server data and tells
 * the screens of changes through events. InitGloryActivityData is the way in: it sets the
 * counters, builds the task records and starts the timer that ends the season. When a wait runs
 * out, is skipped or follows a claimed reward, the task record is not edited but swapped for a new
 * one through Replace. The Request functions only fill in messages, while the Callback functions
 * build handlers that apply a reply and then run the caller's callback. A running timer must be
 * closed before its record is dropped, because the timer holds the record and would put it back.
 */
#include "game/seasons/glory_activity_model.h"

#include <algorithm>

#include "base/debug.h"
#include "base/random.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/chapters/glory_chapters.h"
#include "game/common/com_util/rewards.h"
#include "game/common/com_util/supplies.h"
#include "game/seasons/glory_activity_chapter_screens.h"
#include "game/seasons/glory_activity_lottery_ui_ctrl.h"
#include "game/seasons/glory_activity_main_ui_ctrl.h"
#include "game/seasons/glory_activity_reward_ui_ctrl.h"
#include "game/seasons/glory_activity_task_ui_ctrl.h"
#include "game/seasons/glory_steps.h"
#include "l10n/l10_mgr.h"
#include "schema/sorted_map.h"
#include "tables/game_constants.h"
#include "tables/table_data_mgr.h"

GloryItemData::GloryItemData(int level, int /*tableId*/, GloryItemState state) : level(level), State(state) {}

namespace {

// A chapter id without a table row gives an empty name instead of a failure.
std::string ChapterName(int chapterId) {
  const auto row = TableDataMgr::TryGetSingleLevelTableData(chapterId);
  return row ? L10Mgr::GetText(row->name) : std::string();
}

}  // namespace

// A record can hold a wait and a task at once: with a finish time 60 seconds ahead and a task id
// of 7, it gets both a timer and its TaskData. With a finish time of 0 or in the past, no timer
// starts and the task is open at once.
Ref<GloryActivityTaskData> GloryActivityTaskData::Make(int index, int chapterId, std::int64_t lastTaskFinishTime,
                                                       int taskId, int lastShownProgress, int progress, int received) {
  auto record = MakeRef<GloryActivityTaskData>();
  record->index = index;
  record->chapterId = chapterId;
  record->lastTaskFinishTime = lastTaskFinishTime;
  record->taskId = taskId;
  // Indices count from 1, so the first entry of the season's list is the month task.
  record->isMonthTask = index == 1;
  record->positionName = ChapterName(chapterId);

  // Both times are in seconds of the same clock, so the difference is the length of the wait; zero
  // or less means that it is over.
  const std::int64_t wait = lastTaskFinishTime - TimerMgr::TimestampSecond();
  if (lastTaskFinishTime > 0 && wait > 0) {
    // The closure keeps its own reference to the record, so the callback can still read the
    // chapter, index and task id when the wait ends.
    record->timer = TimerMgr::StartOneTimerWithSecond(
        static_cast<float>(wait), [record] { GloryActivityModel::TaskDataTimerCallback(record); }, false);
  } else if (taskId < 1) {
    // Reached only without a wait. The early return leaves `data` empty, which State reports as
    // Received.
    Debug::LogError("致命错误 GloryActivityTaskData 既没有 任务id  也没有计时时间");
    return record;
  }
  // A wait for no task ends in the data error above, when the record that follows it is made.
  if (taskId >= 1) record->data = MakeRef<TaskData>(taskId, lastShownProgress, progress, received);
  return record;
}

// The order of the checks decides the result. The wait comes first, so a record that already holds
// its next task still reads as Received until the timer's callback replaces it. After that, with a
// target of 5, progress 4 gives UnFinish, and progress 5 gives CanRecieve, or Received once
// `receive` is 1.
TaskState GloryActivityTaskData::State() const {
  if (!data || timer > 0) return TaskState::Received;
  if (data->progress < data->TargetCount()) return TaskState::UnFinish;
  if (data->receive == 1) return TaskState::Received;
  return TaskState::CanRecieve;
}

namespace GloryActivityModel {
namespace {

constexpr int kLotteryUnitCount = 1;

// The server second at which the season ends.
std::int64_t gloryActivityTime = 0;
int gloryActivityTimer = 0;
bool isOpen = false;
int activityMonth = 1;
int integral = 0;
int level = 0;
// The server second at which the clock of the score chapter runs out. It changes on load, on
// entering a chapter and on buying time.
std::int64_t integarlChapterChallengeTime = 0;
// How many times extra time has been bought. It is loaded together with the clock above and grows
// by one for each purchase.
int addTimeCount = 0;
int curReceiveLevel = 0;
int gloryMaxLevel = 0;
OrderedMap<int, Ref<GloryItemData>> gloryDataDict;
// Unset means that the list has not been made yet, which is not the same as a list that was made
// and is empty.
std::optional<std::vector<Ref<GloryItemData>>> gloryDataList;
GloryType gloryType = GloryType::General;
int canReceiveTipCount = 0;
[[maybe_unused]] float lotteryAddition = 0;  // a bonus to the draws that no season's data sets
int lotteryTicketCount = 0;
int inIntegralChapterTicketCount = 0;
OrderedMap<int, Ref<GloryActivityTaskData>> taskDataDict;

// The level counted on the reward track: level 60 with a maximum of 50 gives 50.
int ReachedLevel() { return std::min(gloryMaxLevel, level); }

/// Puts `next` in place of the record under `chapterId`, and tells the screens.
void Replace(int chapterId, const Ref<GloryActivityTaskData>& next) {
  taskDataDict.erase(chapterId);
  taskDataDict.erase(next->chapterId);
  taskDataDict.Add(next->chapterId, next);
  Event_GloryActivityTaskRefresh.Raise();
}

/// The same task, without a wait.
Ref<GloryActivityTaskData> Unwaited(const GloryActivityTaskData& record) {
  return GloryActivityTaskData::Make(record.index, record.chapterId, 0, record.taskId);
}

// Runs from the timer started by InitGloryActivityData. It only clears the flag and shows the
// closing screen; the season's data stays in place, and leaving the screens or the chapter is left
// to GloryActivityFinish.
void OnSeasonEnd() {
  isOpen = false;
  UIMgr::ShowUI<GloryActivityFinishUICtrl>();
}

}  // namespace

std::int64_t GloryActivityTime() { return gloryActivityTime; }
void SetGloryActivityTime(std::int64_t seconds) { gloryActivityTime = seconds; }
int GloryActivityTimer() { return gloryActivityTimer; }
void SetGloryActivityTimer(int timer) { gloryActivityTimer = timer; }
bool IsOpen() { return isOpen; }
void SetIsOpen(bool open) { isOpen = open; }
int ActivityMonth() { return activityMonth; }
void SetActivityMonth(int month) { activityMonth = month; }
int Integral() { return integral; }
void SetIntegral(int points) { integral = points; }
int Level() { return level; }
void SetLevel(int value) { level = value; }
std::int64_t IntegarlChapterChallengeTime() { return integarlChapterChallengeTime; }
void SetIntegarlChapterChallengeTime(std::int64_t seconds) { integarlChapterChallengeTime = seconds; }
int AddTimeCount() { return addTimeCount; }
void SetAddTimeCount(int count) { addTimeCount = count; }
int CurReceiveLevel() { return curReceiveLevel; }
int GloryMaxLevel() { return gloryMaxLevel; }
void SetGloryMaxLevel(int value) { gloryMaxLevel = value; }

int CanReceiveTipCount() { return canReceiveTipCount; }
// Like the other setters that raise an event, this stores the value first, so a listener that
// calls the getter sees the new one. The event is raised even when the count stays the same.
void SetCanReceiveTipCount(int count) {
  canReceiveTipCount = count;
  Event_CanReceiveGloryRewardCountChanged.Raise(count);
}
int LotteryTicketCount() { return lotteryTicketCount; }
void SetLotteryTicketCount(int count) {
  lotteryTicketCount = count;
  Event_LotteryTicketCountChanged.Raise();
}
int InIntegralChapterTicketCount() { return inIntegralChapterTicketCount; }
void SetInIntegralChapterTicketCount(int count) {
  inIntegralChapterTicketCount = count;
  Event_InIntegralChapterTicketCountValueChanged.Raise();
}
bool IsAdvancedGlory() { return gloryType == GloryType::Advanced; }
// The tier is stored before the events are raised, since listeners ask IsAdvancedGlory while they
// redraw. The count is taken from the level and the maximum level, so both must be set before this
// call. With level 12 and a maximum of 50 it becomes 12, and a negative level counts as 0.
void SetIsAdvancedGlory(bool advanced) {
  gloryType = advanced ? GloryType::Advanced : GloryType::General;
  for (const auto& [stepLevel, step] : gloryDataDict) Event_GloryItemDataStateChanged.Raise(step);
  SetCanReceiveTipCount(std::max(0, ReachedLevel()));
}

OrderedMap<int, Ref<GloryItemData>>& GloryDataDict() { return gloryDataDict; }
const std::vector<Ref<GloryItemData>>& GloryDataList() {
  if (!gloryDataList) gloryDataList = gloryDataDict.Values();
  return *gloryDataList;
}
OrderedMap<int, Ref<GloryActivityTaskData>>& TaskDataDict() { return taskDataDict; }
// Sorts a copy, because Replace erases and adds records and so can change their place in the
// dictionary. Records with the same index keep their order from the dictionary.
std::vector<Ref<GloryActivityTaskData>> TaskList() {
  std::vector<Ref<GloryActivityTaskData>> list = taskDataDict.Values();
  std::ranges::stable_sort(list, {}, [](const Ref<GloryActivityTaskData>& record) { return record->index; });
  return list;
}

// Month and level share one number: level 12 in month 3 gives 12 + 3 * 100 = 312. Ids stay
// distinct only for levels below 100, as level 100 of month 3 would give 400, the id of level 0 in
// month 4.
int CurGloryRewardId() { return level + activityMonth * GloryRewardIdSuperimposedValue; }
// Month 3 gives row 203.
int LotteryTicket() { return activityMonth + LotteryTicketSuperimposedValue; }
int TaskRefreshTime() {
  return ConstValue(IsAdvancedGlory() ? ConstTable_GloryActivityAdvanceMoonCardRefreshTime
                                      : ConstTable_GloryActivityTaskRefreshTime);
}

// Changes the points only. The level is not worked out from them here.
void AddIntegral(int value) {
  integral += value;
  Event_GloryActivityIntegralChanged.Raise();
}

// Zeroes the count first, then walks the whole track and raises the event for a step even if its
// state has not changed.
void ReceiveGloryReward() {
  SetCanReceiveTipCount(0);
  for (const auto& [stepLevel, step] : gloryDataDict) {
    // The two checks run one after the other on purpose. With the advanced tier, a claimable step
    // passes through Received_GeneralReward to Received_AdvancedReward in a single pass, and a
    // step claimed earlier on the general tier catches up as well.
    if (step->State == GloryItemState::CanReceive) step->State = GloryItemState::Received_GeneralReward;
    if (IsAdvancedGlory() && step->State == GloryItemState::Received_GeneralReward)
      step->State = GloryItemState::Received_AdvancedReward;
    Event_GloryItemDataStateChanged.Raise(step);
  }
  curReceiveLevel = ReachedLevel();
}

// Acts on the current level alone, so it has to be called once for each level gained: after a jump
// from 3 to 5, a single call opens step 5 and not step 4. Levels below 1 or above the maximum are
// ignored.
void EventOnLeveChangeHandler() {
  if (level > gloryMaxLevel || level < 1) return;
  const Ref<GloryItemData> step = gloryDataDict.ValueOr(level);
  if (!step) return;  // a level without a step opens nothing
  SetCanReceiveTipCount(canReceiveTipCount + 1);
  step->State = GloryItemState::CanReceive;
  Event_GloryItemDataStateChanged.Raise(step);
}

// The timer is closed first; otherwise it would fire later and put this record's task back over
// whatever stands there by then.
void SkipTaskPrepare(const Ref<GloryActivityTaskData>& record) {
  TimerMgr::CloseIfOpen(record->timer);
  Replace(record->chapterId, Unwaited(*record));
}

// Does the same as a skip but closes nothing, since it is the record's own timer that calls it.
void TaskDataTimerCallback(const Ref<GloryActivityTaskData>& record) { Replace(record->chapterId, Unwaited(*record)); }

// What there is to leave depends on the game state. In the main scene only screens that are open
// are hidden, and in a chapter the progress is saved before the scene changes. In other states
// nothing happens.
void GloryActivityFinish() {
  switch (GameMgr::GetGameState()) {
    case GameState::MainScene:
      if (UIMgr::IsOpen<GloryActivityTaskUICtrl>()) GloryActivityTaskUICtrl::HideUI();
      if (UIMgr::IsOpen<GloryActivityGloryRewardUICtrl>()) UIMgr::HideUI<GloryActivityGloryRewardUICtrl>();
      if (UIMgr::IsOpen<GloryActivityLotteryUICtrl>()) UIMgr::HideUI<GloryActivityLotteryUICtrl>();
      if (UIMgr::IsOpen<GloryActivityMainUICtrl>()) UIMgr::HideUI<GloryActivityMainUICtrl>();
      break;
    case GameState::ChapterScene:
      ChapterModel::SaveChapterData();
      GameMgr::InMainScene();
      break;
    default:
      break;
  }
}

// The order matters. The level is stored before SetIsAdvancedGlory, which counts the claimable
// steps from it.
void InitGloryActivityData(const data::RewardsGloryData& data) {
  gloryActivityTime = data.endtime();
  level = static_cast<int>(data.level());
  integral = static_cast<int>(data.score());
  SetIsAdvancedGlory(data.activetype() == data::GloryAdvancedGlory);
  curReceiveLevel = static_cast<int>(data.receivedata().normalindex());
  const auto& scoreLevel = data.leveldata().scoreleveldata();
  // Without an end time in the data, the clock and the number of purchases keep their earlier
  // values.
  if (scoreLevel.endtime() > 0) {
    integarlChapterChallengeTime = scoreLevel.endtime();
    addTimeCount = static_cast<int>(scoreLevel.buytimecount());
  }
  isOpen = true;
  TaskListLottery(data.leveldata());

  const std::int64_t remaining = gloryActivityTime - TimerMgr::TimestampSecond();
  TimerMgr::CloseIfOpen(gloryActivityTimer);  // a second load must not leave the first season's end running
  gloryActivityTimer = 0;
  // A season whose end has already passed loads its data but stays closed, and no timer starts.
  // With an end at 1000 and a clock at 940, the timer runs for 60 seconds.
  if (remaining < 1) {
    isOpen = false;
  } else {
    gloryActivityTimer = TimerMgr::StartOneTimerWithSecond(static_cast<float>(remaining), OnSeasonEnd, true);
  }
  GloryTableDataInit();
}

void TaskListLottery(const data::RewardsLevelData& levelData) {
  // The waits of the records that go would otherwise put their old tasks back.
  for (const auto& [chapterId, record] : taskDataDict) TimerMgr::CloseIfOpen(record->timer);
  taskDataDict.clear();
  // Raised before use, so the first entry gets index 1 and thereby becomes the month task.
  int index = 0;
  for (const data::RewardsTaskItem& entry : levelData.tasklist()) {
    const auto record = GloryActivityTaskData::Make(++index, static_cast<int>(entry.level()), entry.showtime(),
                                                    static_cast<int>(entry.taskid()));
    // The entry carries a finished flag but no progress, so the progress is set to the target.
    // State then gives CanRecieve once no wait is running, because the received flag is 0. A
    // record that holds no task is passed over.
    if (entry.finish() && record->data) record->data->SetProgress(record->data->TargetCount());
    taskDataDict[static_cast<int>(entry.level())] = record;
  }
}

void GloryTableDataInit() { gloryDataDict.clear(); }

void EventActivityDataRefreshHandler(const data::ActivitySummaryData& /*activity*/) {}

void RequestGetGloryActivityData(const Action& /*callback*/) {}

network::GloryEnterLevelEvent RequestInGloryGeneralChapter(int chapterId, const Action& /*callback*/) {
  network::GloryEnterLevelEvent event;
  event.set_level(chapterId);
  return event;
}

network::GloryEnterLevelEvent RequestInGloryIntegralChapter(int chapterId, int cost, const Action& /*callback*/) {
  network::GloryEnterLevelEvent event;
  event.set_level(chapterId);
  event.set_usediamond(cost);
  return event;
}

network::GloryLeaveLevelEvent RequestLeaveGloryChapter(int chapterId, const Action& /*callback*/) {
  network::GloryLeaveLevelEvent event;
  event.set_level(chapterId);
  return event;
}

network::GloryFinishTaskEvent RequestFinishGloryTask(int taskId, const Action& /*callback*/) {
  network::GloryFinishTaskEvent event;
  event.set_taskid(taskId);
  return event;
}

network::GloryGetTaskRewardEvent RequestReceiveGloryTaskReward(int chapterId, int score,
                                                               const TaskRecordCallback& /*callback*/) {
  network::GloryGetTaskRewardEvent event;
  event.set_level(chapterId);
  event.set_score(score);
  return event;
}

network::GlorySkipTaskTimeEvent ReqeustGlorySkipTaskWaitTime(int chapterId, int diamondCost,
                                                             const Action& /*callback*/) {
  network::GlorySkipTaskTimeEvent event;
  event.set_level(chapterId);
  event.set_diamond(diamondCost);
  return event;
}

network::GloryBuyTimeEvent RequestGloryChapterBuyTime(const Action& /*callback*/) {
  network::GloryBuyTimeEvent event;
  // The price comes from ChapterModel and not from the caller; GloryChapterBuyTimeCallback takes
  // the same function's value from the player.
  event.set_diamond(ChapterModel::GloryIntegralBuytimeCost());
  return event;
}

network::GloryAddScoreEvent RequestGloryAddScore(int score, const Action& /*callback*/) {
  network::GloryAddScoreEvent event;
  event.set_score(score);
  return event;
}

network::GloryPlayLotteryEvent RequestGloryLottery(network::LotteryPlayType playType, data::Variable variable,
                                                   int count, const Action& /*callback*/) {
  network::GloryPlayLotteryEvent event;
  event.set_playtype(playType);
  event.set_variable(variable);
  event.set_count(count);
  return event;
}

network::GloryGetRewardEvent RequestReceiveGloryReward(const Action& /*callback*/) {
  // The claim is built from the steps, the tier owned and the level capped at the maximum. Nothing
  // is marked as claimed here.
  return GlorySteps::ClaimRanges(GloryDataList(), IsAdvancedGlory(), ReachedLevel());
}

namespace {

/// Runs the request's callback, if it has one.
std::function<void()> Then(Action callback) {
  return [callback = std::move(callback)] {
    if (callback) callback();
  };
}

}  // namespace

ServerCallback GetGloryActivityDataCallback(Action callback) {
  return GlorySteps::Handler<network::GloryGetDataResponse>("请求获取荣耀数据服务器反馈错误 Code : {0} - {1}",
                                                            [callback](const network::GloryGetDataResponse& reply) {
                                                              // The data is stored before the callback runs, so
                                                              // the callback can already read the new season.
                                                              InitGloryActivityData(reply.glorydata());
                                                              Then(callback)();
                                                            });
}

ServerCallback InGloryGeneralChapterCallback(Action callback) {
  return GlorySteps::Handler<network::GloryLevelCommonResponse>(
      "请求进入荣耀关卡服务器反馈错误 Code : {0} - {1}", [callback](const network::GloryLevelCommonResponse& reply) {
        // An end time of 0 leaves the known clock as it is.
        if (reply.scorelevelendtime() > 0) integarlChapterChallengeTime = reply.scorelevelendtime();
        Then(callback)();
      });
}

ServerCallback InGloryIntegralChapterCallback(const network::GloryEnterLevelEvent& sent, Action callback) {
  // Copied out now, because the handler runs later and must not depend on the caller's message.
  // The signed type also lets the cost be negated below.
  const int cost = static_cast<int>(sent.usediamond());
  return GlorySteps::Handler("请求进入积分关卡服务器反馈错误 Code : {0} - {1}", [cost, callback] {
    // Diamonds are taken only when the reply is accepted, and a free entry leaves the supplies
    // untouched.
    if (cost != 0) ComUtil::ModifySupplies(data::VariableDiamond, -cost);
    Then(callback)();
  });
}

ServerCallback GloryLeaveChapterCallback(Action callback) {
  return GlorySteps::Handler("请求离开荣耀关卡服务器反馈错误 Code : {0} - {1}", Then(std::move(callback)));
}

ServerCallback GloryFinishTaskCallback(Action callback) {
  return GlorySteps::Handler("请求完成荣耀任务服务器反馈错误 Code : {0} - {1}", [callback] {
    // The current map's index serves as the key in both dictionaries. The record then shares the
    // TaskData that the chapter has been counting on, so the progress made there shows up in the
    // season's list. Without a record for this map, only the callback runs.
    const int key = GameMgr::MapIndex();
    const Ref<GloryActivityTaskData> record = taskDataDict.ValueOr(key);
    if (record) record->data = ChapterModel::TaskDataDict().ValueOr(key);
    Then(callback)();
  });
}

ServerCallback ReceiveGloryTaskRewardCallback(const network::GloryGetTaskRewardEvent& sent,
                                              TaskRecordCallback callback) {
  // The chapter and the points are not read from the reply, so they are copied from the request.
  const int claimed = static_cast<int>(sent.level());
  const int score = static_cast<int>(sent.score());
  return GlorySteps::Handler<network::GloryGetTaskRewardResponse>(
      "请求领取荣耀任务奖励服务器反馈错误 Code : {0} - {1}",
      [claimed, score, callback](const network::GloryGetTaskRewardResponse& reply) {
        AddIntegral(score);
        const Ref<GloryActivityTaskData> old = taskDataDict.ValueOr(claimed);
        // The points have been added by now, but without an old record there is no index to pass
        // on, so the caller's callback does not run.
        if (!old) return Debug::LogError(Format("The glory chapter {0} has no task to replace", claimed));
        const data::RewardsTaskItem& next = reply.taskitem();
        // An old wait left running would later bring back the task that has just been claimed.
        TimerMgr::CloseIfOpen(old->timer);
        // The old index is kept, so the new task takes the same place in the list. The received
        // flag of 1 lasts only as long as this record: when its wait ends, Unwaited makes the next
        // one with 0.
        Replace(claimed, GloryActivityTaskData::Make(old->index, static_cast<int>(next.level()), next.showtime(),
                                                     static_cast<int>(next.taskid()), 0, 0, 1));
        // The lookup cannot miss, because Replace has just stored the record under this chapter,
        // which may differ from the claimed one.
        if (callback) callback(taskDataDict.at(static_cast<int>(next.level())));
      });
}

// Only runs the callback. Ending the wait is the work of SkipTaskPrepare.
ServerCallback GlorySkipTaskWaitTimeCallback(Action callback) {
  return GlorySteps::Handler("请求跳过荣耀任务等待时间服务器反馈错误 Code : {0} - {1}", Then(std::move(callback)));
}

ServerCallback GloryChapterBuyTimeCallback(Action callback) {
  return GlorySteps::Handler<network::GloryLevelCommonResponse>(
      "请求荣耀关卡购买时间服务器反馈错误 Code : {0} - {1}",
      [callback](const network::GloryLevelCommonResponse& reply) {
        integarlChapterChallengeTime = reply.scorelevelendtime();
        // The price is read before addTimeCount grows, so if it depends on that count, the player
        // pays for this purchase and not for the next.
        ComUtil::ModifySupplies(data::VariableDiamond, -ChapterModel::GloryIntegralBuytimeCost());
        ++addTimeCount;
        ChapterModel::SetState(ChapterState::Running);
        Then(callback)();
      });
}

// Adds no points itself; AddIntegral does that.
ServerCallback ReqeustGloryAddScoreCallback(Action callback) {
  return GlorySteps::Handler("请求添加荣耀积分服务器反馈错误 Code : {0} - {1}", Then(std::move(callback)));
}

ServerCallback GloryLotteryCallback(Action callback) {
  return GlorySteps::Handler<network::CommonRewardResponse>(
      "请求荣耀抽奖服务器反馈错误 Code : {0} - {1}", [callback](const network::CommonRewardResponse& reply) {
        std::vector<Article> singles;
        // A protobuf map has no fixed order, so the entries are sorted by id to show the prizes in
        // the same order each time. A count is spread into single articles: 3 of id 7 and 1 of id
        // 9 become 7, 7, 7, 9, and a count of 0 adds nothing.
        for (const auto& [id, count] : Schema::SortedByKey(reply.reward().floating().list())) {
          for (std::uint32_t n = 0; n < count; ++n) singles.push_back({static_cast<int>(id), kLotteryUnitCount});
        }
        ComUtil::ShowGainNewObjectUI(std::move(singles));
        ComUtil::ReceiveServerReward(reply.reward());
        Then(callback)();
      });
}

// Hands out and shows the rewards but leaves the steps' states alone. ReceiveGloryReward marks
// those.
ServerCallback ReceiveGloryRewardCallback(Action callback) {
  return GlorySteps::Handler<network::CommonRewardResponse>("请求领取荣耀奖励服务器反馈错误 Code : {0} - {1}",
                                                            [callback](const network::CommonRewardResponse& reply) {
                                                              ComUtil::ReceiveServerReward(reply.reward());
                                                              ComUtil::ShowGainNewObjectUI(reply.reward());
                                                              Then(callback)();
                                                            });
}

}  // namespace GloryActivityModel

// An existing record is left alone, so a wait that it may have running is not cut off. The new one
// has no finish time and is open at once; its index of 5 places it after lower ones in TaskList
// and keeps it from being a month task.
void AddGloryTaskRecord(int chapter, const std::vector<int>& taskList) {
  constexpr int kDebugTaskIndex = 5;
  auto& records = GloryActivityModel::TaskDataDict();
  if (records.contains(chapter) || taskList.empty()) return;
  records.Add(chapter, GloryActivityTaskData::Make(kDebugTaskIndex, chapter, 0, Random::Pick(taskList)));
}

/// It only takes part: its data would come with a season that nothing fetches yet.
void RegisterGloryActivityModel() {
  ModelMgr::RegisterLogout({});
  ModelMgr::RegisterModel({});
  ModelMgr::RegisterDisconnect({});
}
