// The countdown that a map object keeps for one running process.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/timer_data.h"

/// Its timers compensate for pauses. Starting again first closes those that it started before.
struct TimeFormData {
  /// Sets the end to `time` seconds from now; half a second if that is negative.
  void Init(float time);
  /// In seconds, never below 0.
  float RemainTime() const;
  bool TimeArrive() const;

  /// Calls back at the end, or shortly if that has passed.
  void StartTiming(TimerCallback callback);
  /// Also calls back at every whole period (in ms) before the end, of the last hundred of them.
  void StartTiming(std::int64_t timePeriod, const std::function<void(int periodsLeft)>& callback);
  void RecoverTiming(TimerCallback callback) { StartTiming(std::move(callback)); }
  /// Keeps the end.
  void StopTiming();
  void Clear();

  int actionType = 0;
  std::int64_t overTimeStamp = 0;  ///< The end, in the server's Unix milliseconds.
  int needTimer = 0;               ///< The timer of the end.
  std::vector<int> needTimerList;  ///< The timers of the periods.
};
