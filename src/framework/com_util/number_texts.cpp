/*
 * Turns amounts, byte sizes and durations into short texts, and compares version numbers. The
 * duration texts all start from `FloorTimeParts`, whose hours run on past a day, and each then
 * chooses its form by the largest unit in use. The size and amount texts try their units from the
 * largest down and take the first that fits.
 */
#include "framework/com_util/number_texts.h"

#include <array>
#include <cmath>
#include <regex>

#include "base/debug.h"
#include "base/geometry.h"
#include "base/strings.h"
#include "framework/timer_mgr.h"

FloorTimeParts::FloorTimeParts(float totalSeconds) {
  constexpr float kSixty = kSecondsPerMinute;
  // Negative times count as zero, and so does NaN, for which the comparison is false.
  const float total = totalSeconds > 0 ? totalSeconds : 0;
  days = FloorToInt(total / kSecondsPerDay);
  // Unlike minutes and seconds, hours are not reduced: 93784 seconds give 1 day, 26 hours, 3
  // minutes and 4 seconds.
  hours = FloorToInt(total / kSecondsPerHour);
  minutes = FloorToInt(std::fmod(total / kSixty, kSixty));
  seconds = FloorToInt(std::fmod(total, kSixty));
}

namespace ComUtil {
namespace {

struct Unit {
  int size;
  const char* name;
};

constexpr char kClockForm[] = "{0:00}:{1:00}:{2:00}";

using Version = std::array<int, 3>;

// Searches anywhere in the text, so "v1.2.3-beta" gives 1, 2, 3. Digits that do not parse as an
// `int` count as no version.
std::optional<Version> FindVersion(const std::string& text) {
  static const std::regex Version_Patern(R"((\d+)\.(\d+)\.(\d+))");
  if (std::smatch match; std::regex_search(text, match, Version_Patern)) {
    const auto number = [&match](int group) { return Strings::Parse<int>(match.str(group)); };
    if (number(1) && number(2) && number(3)) return Version{*number(1), *number(2), *number(3)};
  }
  Debug::LogError("版本不符合格式：" + text);
  return std::nullopt;
}

}  // namespace

std::string ConvertIntToString_K(float count) {
  constexpr float kTooMany = 1e12f;
  constexpr float kBeyondInt = 0x1p31f;
  if (count >= kTooMany) return "999B+";
  for (const auto [size, name] : {Unit{1'000'000'000, "B"}, Unit{1'000'000, "M"}, Unit{1'000, "K"}}) {
    // Written as a negation so that NaN skips every unit and reaches the plain form at the end, as
    // amounts below 1000 do.
    if (!(count >= static_cast<float>(size))) continue;
    // Whole multiples lose their decimal: 2000 gives "2K", 1500 gives "1.5K". The bound is tested
    // first because converting a float of 2^31 or more to `int` is undefined.
    const bool whole = count < kBeyondInt && static_cast<int>(count) % size == 0;
    return (whole ? ToText(static_cast<int>(count) / size) : ToText(count / static_cast<float>(size), "0.0")) + name;
  }
  return ToText(count);
}

std::string ConvertIntToString_Space(int count) { return Strings::Replace(Format("{0:N0}", count), ",", " "); }

std::string ConvertBytesToKB(std::int64_t size) {
  for (const Unit unit : {Unit{1 << 30, "GB"}, Unit{1 << 20, "MB"}, Unit{1 << 10, "KB"}}) {
    // 1536 bytes fail the first two units and give 1.5 for the third, hence "1.50KB".
    const float amount = static_cast<float>(size) / static_cast<float>(unit.size);
    if (amount >= 1) return Format("{0:0.00}{1}", amount, unit.name);
  }
  return Format("{0}B", size);
}

std::string GetTimeStr(float seconds) {
  const auto [days, h, m, s] = FloorTimeParts(seconds);
  // The clock form is reached only below one day, so its hours stay under 24.
  return days > 0 ? Format("{0} 天", days) : Format(kClockForm, h, m, s);
}

std::string GetTimeStr2(float seconds) {
  constexpr int kMostHours = 998;
  const auto [days, h, m, s] = FloorTimeParts(seconds);
  // 998:59:59 is the last time shown exactly; from 999 hours on the text stands still.
  if (h > kMostHours) return "999:00:00";
  return h < 1 ? Format("{0:00}:{1:00}", m, s) : Format(kClockForm, h, m, s);
}

std::string GetTimeStr4(float seconds) {
  const auto [days, h, m, s] = FloorTimeParts(seconds);
  if (h >= 1) return Format("{0}h{1}m{2}s", h, m, s);
  return m >= 1 ? Format("{0}m{1}s", m, s) : Format("00m{0}s", s);
}

std::int64_t GetDayEndRemianTime() {
  return TimerMgr::EndOfDayTimestampMillsecond() - TimerMgr::TimestampMillisecond();
}

int CompareVersion(std::string_view v1, std::string_view v2) {
  const auto first = FindVersion(std::string(v1));
  const auto second = FindVersion(std::string(v2));
  // A missing version is handled before the comparison, so two bad texts give -1 and not 0. Arrays
  // compare number by number from the left, which puts 1.10.0 after 1.9.3.
  if (!first || !second || first < second) return -1;
  return first == second ? 0 : 1;
}

}  // namespace ComUtil
