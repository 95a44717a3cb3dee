/*
 * Tracks one timer by its end on the server's clock, not by adding up frame times. An Initialize
 * method sets the length and starts it; Update then refreshes the remaining time and closes the
 * record once none is left. Running the callback is a separate step, TriggerCallback.
 */
#include "framework/timer_data.h"

#include "framework/timer_mgr.h"

using TimerMgr::TimestampMillisecond;

namespace {

constexpr float kSecondsPerMs = 0.001f;

/// Cuts toward zero. A length too great to add to a time stamp becomes one that merely never ends.
std::int64_t WholeMs(float milliseconds) {
  // Far enough below the 64-bit limit of about 9.2e18 that adding a time stamp can't overflow.
  constexpr float kLongest = 1e18f;
  return static_cast<std::int64_t>(std::min(milliseconds, kLongest));
}

}  // namespace

void TimerData::InitializeTimerWithSecond(int timerID, float totalTime, TimerCallback callback, bool compensation) {
  totalSeconds_ = totalTime;
  // In single precision 0.7 s is 700 ms; through a double it would be 699.
  totalMs_ = WholeMs(totalTime * static_cast<float>(kMsPerSecond));
  Begin(timerID, std::move(callback), compensation);
}

void TimerData::InitializeTimerWithMilliSecond(int timerID, float totalTime, TimerCallback callback,
                                               bool compensation) {
  totalMs_ = WholeMs(totalTime);
  // Derived from the cut value, so that both agree: 1500.7 ms counts as 1500 ms and 1.5 s.
  totalSeconds_ = static_cast<float>(totalMs_) * kSecondsPerMs;
  Begin(timerID, std::move(callback), compensation);
}

void TimerData::Begin(int timerID, TimerCallback callback, bool compensation) {
  timerID_ = timerID;
  callback_ = std::move(callback);
  compensation_ = compensation;
  status_ = TimerStatus::Running;
  // Needs the total, which the callers therefore set first.
  Reset();
}

double TimerData::EndTimestampToSecond() const { return static_cast<double>(endTimestamp_) / kMsPerSecond; }

float TimerData::RemainTimeToSecond() const { return static_cast<float>(remainMs_) * kSecondsPerMs; }

void TimerData::Reset() {
  startTimestamp_ = TimestampMillisecond();
  endTimestamp_ = startTimestamp_ + totalMs_;
  remainMs_ = totalMs_;
}

void TimerData::Change(int seconds) {
  totalSeconds_ += static_cast<float>(seconds);
  totalMs_ += seconds * kMsPerSecond;
  // Counts from the original start: a 10 s timer, 4 s in and lengthened by 5, has 11 s left.
  endTimestamp_ = startTimestamp_ + totalMs_;
  remainMs_ = endTimestamp_ - TimestampMillisecond();
}

void TimerData::TriggerCallback() const {
  // A copy, since the callback may close this record.
  if (const TimerCallback callback = callback_) callback();
}

void TimerData::Close() {
  status_ = TimerStatus::Closed;
  // Also releases what the callback captured.
  callback_ = nullptr;
}

void TimerData::Update() {
  if (status_ == TimerStatus::Running) RefreshStatus();
}

void TimerData::Pause() {
  status_ = TimerStatus::Pause;
  remainMs_ = endTimestamp_ - TimestampMillisecond();
}

void TimerData::Continue() {
  // With 3 s left, a pause of 10 s still leaves 3 s. Without compensation the end stays put, and
  // the timer closes on resuming.
  if (compensation_) endTimestamp_ = TimestampMillisecond() + remainMs_;
  RefreshStatus();
}

void TimerData::RefreshStatus() {
  remainMs_ = endTimestamp_ - TimestampMillisecond();
  // Expiry keeps the callback, unlike Close, so it can still be triggered.
  status_ = remainMs_ > 0 ? TimerStatus::Running : TimerStatus::Closed;
}
