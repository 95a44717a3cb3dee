/*
 * Looks an event id up in the analytics table and sends the event to the services that its row
 * selects. The public overloads turn their value into text and meet in BaseGameAnalysisMethod,
 * which drops unknown ids and once-only events already reported, then lets AnalysisClassification
 * distribute the rest. Initialize also subscribes to level and trophy changes, whose event ids are
 * computed. The list of once-only events is held in memory for one account and saved in the
 * player's profile.
 */
#include "game/account/analytics/game_analysis_mgr.h"

#include "base/debug.h"
#include "framework/player_profile.h"
#include "game/account/analytics/analytics_sdk_mgr.h"
#include "game/account/analytics/attribution_mgr.h"
#include "game/account/player_model.h"
#include "game/account/qv_native_bridge.h"
#include "tables/table_data_mgr.h"

namespace GameAnalysisMgr {
namespace {

using Value = std::optional<std::string>;

/// The bits of a row's `type`.
enum Destination { kGameAnalytics = 1, kFacebook = 2, kGoogle = 4, kAttribution = 8 };

/// The once-only events that have been reported, and the account that they belong to.
std::vector<int> statisticsList;
// Empty after Initialize, which makes the next once-only event load the list again.
std::optional<int> listOwner;

/// True the first time for this account.
bool RecordFirstTime(int eventId) {
  const int userId = PlayerModel::AccountData().userId;
  // Stores the new owner and compares the old one in a single step. An empty owner differs from
  // every id, so the first call loads the list too, and so does a change of account.
  if (std::exchange(listOwner, userId) != userId) statisticsList = PlayerProfile::LoadFirstGameAnlysis();
  if (std::ranges::count(statisticsList, eventId) > 0) return false;
  statisticsList.push_back(eventId);
  // Saved before the event goes out, so a restart in between cannot lead to a second report.
  PlayerProfile::SaveFirstGameAnlysis(statisticsList);
  return true;
}

/// A value without a name takes the event name of the first service that gets it.
void AnalysisClassification(const GameAnlysisTableData& row, std::string parameterName, const Value& value) {
  const auto goesTo = [&](Destination destination, const std::string& eventName) {
    // The first match fills the name and later services keep it. With type 5, which is 1 + 4, and
    // no name given, Google receives the game analytics name as its parameter name.
    if ((row.type & destination) && parameterName.empty()) parameterName = eventName;
    return (row.type & destination) != 0;
  };
  if (const std::string name = row.analyticsSdk; goesTo(kGameAnalytics, name)) {
    value ? AnalyticsSdkMgr::OnEvent(name, parameterName, *value) : AnalyticsSdkMgr::OnEvent(name);
    Debug::Log("Analytics event: " + name);
  }
  if (const std::string name = row.facebook; goesTo(kFacebook, name)) Debug::Log("facebook 事件统计  :  " + name);
  if (const std::string name = row.google; goesTo(kGoogle, name)) {
    // Without a value the parameter name is blanked as well, even if goesTo has just filled it.
    QVNativeBridge::MobileAnalyticsEvent(name, value ? parameterName : "", value.value_or(""));
  }
  // Only the token goes out here; parameter name and value are not passed on.
  if (row.type & kAttribution) AttributionMgr::SendAttributionEventRepeat(row.attribution);
}

void BaseGameAnalysisMethod(int eventId, const std::string& parameterName, const Value& value) {
  const auto row = TableDataMgr::TryGetSingleGameAnlysisTableData(eventId);
  if (!row) return Debug::LogError(Format("本次统计行为不在打点表中：{0}", eventId));
  // The row is checked first, so an event that may repeat neither loads nor changes the once-only
  // list.
  if (row->firstTime && !RecordFirstTime(eventId)) return;
  const std::string description = row->analyticsSdk;
  Debug::Log(Format(
      row->firstTime ? "首次打点统计：Id：{0}；描述：{1}；value：{2}" : "本次打点统计：Id：{0}；描述：{1}；value：{2}",
      eventId, description, value.value_or("")));
  AnalysisClassification(*row, parameterName, value);
}

void ReportLevel() {
  constexpr int kLevel5Event = 3201;  // and one more for each level up to 20
  constexpr int kLevel25Event = 3217;
  constexpr int kLevel30Event = 3218;
  const int level = PlayerModel::GameData().Level();
  // Level 7 gives 3201 + 7 - 5 = 3203, and level 20 gives 3216, just below the id for level 25.
  // Levels 21 to 24 and 26 to 29 report nothing.
  if (level >= 5 && level <= 20) GameAnalysisMethod(kLevel5Event + level - 5);
  if (level == 25) GameAnalysisMethod(kLevel25Event);
  if (level == 30) GameAnalysisMethod(kLevel30Event);
}

void ReportTrophies() {
  constexpr int kFirstBandEvent = 3801;
  constexpr int kTrophiesPerBand = 500;
  constexpr int kBands = 6;
  // 1200 trophies give band 2 and event 3802. From 3000 on the band stays at 6, event 3806, and
  // below 500 nothing is reported.
  const int band = std::min(PlayerModel::GameData().PvpScore() / kTrophiesPerBand, kBands);
  // Runs at every trophy change, even within the same band; only a row marked firstTime holds back
  // the repeats.
  if (band > 0) GameAnalysisMethod(kFirstBandEvent + band - 1);
}

}  // namespace

void Initialize() {
  listOwner.reset();
  PlayerModel::GameData().Event_OnLevelChanged.Add(ReportLevel);
  PlayerModel::GameData().Event_OnTrophyChanged.Add(ReportTrophies);
}

// No value at all differs from an empty text, which still goes out as a parameter.
void GameAnalysisMethod(int eventId) { BaseGameAnalysisMethod(eventId, "", std::nullopt); }
void GameAnalysisMethod(int eventId, int value) { GameAnalysisMethod(eventId, "", value); }
void GameAnalysisMethod(int eventId, float value) { GameAnalysisMethod(eventId, Format("{0}", value)); }
void GameAnalysisMethod(int eventId, const std::string& value) { GameAnalysisMethod(eventId, "", value); }

void GameAnalysisMethod(int eventId, const std::string& parameterName, int value) {
  GameAnalysisMethod(eventId, parameterName, std::to_string(value));
}

void GameAnalysisMethod(int eventId, const std::string& parameterName, const std::string& value) {
  BaseGameAnalysisMethod(eventId, parameterName, value);
}

void D(int tableId) { Debug::Log(Format("数据统计: 统计表id {0}", tableId)); }

}  // namespace GameAnalysisMgr
