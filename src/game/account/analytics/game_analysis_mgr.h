// The single entry for analytics events.
#pragma once

#include <string>

namespace GameAnalysisMgr {

/// At the start of the app.
void StartAttribution();
/// At the end of every launch.
void Initialize();

void GameAnalysisMethod(int eventId);
void GameAnalysisMethod(int eventId, int value);
void GameAnalysisMethod(int eventId, float value);
void GameAnalysisMethod(int eventId, const std::string& value);
void GameAnalysisMethod(int eventId, const std::string& parameterName, int value);
void GameAnalysisMethod(int eventId, const std::string& parameterName, const std::string& value);

/// Only logs the id.
void D(int tableId);

}  // namespace GameAnalysisMgr
