// Tells the attribution service what players do.
#pragma once

#include "base/strings.h"

namespace AttributionEventName {

inline constexpr char ModleName_EventName[] = "ModleName_EventName";
inline constexpr char Test_Test1[] = "Test_Test1";

}  // namespace AttributionEventName

namespace AttributionMgr {

void SendAttributionEventRepeat(std::string_view token);

}  // namespace AttributionMgr
