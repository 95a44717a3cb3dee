// What the game asks about the device.
#include "platform/device.h"

#include <gtest/gtest.h>

namespace {

// Day 29 cannot be mistaken for a month, so a swapped order shows.
TEST(Device, AShortDateIsWrittenAsTheDevicesLanguageAndCountryWriteIt) {
  // The facts are shared by the whole program and are put back at the end; EXPECT lets the loop
  // reach that point even after a mismatch.
  const DeviceFacts kept = Device::Facts();
  const struct {
    const char* language;
    const char* country;
    const char* date;
  } cases[] = {
      {"en", "US", "12/29/26"},
      {"en", "GB", "29/12/2026"},
      {"de", "DE", "29.12.26"},
      {"zh", "CN", "2026/12/29"},
  };
  for (const auto& [language, country, date] : cases) {
    Device::Facts().language = language;
    Device::Facts().country = country;
    EXPECT_EQ(Device::ShortDate(2026, 12, 29), date) << language << "_" << country;
  }
  Device::Facts() = kept;
}

}  // namespace
