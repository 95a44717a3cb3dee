/*
 * Checks formatting, dates, the clock, random numbers, UTF-8 and the log against fixed results.
 * The clock and the log have global state, which their tests put back at the end.
 */
#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/debug.h"
#include "base/random.h"
#include "base/utf8.h"

using testing::ElementsAre;
using testing::MatchesRegex;

namespace {

TEST(Format, ExpandsEveryStyle) {
  // Holes without an argument and unclosed braces stay as written. Halves round away from zero,
  // 0.125 to 0.13. The float 1.005f lies just below 1.005 but still gives 1.01, so its short
  // decimal form is what gets rounded.
  const std::pair<std::string, std::string_view> cases[] = {
      {Format("{1}/{0} {{{0}}}", 1, "b"), "b/1 {1}"},
      {Format("{0} {2} {x} {", true), "True {2} {x} {"},
      {Format("{0:D8} {1:D3}", 42, -7), "00000042 -007"},
      {Format("{0:x8} {1:X}", 255, -1), "000000ff FFFFFFFF"},
      {Format("{0:N0} {1:N0} {2:N2}", 1234567, -999, 1234.5), "1,234,567 -999 1,234.50"},
      {Format("{0:00}:{1:00}", 5, 123), "05:123"},
      {Format("{0:0.00} {1:0.00} {2:0.#} {3:F0}", 0.125, 1.005f, 3.0, -0.2), "0.13 1.01 3 0"},
      {Format("{0} {1}", 0.35f, 2.0), "0.35 2"},
      {Format("{0:yyyy-MM-dd HH:mm:ss.fff}", DateTime::FromUnixMs(951782400123, 8 * kSecondsPerHour)),
       "2000-02-29 08:00:00.123"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(DateTime, CarriesOverAndReachesBefore1970) {
  // Month 13 of 2025 is January 2026, whose day 32 is 1 February, a Sunday.
  EXPECT_EQ(DateTime(2025, 13, 32), DateTime(2026, 2, 1));
  EXPECT_EQ(DateTime(2026, 2, 1).DayOfWeek(), 0);
  // Rounds down to the second before; cutting towards zero would give 1970.
  EXPECT_EQ(DateTime::FromUnixMs(-1).ToString(), "1969-12-31 23:59:59");
  EXPECT_FALSE(DateTime::IsValidDate(2100, 2, 29));
}

TEST(Clock, TheWallClockMovesAloneWhenItsUserSetsIt) {
  Clock::Freeze(1000);
  const std::int64_t start = Clock::SteadyMs();
  Clock::Advance(std::chrono::seconds(2));
  Clock::ShiftWallClock(std::chrono::seconds(-1));
  // 1000 + 2000 - 1000; the steady clock ignores the shift.
  EXPECT_EQ(Clock::UnixMs(), 2000);
  EXPECT_EQ(Clock::SteadyMs() - start, 2000);
  Clock::Reset();
}

TEST(Random, RepeatsForASeedAndKeepsToItsRange) {
  const auto draw = [] {
    Random::Seed(7);
    std::vector<int> numbers(100);
    std::ranges::generate(numbers, [] { return Random::Range(-1, 2); });
    return numbers;
  };
  const std::vector<int> numbers = draw();
  EXPECT_EQ(numbers, draw());
  // The upper bound 2 is excluded, but an empty range returns its start.
  EXPECT_THAT(std::set(numbers.begin(), numbers.end()), ElementsAre(-1, 0, 1));
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Utf8, NeverSplitsACharacter) {
  const std::string text = "a岛🌱";
  EXPECT_EQ(Utf8::Encode(Utf8::Decode(text)), text);
  // UTF-16 takes 1 + 1 + 2 units, UTF-8 takes 1 + 3 + 4 bytes. Three bytes would cut the second
  // character and three units the third, so each cut falls back to a whole one.
  EXPECT_EQ(Utf8::Length16(text), 4u);
  EXPECT_EQ(Utf8::FirstBytes(text, 3), "a");
  EXPECT_EQ(Utf8::FirstUnits16(text, 3), "a岛");
  // An overlong sequence and a truncated one each become a single replacement character.
  EXPECT_EQ(Utf8::Repair("\xC0\x80-\xE5\xB2"), "\uFFFD-\uFFFD");
}

TEST(Debug, WritesTheLineWithItsMarkupUnlessSilenced) {
  std::vector<std::string> lines;
  const int sink = Debug::AddSink([&lines](Debug::Severity, std::string_view line) { lines.emplace_back(line); });
  Debug::Log("plain");
  Debug::LogD("styled", "Shop", {.size = 20, .bold = true});
  Debug::DisableLogOutput = true;
  Debug::LogError("dropped");
  // Exceptions are still written while the output is disabled.
  Debug::LogException(std::runtime_error("kept"));
  Debug::DisableLogOutput = false;
  Debug::RemoveSink(sink);

  EXPECT_THAT(lines, ElementsAre(MatchesRegex("I .{23}│text_test:TestBody:[0-9]+│plain"),
                                 MatchesRegex("<size=20><color=#46bb97><b>D .{23}│Shop│styled</b></color></size>"),
                                 "std::runtime_error: kept"));
}

}  // namespace
