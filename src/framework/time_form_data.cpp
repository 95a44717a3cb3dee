#include "framework/time_form_data.h"

#include <algorithm>

#include "framework/timer_mgr.h"

namespace {

constexpr std::int64_t kNegativeTimeMs = 500;
constexpr std::int64_t kOverdueDelayMs = 100;
/// A charge bar ticks a handful of times; an end far off, as a stamp written by a wrong clock gives, would otherwise
/// start a timer for each of millions of periods and take minutes to stop them.
constexpr std::int64_t kMostPeriodTimers = 100;

std::int64_t MsUntil(std::int64_t timestamp) { return timestamp - TimerMgr::TimestampMillisecond(); }

std::int64_t DelayUntil(std::int64_t timestamp) {
  const std::int64_t delay = MsUntil(timestamp);
  return delay < 1 ? kOverdueDelayMs : delay;
}

int StartTimer(std::int64_t milliseconds, TimerCallback callback) {
  return TimerMgr::StartOneTimeWithMillsecond(static_cast<float>(milliseconds), std::move(callback), true);
}

}  // namespace

void TimeFormData::Init(float time) {
  const float milliseconds = time * static_cast<float>(kMsPerSecond);
  overTimeStamp =
      TimerMgr::TimestampMillisecond() + (time >= 0 ? static_cast<std::int64_t>(milliseconds) : kNegativeTimeMs);
}

float TimeFormData::RemainTime() const {
  return std::max(static_cast<float>(MsUntil(overTimeStamp)) / kMsPerSecond, 0.f);
}

bool TimeFormData::TimeArrive() const { return MsUntil(overTimeStamp) <= 0; }

void TimeFormData::StartTiming(TimerCallback callback) {
  StopTiming();
  needTimer = StartTimer(DelayUntil(overTimeStamp), std::move(callback));
}

void TimeFormData::StartTiming(std::int64_t timePeriod, const std::function<void(int)>& callback) {
  StopTiming();
  const std::int64_t total = DelayUntil(overTimeStamp);
  const std::int64_t periods = timePeriod > 0 ? (total - 1) / timePeriod : 0;
  // Only the periods nearest the end are timed. The earliest starts first, so that periods which end in one long
  // frame still count down.
  for (auto left = static_cast<int>(std::min(periods, kMostPeriodTimers)); left > 0; --left) {
    needTimerList.push_back(StartTimer(total - left * timePeriod, [callback, left] { callback(left); }));
  }
  needTimer = StartTimer(total, [callback] { callback(0); });
}

void TimeFormData::StopTiming() {
  TimerMgr::CloseIfOpen(needTimer);
  std::ranges::for_each(needTimerList, TimerMgr::CloseIfOpen);
  needTimerList.clear();
}

void TimeFormData::Clear() {
  StopTiming();
  *this = {};
}
