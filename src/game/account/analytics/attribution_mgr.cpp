/*
 * Sends events, named by their tokens, to the attribution receiver of the common analytics
 * service. Events can repeat freely or be limited to once per device, which is remembered in the
 * preferences. StartAttribution is declared with GameAnalysisMgr but defined here, where it can
 * reach the local Report.
 */
#include "game/account/analytics/attribution_mgr.h"

#include "base/debug.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "platform/preferences.h"
#include "platform/services/services.h"

namespace {

void Report(std::string operation, std::string_view token, AnalyticsRecord::Parameters parameters = {}) {
  Services::Analytics().Report(
      {AnalyticsRecord::Receiver::Attribution, std::move(operation), std::string(token), std::move(parameters)});
}

}  // namespace

void GameAnalysisMgr::StartAttribution() { Report("start", ""); }

namespace AttributionMgr {

void SendAttributionEventRepeat(std::string_view token) {
  Debug::Log(Format("Attribution event: {0}", token));
  Report("event", token);
}

void SendAttributionEventNoRepeat(const std::string& token) {
  if (CheckAttributionEventPreference(token)) return;
  SendAttributionEventRepeat(token);
  // The token itself is the key, so two events that share a token also share this flag. Saving at
  // once keeps it across a restart.
  Preferences::SetInt(token, 1);
  Preferences::Save();
}

bool CheckAttributionEventPreference(const std::string& token) { return Preferences::GetInt(token) != 0; }

void Attribution_PlayerLevel_Up_Event_Send(int level) {
  constexpr int kLastReportedLevel = 30;
  if (level <= kLastReportedLevel) Report("event", "");
}

void PayEventSend(std::string_view token) {
  Report("event", token, {{"revenue", "0.01"}, {"currency", "EUR"}, {"transaction", "transactionId"}});
}

}  // namespace AttributionMgr
