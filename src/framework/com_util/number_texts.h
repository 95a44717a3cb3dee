// Numbers, sizes and countdowns in the short forms that need no translation. The others are in l10n/time_texts.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Seconds cut into units in single precision, with no rounding first.
struct FloorTimeParts {
  explicit FloorTimeParts(float totalSeconds);

  int days;
  int hours;  ///< All of them, not only those within the day.
  int minutes;
  int seconds;
};

namespace ComUtil {

/// "999", "1K", "1.5K", "2M", "2.5B", "999B+".
std::string ConvertIntToString_K(float count);
/// "1 234 567".
std::string ConvertIntToString_Space(int count);
/// "1023B", "1.50KB", "1.00MB", "1.00GB".
std::string ConvertBytesToKB(std::int64_t size);

/// "01:02:05", or the whole days from one day on.
std::string GetTimeStr(float seconds);
/// "02:05" or "01:02:05", up to "999:00:00".
std::string GetTimeStr2(float seconds);
/// "00m5s", "2m5s" or "1h2m5s".
std::string GetTimeStr4(float seconds);
/// Milliseconds until the server's day ends.
std::int64_t GetDayEndRemianTime();

/// 1, 0 or -1 by the first "major.minor.patch" in each text; -1, with an error, if either has none.
int CompareVersion(std::string_view v1, std::string_view v2);

}  // namespace ComUtil
