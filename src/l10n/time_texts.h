// Times in the player's language. The forms that need no translation are in framework/com_util/number_texts.h.
#pragma once

#include <string>

namespace ComUtil {

// How long before the server's now a Unix second was.

/// "3 d ago", down to "Just now".
std::string ConverTimestampToTimeString(double targetTimestamp);
/// "Offline 3 d".
std::string ConverOfflineTimeToTimeString(double targetTimestamp);
/// The device's time of day, within the last 24 hours.
std::string ConverChatTimeToTimeString(double targetTimestamp);

/// "01:02:05", or days and hours from one day on.
std::string ConverTimestampToCountdown(double seconds);
/// As `ConverTimestampToTimeString`, for an age in seconds.
std::string GetTimeStr3(float seconds);
/// The two largest units.
std::string GetShopTimeStr(float seconds);

}  // namespace ComUtil
