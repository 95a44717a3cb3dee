/*
 * Checks how ages, countdowns and offline times become short English texts, with the clock set to
 * a fixed moment. The tables come from the real resources, so both callbacks must be registered
 * before the language is set up, and are removed and the tables unloaded at the end for the sake
 * of later tests.
 */
#include "l10n/time_texts.h"

#include "base/clock.h"
#include "framework/timer_mgr.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_table_mgr.h"
#include "resources/res_mgr.h"
#include "support/engine_test.h"
#include "tables/table_data_mgr.h"

namespace {

using TimeTextsTest = EngineTest;

TEST_F(TimeTextsTest, ChooseTheLargestUnit) {
  const auto provide = [](const std::string& name) { return ResMgr::LoadText(name).value_or(""); };
  const int texts = TextTableMgr::Event_OnLoadOneTableData.Add(provide);
  const int tables = TableDataMgr::Event_OnLoadOneTableData.Add(provide);
  L10Mgr::Initialize();
  L10Mgr::SetCurrentLanguage(TableDataMgr::GetSingleLanguageTableData(TableDataMgr::LanGuageID_EN));
  constexpr std::int64_t kNow = 1'800'000'000;
  TimerMgr::ResetSeverTimestamp(kNow * kMsPerSecond, 8 * kSecondsPerHour);

  EXPECT_EQ(ComUtil::ConverTimestampToTimeString(kNow - 150 * kSecondsPerDay), "150 d ago");
  // A moment 500 seconds in the future has a negative age and still reads as just now.
  EXPECT_EQ(ComUtil::ConverTimestampToTimeString(kNow + 500), "Just now");
  // Units round down: 3599 / 60 is 59 whole minutes.
  EXPECT_EQ(ComUtil::ConverOfflineTimeToTimeString(kNow - 3599), "Offline 59 min");
  // 90000 is 86400 + 3600, so one day and one hour.
  EXPECT_EQ(ComUtil::ConverTimestampToCountdown(90000), "1d 1h");
  EXPECT_EQ(ComUtil::GetShopTimeStr(50 * kSecondsPerHour), "2d 2h");
  // A chat line's age, at each edge of its units.
  const std::pair<float, const char*> ages[] = {
      {-30, "Just now"},
      {59, "Just now"},
      {60, "1 min ago"},
      {7 * 60 + 5, "7 min ago"},
      {3599, "59 min ago"},
      {3600, "1 h ago"},
      {23 * kSecondsPerHour, "23 h ago"},
      {kSecondsPerDay - 1, "23 h ago"},
      {kSecondsPerDay, "1 d ago"},
      {3 * kSecondsPerDay + 5 * kSecondsPerHour, "3 d ago"},
  };
  for (const auto& [age, text] : ages) EXPECT_EQ(ComUtil::GetTimeStr3(age), text) << age << " s";
  // The expected text is computed in the local zone, so the test holds on a machine in any zone.
  EXPECT_EQ(ComUtil::ConverChatTimeToTimeString(kNow), Clock::ToLocal(kNow * kMsPerSecond).ToString("HH:mm"))
      << "the server's zone plays no part";

  TextTableMgr::Event_OnLoadOneTableData.Remove(texts);
  TableDataMgr::Event_OnLoadOneTableData.Remove(tables);
  TextTableMgr::UnloadAllTableData();
  TableDataMgr::UnloadAllTableData();
}

}  // namespace
