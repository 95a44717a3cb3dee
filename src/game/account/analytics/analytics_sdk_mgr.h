// The analytics service.
#pragma once

#include "base/strings.h"

namespace AnalyticsSdkMgr {

void Initialization();
void OnEvent(std::string_view name);

}  // namespace AnalyticsSdkMgr
