/*
 * Words ages and countdowns in the current language. An age is split into units, and the largest
 * one above zero picks the text. Ages since a timestamp are measured against `TimerMgr`'s clock,
 * while the other functions take a number of seconds.
 */
#include "l10n/time_texts.h"

#include "framework/com_util/number_texts.h"
#include "framework/timer_mgr.h"
#include "l10n/l10_mgr.h"

namespace ComUtil {
namespace {

using L10Mgr::GetText;

struct AgeTexts {
  TextId days, hours, minutes;
};

// The ids run downwards, since the fields go from days to minutes.
constexpr AgeTexts kAgo{201000010, 201000009, 201000008};
constexpr AgeTexts kOffline{201000103, 201000102, 201000101};
constexpr TextId kJustNow{201000007};
constexpr TextId kOverADayAgo{201000095};
constexpr TextId kCountdownDays{201000001};
constexpr TextId kShopDays{204000018};
constexpr TextId kShopHours{204000019};
constexpr TextId kShopMinutes{204000020};

constexpr int kHoursPerDay = 24;

TimeParts Since(double timestamp) { return TimeParts::Split(TimerMgr::TimestampSecond() - timestamp); }

// Names one unit and drops the rest: 1 day and 5 hours gives the days text with 1. Below a minute
// both sets share `kJustNow`.
std::string AgeText(const TimeParts& age, const AgeTexts& texts) {
  if (age.days > 0) return GetText(texts.days, age.days);
  if (age.hours > 0) return GetText(texts.hours, age.hours);
  return age.minutes > 0 ? GetText(texts.minutes, age.minutes) : GetText(kJustNow);
}

}  // namespace

std::string ConverTimestampToTimeString(double targetTimestamp) { return AgeText(Since(targetTimestamp), kAgo); }

std::string ConverOfflineTimeToTimeString(double targetTimestamp) { return AgeText(Since(targetTimestamp), kOffline); }

std::string ConverChatTimeToTimeString(double targetTimestamp) {
  if (Since(targetTimestamp).days > 0) return GetText(kOverADayAgo);
  // The zone is asked for the moment of the message, as the offset from UTC can differ between
  // then and now.
  const auto stamp = static_cast<std::int64_t>(targetTimestamp);
  return TimeUtil::ConvertTimestampToDateTime(stamp, TimeUtil::LocalZone(stamp)).ToString("HH:mm");
}

std::string ConverTimestampToCountdown(double seconds) {
  const TimeParts left = TimeParts::Split(seconds);
  // From one day on, minutes and seconds are dropped.
  if (left.days > 0) return GetText(kCountdownDays, left.days, left.hours);
  return TimeUtil::ConvertSecondsToDateTime_Colon(static_cast<float>(seconds));
}

std::string GetTimeStr3(float seconds) {
  const FloorTimeParts age(seconds);
  // The hours here run on past a day: 50 hours gives 50 / 24 = 2 days. `AgeText` looks at them
  // only when there are no days, so they are then below 24.
  return AgeText({age.hours / kHoursPerDay, age.hours, age.minutes}, kAgo);
}

std::string GetShopTimeStr(float seconds) {
  const auto [days, h, m, s] = FloorTimeParts(seconds);
  // The hours are those left over from the days: 50 hours gives 2 days and 50 % 24 = 2 hours.
  if (days >= 1) return GetText(kShopDays, days, h % kHoursPerDay);
  return h >= 1 ? GetText(kShopHours, h, m) : GetText(kShopMinutes, m, s);
}

}  // namespace ComUtil
