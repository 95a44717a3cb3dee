// Tells the attribution service what players do.
#pragma once

#include <string>
#include <string_view>

/// The service issues a token for each event.
namespace AttributionEventName {

inline constexpr char ModleName_EventName[] = "module";
inline constexpr char Test_Test1[] = "test01";

}  // namespace AttributionEventName

namespace AttributionMgr {

void SendAttributionEventRepeat(std::string_view token);
/// Once on this device.
void SendAttributionEventNoRepeat(const std::string& token);
/// Whether that has happened.
bool CheckAttributionEventPreference(const std::string& token);
void Attribution_PlayerLevel_Up_Event_Send(int level);
void PayEventSend(std::string_view token);

}  // namespace AttributionMgr
