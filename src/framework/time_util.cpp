/*
 * Splits lengths of time into days, hours, minutes and seconds, which both text functions then
 * format, and converts between Unix time and dates through a zone's fixed offset.
 */
#include "framework/time_util.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/clock.h"
#include "base/format.h"

TimeParts TimeParts::Split(double totalSeconds) {
  // Keeps the day count within an int, and the milliseconds below within 64 bits.
  constexpr double kLongest = static_cast<double>(std::numeric_limits<int>::max()) * kSecondsPerDay;
  // A comparison with NaN is false, so NaN ends up as 0 too.
  const double bounded = totalSeconds > 0 ? std::min(totalSeconds, kLongest) : 0;
  // 59.9999 becomes 60000 ms and so a full minute, while 59.9 stays at 59 seconds.
  const std::int64_t whole = std::llround(bounded * kMsPerSecond) / kMsPerSecond;
  // 93784 seconds leave 7384 within the day, which gives 1 day, 2 hours, 3 minutes and 4 seconds.
  const int inDay = static_cast<int>(whole % kSecondsPerDay);
  return {.days = static_cast<int>(whole / kSecondsPerDay),
          .hours = inDay / kSecondsPerHour,
          .minutes = inDay % kSecondsPerHour / kSecondsPerMinute,
          .seconds = inDay % kSecondsPerMinute};
}

namespace TimeUtil {
namespace {

std::string Number(int value) { return ToText(value, "00"); }
std::string Number_TrimZero(int value) { return ToText(value); }

}  // namespace

std::string ConvertSecondsToDateTime_Colon(float seconds, bool trimZeroHour) {
  const TimeParts time = TimeParts::Split(seconds);
  if (time.hours == 0 && trimZeroHour) return Format("{0}:{1}", Number(time.minutes), Number(time.seconds));
  return Format("{0}:{1}:{2}", Number(time.hours), Number(time.minutes), Number(time.seconds));
}

std::string ConvertSecondsToDateTimeString_DHMS(float seconds, bool trimZero) {
  const auto [d, h, m, s] = TimeParts::Split(seconds);
  const auto number = trimZero ? Number_TrimZero : Number;
  // Units below the largest are shown even when they are 0: 3600 trimmed gives "1h0m0s".
  if (d > 0) return Format("{0}d{1}h{2}m{3}s", number(d), number(h), number(m), number(s));
  if (h > 0) return Format("{0}h{1}m{2}s", number(h), number(m), number(s));
  if (m > 0) return Format("{0}m{1}s", number(m), number(s));
  return Format("{0}s", number(s));
}

// The offset is looked up for that moment, since daylight saving may change it at another.
TimeZone LocalZone(std::int64_t timeStamp) { return {Clock::LocalUtcOffset(timeStamp * kMsPerSecond)}; }

DateTime ConvertTimestampToDateTime(std::int64_t timeStamp, const TimeZone& zone) {
  return DateTime::FromUnixMs(timeStamp * kMsPerSecond, zone.utcOffset);
}

std::int64_t ConverDateTimeToTimestamp_Second(const DateTime& date, const TimeZone& zone) {
  return date.ToUnixMs(zone.utcOffset) / kMsPerSecond;
}

std::int64_t ConverDateTimeToTimestamp_Millsecond(const DateTime& date, const TimeZone& zone) {
  // Going through seconds turns 1500 ms into 1000.
  return ConverDateTimeToTimestamp_Second(date, zone) * kMsPerSecond;
}

}  // namespace TimeUtil
