// The server's clock, and one-shot timers that run on it. Main thread only. `Scene::Reset` forgets both.
#pragma once

#include <cstdint>

#include "framework/time_util.h"
#include "framework/timer_data.h"

namespace TimerMgr {

/// Sets the clock, which until then stands at 0. `offset` is the server's zone in seconds east of UTC.
void ResetSeverTimestamp(std::int64_t serverTimestamp, int offset);

/// Unix time on the server; the device's wall clock has no say in it. Safe on any thread.
std::int64_t TimestampMillisecond();
int TimestampSecond();
const TimeZone& CurrentTimeZone();
DateTime GetBeiJingDateTime();

/// When the server's next day, week (on Monday) and month begin.
std::int64_t EndOfDayTimestampMillsecond();
std::int64_t EndOfWeekTimestampMillsecond();
std::int64_t EndOfMonthTimestampMillisecond();
std::int64_t EndOfDayTimestampSecond();
std::int64_t EndOfWeekTimestampSecond();
std::int64_t EndOfMonthTimestampSecond();

/// Gives the timer's id, which is never used again; 0, with an error, for a time of 0 or less.
/// With `compensation`, time spent paused does not count. Timers that expire in one frame fire in the order of their
/// ids.
int StartOneTimerWithSecond(float totalTime, TimerCallback callback, bool compensation);
int StartOneTimeWithMillsecond(float totalTime, TimerCallback callback, bool compensation);

/// Ends a timer without its callback. An unknown or closed timer is an error.
void Close(int timerID);
/// As `Close`, for an id that may be 0 or closed already.
void CloseIfOpen(int timerID);
/// Ends every timer without its callback.
void Close();

/// Holds the timers that are running now; those started later run as usual.
void Pause();
/// Fires what has become due before it returns.
void Continue();

/// `Closed` for an unknown id.
TimerStatus GetTimerStatus(int timerID);
/// Empty for an unknown id, and again once the timer has ended.
Loan<TimerData> GetTimerData(int timerID);

// These log an error and give 0 for a closed or unknown timer; the two in milliseconds also for a paused one.

float GetRemainTimeToSecond(int timerID);
std::int64_t GetRemainTimeToMillsecond(int timerID);
double GetEndTimeToSecond(int timerID);
std::int64_t GetEndTimeToMillsecond(int timerID);

}  // namespace TimerMgr
