// The record of one timer. Times are the server's, in Unix milliseconds.
#pragma once

#include <cstdint>

#include "base/handle.h"

enum class TimerStatus { Running = 0, Pause = 1, Closed = 2 };

/// Captures what it needs. It may outlive its maker, so write `Guarded(this, [this] { ... })`.
using TimerCallback = Action;

class TimerData : public Object {
 public:
  void InitializeTimerWithSecond(int timerID, float totalTime, TimerCallback callback, bool compensation);
  void InitializeTimerWithMilliSecond(int timerID, float totalTime, TimerCallback callback, bool compensation);

  int TimerID() const { return timerID_; }
  TimerStatus Status() const { return status_; }
  std::int64_t TotalTimeToMillSecond() const { return totalMs_; }
  float TotalTimeToSecond() const { return totalSeconds_; }
  std::int64_t EndTimestampToMillsecond() const { return endTimestamp_; }
  /// A double, since a float would be wrong by up to a minute.
  double EndTimestampToSecond() const;
  /// As of this frame's pass, or of the pause.
  std::int64_t RemainTimeToMillsecond() const { return remainMs_; }
  float RemainTimeToSecond() const;
  /// From 0 to 1, or a little more once expired.
  float Progress() const { return 1 - RemainTimeToSecond() / totalSeconds_; }

  /// Starts again from now.
  void Reset();
  /// Lengthens the timer, or shortens it by a negative number.
  void Change(int seconds);
  void TriggerCallback() const;
  /// Only marks the record; `TimerMgr::Close` also gives it back.
  void Close();

  // The service's steps.

  void Update();
  void Pause();
  void Continue();

 private:
  void Begin(int timerID, TimerCallback callback, bool compensation);
  void RefreshStatus();

  std::int64_t startTimestamp_ = 0;
  bool compensation_ = false;
  TimerCallback callback_;
  int timerID_ = 0;
  std::int64_t remainMs_ = 0;
  std::int64_t totalMs_ = 0;
  float totalSeconds_ = 0;
  std::int64_t endTimestamp_ = 0;
  TimerStatus status_ = TimerStatus::Closed;
};
