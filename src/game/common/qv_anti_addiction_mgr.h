// Limits the hours in which minors may play.
#pragma once

#include <string>
#include "base/event.h"

namespace QVAntiAddictionMgr {
/// Play is not allowed now.
inline Event<> Event_IsGameDisableTime;

/// Whether the player may play now.
bool Initialize(bool strictMode, bool certified, bool skipCheck, const std::string& birthday);
/// Once a frame.
void Update();

}  // namespace QVAntiAddictionMgr
