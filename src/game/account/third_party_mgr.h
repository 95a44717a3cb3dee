// Signing in through an outside platform.
#pragma once

#include <functional>
#include <string>

#include "game/account/third_party_info.h"

namespace ThirdPartyMgr {

using SuccessCallback = std::function<void(const ThirdPartyInfo& info)>;
using FailureCallback = std::function<void(const std::string& message)>;

void Initialize();
/// Of the last sign-in in this run; its platform is `Nil` before any.
const ThirdPartyInfo& CurrentInfo();
/// The platform may show screens of its own.
void LoginIntent(data::PlatformType type, SuccessCallback success, FailureCallback failure);
void Logout(data::PlatformType type);

}  // namespace ThirdPartyMgr
