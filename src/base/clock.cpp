/*
 * Serves wall time and steady time through two offsets that can be moved by hand. UnixMs and
 * Steady do the reading, and the other readers of the current time build on them. Freeze turns the
 * offsets into the times themselves, Advance moves both, and Reset returns to the machine's
 * clocks.
 */
#include "base/clock.h"

#include <atomic>
#include <ctime>

namespace Clock {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// Each clock is the machine's plus an offset; while frozen, the offset alone.
std::atomic<bool> frozen = false;
std::atomic<std::int64_t> steadyOffsetNs = 0;
std::atomic<std::int64_t> wallOffsetNs = 0;

// Steady time counts from here, so it starts near zero.
const auto kProcessStart = std::chrono::steady_clock::now();

}  // namespace

std::int64_t UnixMs() {
  nanoseconds now(wallOffsetNs);
  if (!frozen) now += std::chrono::system_clock::now().time_since_epoch();
  // Floor rather than truncation, so that instants before 1970 also round down.
  return std::chrono::floor<milliseconds>(now).count();
}

nanoseconds Steady() {
  nanoseconds now(steadyOffsetNs);
  if (!frozen) now += std::chrono::steady_clock::now() - kProcessStart;
  return now;
}

std::int64_t SteadyMs() { return std::chrono::floor<milliseconds>(Steady()).count(); }
double SteadySeconds() { return std::chrono::duration<double>(Steady()).count(); }

int LocalUtcOffset(std::int64_t unixMs) {
  const std::time_t seconds = unixMs / kMsPerSecond;
  std::tm local{};
  // An instant that cannot be converted counts as UTC.
  return localtime_r(&seconds, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

DateTime ToLocal(std::int64_t unixMs) { return DateTime::FromUnixMs(unixMs, LocalUtcOffset(unixMs)); }
DateTime LocalNow() { return ToLocal(UnixMs()); }

// Steady time rounds up, 2.3 s to 3 s, so that freezing does not set it back.
void Freeze(std::int64_t unixMs) {
  // A whole number of seconds, so that a frozen run rounds alike whenever it started.
  steadyOffsetNs = nanoseconds(std::chrono::ceil<std::chrono::seconds>(Steady())).count();
  wallOffsetNs = nanoseconds(milliseconds(unixMs)).count();
  frozen = true;
}

void Advance(nanoseconds duration) {
  steadyOffsetNs += duration.count();
  ShiftWallClock(duration);
}

void ShiftWallClock(nanoseconds shift) { wallOffsetNs += shift.count(); }

void Reset() {
  frozen = false;
  steadyOffsetNs = 0;
  wallOffsetNs = 0;
}

}  // namespace Clock
