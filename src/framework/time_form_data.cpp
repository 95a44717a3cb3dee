#include "framework/time_form_data.h"

#include <algorithm>

#include "framework/timer_mgr.h"

namespace {

constexpr std::int64_t kNegativeTimeMs = 500;
constexpr std::int64_t kOverdueDelayMs = 100;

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
  // The earliest starts first, so that periods which end in one long frame still count down.
  for (auto left = static_cast<int>(timePeriod > 0 ? (total - 1) / timePeriod : 0); left > 0; --left) {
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
