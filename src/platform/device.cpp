/*
 * Gathers facts about the machine and its user, and opens web pages. The facts are detected on the
 * first call of `Facts` and kept; dates and screen orientation are then worked out from them. What
 * cannot be read falls back to a plain value, such as "PC" or "en".
 */
#include "platform/device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <algorithm>

#include <cstdlib>
#include <memory>
#include <system_error>

#include "base/date_time.h"
#include "base/debug.h"
#include "platform/files.h"
#include "platform/process.h"

namespace Device {
namespace {

std::function<bool(const std::string&)> replacedBrowser;

/// The user's locale without its encoding, as "zh_CN".
std::string Locale() {
  // The order in which POSIX ranks them. An empty variable counts as unset.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    const std::string locale = value;
    // "de_DE.UTF-8" becomes "de_DE", and "C.UTF-8" becomes "C", which names no language and so
    // gives "en".
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    return name == "C" || name == "POSIX" ? "en" : name;
  }
  return "en";
}

std::string Model() {
  const std::string product = Files::TryRead("/sys/devices/virtual/dmi/id/product_name").value_or("");
  const std::string firstLine = product.substr(0, product.find('\n'));
  return firstLine.empty() ? "PC" : firstLine;
}

DeviceFacts Detect() {
  DeviceFacts facts;
  facts.model = Model();
  if (utsname system; ::uname(&system) == 0) facts.operatingSystem = std::string(system.sysname) + " " + system.release;
  const std::string locale = Locale();
  const size_t split = locale.find('_');
  // Without an underscore `split` is npos: "en" is taken whole as the language, and the country
  // keeps its default.
  facts.language = locale.substr(0, split);
  if (split != locale.npos) facts.country = locale.substr(split + 1);
  // Multiplied before it is shifted: 4194304 pages of 4096 bytes give 16384.
  facts.memoryMegabytes = static_cast<int>(::sysconf(_SC_PHYS_PAGES) * ::sysconf(_SC_PAGESIZE) >> 20);
  return facts;
}

// The desktop's opener also takes files and other schemes, so only these two prefixes, in lower
// case, get through.
bool IsWebAddress(const std::string& url) {
  return (url.starts_with("http://") || url.starts_with("https://")) &&
         std::ranges::none_of(url, [](unsigned char letter) { return letter < ' '; });
}

}  // namespace

DeviceFacts& Facts() {
  // Shared by all callers, so a change made through the reference stays.
  static DeviceFacts facts = Detect();
  return facts;
}

std::string ShortDate(int year, int month, int day) {
  const DeviceFacts& facts = Facts();
  const std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(
      icu::DateFormat::kShort, icu::Locale(facts.language.c_str(), facts.country.c_str())));
  if (!format) return DateTime(year, month, day).ToString("yyyy-MM-dd");
  // ICU formats in the machine's zone unless told otherwise, and west of Greenwich midnight GMT
  // still falls on the day before.
  format->setTimeZone(*icu::TimeZone::getGMT());
  icu::UnicodeString text;
  format->format(static_cast<UDate>(DateTime(year, month, day).ToUnixMs()), text);
  std::string utf8;
  return text.toUTF8String(utf8);
}

Rect SafeArea(Vec2 window) { return Rect::FromSize(Vec2(0), window); }

ScreenOrientation Orientation(Vec2 window) {
  // A square window counts as landscape.
  return window.y > window.x ? ScreenOrientation::Portrait : Facts().landscape;
}

bool OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) return false;
  // The address is checked first, so a replaced browser gets web addresses only.
  if (replacedBrowser) return replacedBrowser(url);
  try {
    Process::Launch({"xdg-open", url});
    // Tells that the launch did not fail, not that a page was shown.
    return true;
  } catch (const std::system_error& failure) {
    Debug::LogWarning(failure.what());
    return false;
  }
}

void SetBrowser(std::function<bool(const std::string& url)> browser) { replacedBrowser = std::move(browser); }

}  // namespace Device
