/*
 * Keeps a date and time as one count of milliseconds since the start of 1970, already shifted into
 * the zone meant. The constructor and FromUnixMs produce that count, and the getters split it into
 * a calendar day and the milliseconds into that day. ToString builds its text from the getters.
 */
#include "base/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace {

using std::chrono::days;
using std::chrono::milliseconds;
using std::chrono::sys_days;

// Floor puts times before 1970 on the right day: -1 ms falls on 31 December 1969.
sys_days DayOf(std::int64_t ms) { return sys_days(std::chrono::floor<days>(milliseconds(ms))); }
std::chrono::year_month_day DateOf(std::int64_t ms) { return DayOf(ms); }
std::int64_t MsOf(sys_days day) { return milliseconds(day.time_since_epoch()).count(); }
// From 0 to 86399999, before 1970 too, so the time getters never see a negative number.
int MsIntoDay(std::int64_t ms) { return static_cast<int>(ms - MsOf(DayOf(ms))); }

}  // namespace

// Months are added to 1 January and days to the first of the month, so each step starts from a
// date that exists. Month 13 of 2023 becomes January 2024, and day 0 is the last day of the month
// before.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  const auto firstOfMonth = std::chrono::year(year) / 1 / 1 + std::chrono::months(month - 1);
  const std::int64_t seconds = hour * kSecondsPerHour + minute * kSecondsPerMinute + second;
  ms_ = MsOf(sys_days(firstOfMonth) + days(day - 1)) + seconds * kMsPerSecond;
}

// The offset is not kept, so ToUnixMs needs the same one to get back to the instant.
DateTime DateTime::FromUnixMs(std::int64_t unixMs, int utcOffset) {
  DateTime time;
  time.ms_ = unixMs + utcOffset * kMsPerSecond;
  return time;
}

bool DateTime::IsValidDate(int year, int month, int day) {
  // Tested first, because the chrono types hold small numbers and would not keep one far out of
  // range.
  const bool inRange = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
  return inRange && (std::chrono::year(year) / month / day).ok();
}

int DateTime::Year() const { return static_cast<int>(DateOf(ms_).year()); }
int DateTime::Month() const { return static_cast<unsigned>(DateOf(ms_).month()); }
int DateTime::Day() const { return static_cast<unsigned>(DateOf(ms_).day()); }
int DateTime::DayOfWeek() const { return std::chrono::weekday(DayOf(ms_)).c_encoding(); }
int DateTime::Hour() const { return MsIntoDay(ms_) / kMsPerSecond / kSecondsPerHour; }
int DateTime::Minute() const { return MsIntoDay(ms_) / kMsPerSecond / kSecondsPerMinute % 60; }
int DateTime::Second() const { return MsIntoDay(ms_) / kMsPerSecond % 60; }
int DateTime::Millisecond() const { return MsIntoDay(ms_) % kMsPerSecond; }

DateTime DateTime::Date() const { return FromUnixMs(MsOf(DayOf(ms_))); }

std::string DateTime::ToString(std::string_view pattern) const {
  std::string text;
  while (!pattern.empty()) {
    const char letter = pattern.front();
    // The length of the run of one letter. At the end of the pattern the search finds nothing, and
    // the minimum makes that the remaining length.
    const std::size_t width = std::min(pattern.find_first_not_of(letter), pattern.size());
    const auto padded = [width](int number) { return fmt::format("{:0{}}", number, width); };
    // clang-format off
    switch (letter) {
      case 'y': text += padded(width <= 2 ? Year() % 100 : Year()); break;
      case 'M': text += padded(Month()); break;
      case 'd': text += padded(Day()); break;
      case 'H': text += padded(Hour()); break;
      // Hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12 + 1 = 1.
      case 'h': text += padded((Hour() + 11) % 12 + 1); break;
      case 'm': text += padded(Minute()); break;
      case 's': text += padded(Second()); break;
      // Cuts instead of rounding: 45 ms is 045, so "ff" gives 04. More than three letters still
      // give three digits.
      case 'f': text += fmt::format("{:03}", Millisecond()).substr(0, width); break;
      default: text.append(width, letter);
    }
    // clang-format on
    pattern.remove_prefix(width);
  }
  return text;
}
