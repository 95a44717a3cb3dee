/*
 * Pins down the exact output of the helpers that format numbers and times, limit typed text, find
 * blocked words, and read versions and colours. The cases sit mainly at the edges, such as the
 * last value before a unit changes or a cut inside a character.
 */
#include "framework/com_util/input_checks.h"
#include "framework/com_util/number_texts.h"
#include "framework/math_util.h"
#include "framework/time_util.h"
#include "support/log_capture.h"
#include "tables/table_data_mgr.h"

namespace {

using namespace ComUtil;

TEST(Formats, NumbersAndTimes) {
  // The unit is chosen before rounding: 999999 stays in K and its 999.999 is shown as 1000.0.
  // Seconds are rounded before they are split up, so 59.9996 turns into a full minute.
  const std::pair<std::string, const char*> cases[] = {
      {ConvertIntToString_K(999), "999"},
      {ConvertIntToString_K(1000), "1K"},
      {ConvertIntToString_K(1500), "1.5K"},
      {ConvertIntToString_K(999999), "1000.0K"},
      {ConvertIntToString_K(2e6f), "2M"},
      {ConvertIntToString_K(3e9f), "3.0B"},
      {ConvertIntToString_K(1e12f), "999B+"},
      {ConvertIntToString_Space(1234567), "1 234 567"},
      {ConvertBytesToKB(1023), "1023B"},
      {ConvertBytesToKB(1536), "1.50KB"},
      {ConvertBytesToKB(1 << 20), "1.00MB"},
      {TimeUtil::ConvertSecondsToDateTime_Colon(59.9996f), "00:01:00"},
      {TimeUtil::ConvertSecondsToDateTime_Colon(3599, true), "59:59"},
      {TimeUtil::ConvertSecondsToDateTime_Colon(-5), "00:00:00"},
      {TimeUtil::ConvertSecondsToDateTimeString_DHMS(3725), "01h02m05s"},
      {TimeUtil::ConvertSecondsToDateTimeString_DHMS(86405, true), "1d0h0m5s"},
      {GetTimeStr(3725), "01:02:05"},
      {GetTimeStr2(125), "02:05"},
      {GetTimeStr2(1000 * 3600), "999:00:00"},
      {GetTimeStr4(5), "00m5s"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(Formats, LimitsNeverBreakACharacter) {
  // A result of 0 refuses the character. Ten bytes are taken, so the three of 好 would exceed 12,
  // while one more letter fits.
  EXPECT_EQ(OnValidateInput("0123456789", U'好', 12, false), 0);
  EXPECT_EQ(OnValidateInput("0123456789", 'a', 12, true), 'a');
  EXPECT_EQ(OnValidateInput("", '@', 12, true), 0);
  EXPECT_EQ(CutToBytes("你好", 4), "你\uFFFD");
  EXPECT_EQ(CutToBytes("你好", 3), "你");
  // This limit counts UTF-16 units: the emoji takes two, and the half that is left becomes the
  // replacement character.
  EXPECT_EQ(CheckInputStringLenght("a😀b", 2), "a\uFFFD");
  EXPECT_EQ(CheckInputStringLenght("ab", 5), "ab");
}

TEST(Formats, BlockedWordsAreFoundThroughPunctuation) {
  // Answers every table request with the same two rows. The handler and the loaded tables are both
  // dropped at the end, or later tests would find these words.
  const int provider = TableDataMgr::Event_OnLoadOneTableData.Add(
      [](const std::string&) { return std::string(R"([{"id":1,"content":"混蛋"},{"id":2,"content":"bad"}])"); });
  EXPECT_EQ(CheckWordBlock("so b.a $d"), "bad");
  EXPECT_EQ(CheckWordBlock("混，　蛋"), "混蛋");
  EXPECT_EQ(CheckWordBlock("Bad"), "");
  TableDataMgr::Event_OnLoadOneTableData.Remove(provider);
  TableDataMgr::UnloadAllTableData();
}

TEST(Formats, VersionsAndColoursAreFoundInsideText) {
  LogCapture log;
  EXPECT_EQ(CompareVersion("v1.2.10", "1.2.9"), 1);
  // With equal leading parts, the version with fewer parts is the lower one.
  EXPECT_EQ(CompareVersion("1.2", "1.2.0"), -1);
  EXPECT_EQ(ColorUtil::ParseHexString("tint #FF000080!"), Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(ColorUtil::ParseHexString("#fff"), Colors::kBlack);
  EXPECT_EQ(log.Take().size(), 2);
}

}  // namespace
