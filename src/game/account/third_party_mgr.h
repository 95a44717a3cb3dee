// Signing in through an outside platform.
#pragma once

#include <functional>
#include <string>

#include "game/account/third_party_info.h"

namespace ThirdPartyMgr {

using SuccessCallback = std::function<void(const ThirdPartyInfo& info)>;
using FailureCallback = std::function<void(const std::string& message)>;

/// Forgets any earlier sign-in.
void Initialize();
/// Of the last sign-in in this run; its platform is `Nil` before any.
const ThirdPartyInfo& CurrentInfo();
/// As "Google".
std::string NameOf(data::PlatformType type);

// Only the latest caller hears the answer.

/// The platform may show screens of its own. One that is not supported fails.
void LoginIntent(data::PlatformType type, SuccessCallback success, FailureCallback failure);
/// Only Google answers.
void LoginSilently(data::PlatformType type, SuccessCallback success, FailureCallback failure);
void Logout(data::PlatformType type);

// The native layer's answers.
void LoginSuccessful(const std::string& text);
void LoginFailed(const std::string& text);
/// A sign-in answer as it may be logged.
std::string WithoutIdentity(const std::string& text);

}  // namespace ThirdPartyMgr
