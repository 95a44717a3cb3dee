// Lengths of time as text, and dates in a time zone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/date_time.h"

/// A fixed offset, with no daylight saving.
struct TimeZone {
  int utcOffset = 0;  ///< Seconds east of UTC.
  std::string_view id = {};
  std::string_view displayName = {};
};

/// A length of time in whole units: hours within the day, and so on.
struct TimeParts {
  /// Rounds to milliseconds first. What is negative or no number counts as 0.
  static TimeParts Split(double totalSeconds);

  int days = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};

namespace TimeUtil {

/// "01:02:05", or "02:05" within the first hour if `trimZeroHour`. Whole days are not shown.
std::string ConvertSecondsToDateTime_Colon(float seconds, bool trimZeroHour = false);
/// "01h02m05s", or "1h2m5s" if `trimZero`, from the largest unit that is needed.
std::string ConvertSecondsToDateTimeString_DHMS(float seconds, bool trimZero = false);

/// The device's zone at that Unix second.
TimeZone LocalZone(std::int64_t timeStamp);
DateTime ConvertTimestampToDateTime(std::int64_t timeStamp, const TimeZone& zone);
std::int64_t ConverDateTimeToTimestamp_Second(const DateTime& date, const TimeZone& zone);
/// Whole seconds only.
std::int64_t ConverDateTimeToTimestamp_Millsecond(const DateTime& date, const TimeZone& zone);

}  // namespace TimeUtil
