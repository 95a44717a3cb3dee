// A calendar date and time of day, in whatever zone its maker meant.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::int64_t kMsPerSecond = 1000;
inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerDay = 86400;

class DateTime {
 public:
  /// The start of 1970.
  DateTime() = default;
  /// A month or day past its range carries over.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  /// What clocks show at that instant in a zone `utcOffset` seconds east of UTC.
  static DateTime FromUnixMs(std::int64_t unixMs, int utcOffset = 0);
  static bool IsValidDate(int year, int month, int day);

  /// The instant at which clocks `utcOffset` seconds east of UTC show this time.
  std::int64_t ToUnixMs(int utcOffset = 0) const { return ms_ - utcOffset * kMsPerSecond; }

  int Year() const;
  int Month() const;
  int Day() const;
  /// Sunday is 0.
  int DayOfWeek() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;

  /// The midnight that began this day.
  DateTime Date() const;
  DateTime AddSeconds(std::int64_t seconds) const { return FromUnixMs(ms_ + seconds * kMsPerSecond); }
  DateTime AddDays(std::int64_t days) const { return AddSeconds(days * kSecondsPerDay); }

  /// Knows y, M, d, H, h, m, s and f; any other character stands for itself.
  std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

  auto operator<=>(const DateTime&) const = default;

 private:
  std::int64_t ms_ = 0;
};
