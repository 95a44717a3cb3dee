// The one source of real time, which tests freeze and move. Safe on any thread.
#pragma once

#include <chrono>
#include <cstdint>

#include "base/date_time.h"

namespace Clock {

/// The device's wall clock, which its user can set to anything.
std::int64_t UnixMs();
/// Time since the process started; never jumps.
std::chrono::nanoseconds Steady();
std::int64_t SteadyMs();
double SteadySeconds();

/// The device's zone at that instant, in seconds east of UTC.
int LocalUtcOffset(std::int64_t unixMs);
DateTime ToLocal(std::int64_t unixMs);
DateTime LocalNow();

/// Stops both clocks, the wall clock at `unixMs`; from then on only `Advance` moves them.
void Freeze(std::int64_t unixMs);
/// Lets time pass on both clocks.
void Advance(std::chrono::nanoseconds duration);
/// Moves the wall clock alone, as a user who sets the device's time does.
void ShiftWallClock(std::chrono::nanoseconds shift);
/// Back to the machine's time.
void Reset();

}  // namespace Clock
