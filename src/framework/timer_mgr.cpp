/*
 * Derives the server's time from the steady clock and drives the timers from a single map, ordered
 * by id. Once a frame, a component updates the running timers and queues the ids of those that
 * have closed. The queues are drained only after the walk over the map, because recycling erases
 * entries and a callback may start, close or pause timers. Closing, pausing and continuing work on
 * the same map and queues, so an id stays in the map, with status `Closed`, until its queue is
 * drained.
 */
#include "framework/timer_mgr.h"

#include <atomic>
#include <deque>
#include <map>

#include "base/clock.h"
#include "base/debug.h"
#include "framework/generic_pool.h"
#include "framework/service_node.h"

namespace TimerMgr {
namespace {

constexpr int kDaysPerWeek = 7;
constexpr TimeZone kBeiJing{8 * kSecondsPerHour, "北京时区", "北京时区"};

constexpr char kMissingInSeconds[] = "获取计时器的剩余时间，，此计时器不存在";
constexpr char kMissing[] = "获取计时器的剩余时间，，此计时器不从在";
constexpr char kNoRemainTime[] = "获取计时器的剩余时间，，此计时器已关闭或暂停";
constexpr char kNoEndTime[] = "获取计时器的结束时间，，此计时器已关闭或暂停";

using Ids = std::deque<int>;

struct Calendar {
  TimeZone zone;
  std::int64_t endOfDay = 0;
  std::int64_t endOfWeek = 0;
  std::int64_t endOfMonth = 0;
};

// Atomic, like the lead below, because the timestamps may be read from other threads.
std::atomic<bool> synchronised = false;
/// Server time less steady time.
std::atomic<std::int64_t> serverLeadMs = 0;
Calendar calendar;

int onlyID = 1;
GenericPool<TimerData> timerPool;
// Holds running and paused timers, and closed ones until they are recycled. The pass visits them
// in ascending id, which sets the order in which timers of one frame fire.
std::map<int, Ref<TimerData>> usingTimers;
// Ids that wait to be recycled after a pass, in the order they came, with or without their callback; and the same
// two while the timers are paused.
Ids deleteWithCallbackList;
Ids deleteNoCallbackList;
Ids pauseWithCallbackList;
Ids pauseNoCallbackList;

void ComputePeriodEnds() {
  const DateTime today = TimeUtil::ConvertTimestampToDateTime(TimestampSecond(), calendar.zone).Date();
  const auto stamp = [](const DateTime& date) {
    return TimeUtil::ConverDateTimeToTimestamp_Millsecond(date, calendar.zone);
  };
  // Turns a week that counts from Sunday as 0 into one that starts on Monday. Wednesday gives (3 +
  // 6) % 7 = 2, so the week ends in 5 days; Sunday gives 6, so it ends tomorrow; Monday gives 0, a
  // full 7 days.
  const int daysSinceMonday = (today.DayOfWeek() + kDaysPerWeek - 1) % kDaysPerWeek;
  calendar.endOfDay = stamp(today.AddDays(1));
  calendar.endOfWeek = stamp(today.AddDays(kDaysPerWeek - daysSinceMonday));
  calendar.endOfMonth = stamp(DateTime(today.Year(), today.Month() + 1, 1));
}

TimerData* Find(int timerID) {
  const auto found = usingTimers.find(timerID);
  return found == usingTimers.end() ? nullptr : found->second.Get();
}

void Enqueue(Ids& ids, int timerID, std::string_view repeatedError) {
  // An id may wait in a queue only once: a second entry would find its timer already recycled.
  if (std::ranges::find(ids, timerID) != ids.end()) return Debug::LogError(repeatedError);
  ids.push_back(timerID);
}

void QueueIfExpired(const TimerData& timer) {
  if (timer.Status() == TimerStatus::Closed)
    Enqueue(deleteWithCallbackList, timer.TimerID(), "将计时器重复加入回调列表");
}

void CloseSilently(TimerData& timer) {
  timer.Close();
  Enqueue(deleteNoCallbackList, timer.TimerID(), "将计时器重复的加入没有回调列表中");
}

void Recycle(int timerID) {
  // The entry leaves the map before the timer goes back to the pool, so the old id can no longer
  // reach an instance that is handed out again.
  auto entry = usingTimers.extract(timerID);
  if (!entry) return Debug::LogError("要回收的计时器不在使用列表中");
  entry.mapped()->Close();
  timerPool.RecycleInstance(entry.mapped());
}

void Fire(int timerID) {
  // The timer is still in the map during its callback, so the callback can look it up and finds it
  // closed. Recycling goes by id afterwards, since the callback may have changed the map.
  if (const TimerData* timer = Find(timerID)) Debug::Contain([timer] { timer->TriggerCallback(); });
  Recycle(timerID);
}

/// Each id is taken out before its step, which may pause, continue or close all and so change the queue.
void Drain(Ids& ids, void (*step)(int)) {
  while (!ids.empty()) {
    const int timerID = ids.front();
    ids.pop_front();
    step(timerID);
  }
}

void SettleDue() {
  // Silent closes go first. A timer that one of the callbacks below closes is queued here again
  // and waits for a later settling.
  Drain(deleteNoCallbackList, Recycle);
  Drain(deleteWithCallbackList, Fire);
}

void MoveAll(Ids& from, Ids& to) {
  std::ranges::copy(from, std::back_inserter(to));
  from.clear();
}

void ForgetEverything() {
  usingTimers.clear();
  timerPool.Clear();
  for (Ids* ids : {&deleteNoCallbackList, &deleteWithCallbackList, &pauseNoCallbackList, &pauseWithCallbackList})
    ids->clear();
  onlyID = 1;
  // The lead keeps its old value, which does no harm: with this flag down the timestamps read 0.
  synchronised = false;
  calendar = {};
}

class TimerPass : public Component {
  void OnAwake() override { Scene::onReset.Add(ForgetEverything); }

  void OnUpdate() override {
    // A week or a month can only end where a day ends, so this one comparison keeps all three ends
    // current.
    if (synchronised && TimestampMillisecond() >= calendar.endOfDay) ComputePeriodEnds();
    for (const auto& [id, timer] : usingTimers) {
      // Skips paused timers, and closed ones that are already queued, which would otherwise be
      // queued twice.
      if (timer->Status() != TimerStatus::Running) continue;
      timer->Update();
      QueueIfExpired(*timer);
    }
    SettleDue();
  }
};

void EnsurePass() { ServiceNode<TimerPass>("TimerMgr"); }

int Start(decltype(&TimerData::InitializeTimerWithSecond) initialize, float totalTime, TimerCallback callback,
          bool compensation, Debug::Where where = Debug::Where::current()) {
  // Written as a negation so that NaN is refused too; `totalTime <= 0` would let it through.
  if (!(totalTime > 0)) {
    Debug::LogError("计时器的计时时间存在问题，建议开启计时器之前先判断一下是否有必要开启计时器：" + ToText(totalTime),
                    where);
    return 0;
  }
  EnsurePass();
  const Ref<TimerData> timer = timerPool.GetInstance();
  // The id is raised before use, so the first timer gets 2 and 0 stays free to mean "no timer".
  // `initialize` decides whether the time counts as seconds or milliseconds.
  std::invoke(initialize, *timer, ++onlyID, totalTime, std::move(callback), compensation);
  if (!usingTimers.emplace(onlyID, timer).second) Debug::LogError("错误：开启计时器时，，使用了一个正在使用的计时器");
  return onlyID;
}

/// The timer, if its status is `last` or one before it; otherwise null, after one of the two errors.
const TimerData* Readable(int timerID, TimerStatus last, std::string_view missingError, std::string_view statusError,
                          Debug::Where where = Debug::Where::current()) {
  const TimerData* timer = Find(timerID);
  // Depends on the order of the enum's values: `Closed` must come after `Pause`, and `Pause` after
  // `Running`, for `last` to admit paused timers or shut them out.
  if (timer && timer->Status() <= last) return timer;
  Debug::LogError(timer ? statusError : missingError, where);
  return nullptr;
}

}  // namespace

void ResetSeverTimestamp(std::int64_t serverTimestamp, int offset) {
  EnsurePass();
  // Only the difference is kept. If the server says 1,000,000 while the steady clock reads
  // 400,000, the lead is 600,000, and 5,000 ms later the time is 1,005,000.
  serverLeadMs = serverTimestamp - Clock::SteadyMs();
  synchronised = true;
  calendar.zone = {offset, "Server TimeZone", "服务器时区"};
  // Comes last because it reads both the clock, which gives 0 until the flag is up, and the new
  // zone.
  ComputePeriodEnds();
}

std::int64_t TimestampMillisecond() { return synchronised ? serverLeadMs + Clock::SteadyMs() : 0; }
int TimestampSecond() { return static_cast<int>(TimestampMillisecond() / kMsPerSecond); }
const TimeZone& CurrentTimeZone() { return calendar.zone; }
DateTime GetBeiJingDateTime() { return TimeUtil::ConvertTimestampToDateTime(TimestampSecond(), kBeiJing); }

std::int64_t EndOfDayTimestampMillsecond() { return calendar.endOfDay; }
std::int64_t EndOfWeekTimestampMillsecond() { return calendar.endOfWeek; }
std::int64_t EndOfMonthTimestampMillisecond() { return calendar.endOfMonth; }
std::int64_t EndOfDayTimestampSecond() { return calendar.endOfDay / kMsPerSecond; }
std::int64_t EndOfWeekTimestampSecond() { return calendar.endOfWeek / kMsPerSecond; }
std::int64_t EndOfMonthTimestampSecond() { return calendar.endOfMonth / kMsPerSecond; }

int StartOneTimerWithSecond(float totalTime, TimerCallback callback, bool compensation) {
  return Start(&TimerData::InitializeTimerWithSecond, totalTime, std::move(callback), compensation);
}

int StartOneTimeWithMillsecond(float totalTime, TimerCallback callback, bool compensation) {
  return Start(&TimerData::InitializeTimerWithMilliSecond, totalTime, std::move(callback), compensation);
}

void Close(int timerID) {
  TimerData* timer = Find(timerID);
  if (!timer) return Debug::LogError("需要关闭的计时器没有在正在使用的列表中");
  // An expired timer that still waits for its callback counts as closed too. If one callback tries
  // to close another timer that expired in the same frame, it gets this error and the other still
  // fires.
  if (timer->Status() == TimerStatus::Closed) return Debug::LogError("需要关闭的计时器，已经关闭");
  CloseSilently(*timer);
}

void CloseIfOpen(int timerID) {
  // An unknown id reads as `Closed`, so 0 and recycled ids pass without an error.
  if (GetTimerStatus(timerID) != TimerStatus::Closed) Close(timerID);
}

void Close() {
  for (const auto& [id, timer] : usingTimers) {
    // This loop only marks and queues, which leaves the map intact while it is walked. When a
    // callback calls this, its own timer is closed and already out of the queue, so it is left for
    // `Fire` to recycle.
    if (timer->Status() != TimerStatus::Closed) CloseSilently(*timer);
  }
  // Expired timers in the callback queues are recycled here as well, so their callbacks are
  // dropped.
  for (Ids* ids : {&deleteNoCallbackList, &deleteWithCallbackList, &pauseNoCallbackList, &pauseWithCallbackList})
    Drain(*ids, Recycle);
}

void Pause() {
  for (const auto& [id, timer] : usingTimers) {
    if (timer->Status() == TimerStatus::Running) timer->Pause();
  }
  // Timers already due are held back too. When a callback pauses, this empties the queue that
  // `Drain` is working through, and the remaining callbacks wait for `Continue`.
  MoveAll(deleteNoCallbackList, pauseNoCallbackList);
  MoveAll(deleteWithCallbackList, pauseWithCallbackList);
}

void Continue() {
  for (const auto& [id, timer] : usingTimers) {
    if (timer->Status() != TimerStatus::Pause) continue;
    timer->Continue();
    // Continuing may itself close a timer. Such a timer is queued ahead of those held since the
    // pause, which are appended below.
    QueueIfExpired(*timer);
  }
  MoveAll(pauseNoCallbackList, deleteNoCallbackList);
  MoveAll(pauseWithCallbackList, deleteWithCallbackList);
  SettleDue();
}

TimerStatus GetTimerStatus(int timerID) {
  const TimerData* timer = Find(timerID);
  return timer ? timer->Status() : TimerStatus::Closed;
}

Loan<TimerData> GetTimerData(int timerID) { return Find(timerID); }

float GetRemainTimeToSecond(int timerID) {
  const TimerData* timer = Readable(timerID, TimerStatus::Pause, kMissingInSeconds, kNoRemainTime);
  return timer ? timer->RemainTimeToSecond() : 0;
}

std::int64_t GetRemainTimeToMillsecond(int timerID) {
  const TimerData* timer = Readable(timerID, TimerStatus::Running, kMissing, kNoRemainTime);
  return timer ? timer->RemainTimeToMillsecond() : 0;
}

double GetEndTimeToSecond(int timerID) {
  const TimerData* timer = Readable(timerID, TimerStatus::Pause, kMissing, kNoRemainTime);
  return timer ? timer->EndTimestampToSecond() : 0;
}

std::int64_t GetEndTimeToMillsecond(int timerID) {
  const TimerData* timer = Readable(timerID, TimerStatus::Running, kMissing, kNoEndTime);
  return timer ? timer->EndTimestampToMillsecond() : 0;
}

}  // namespace TimerMgr
