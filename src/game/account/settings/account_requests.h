// The web requests that act on the signed-in account.
#pragma once

#include "base/handle.h"
#include "base/json.h"
#include "framework/web_request_util.h"
#include "game/account/third_party_info.h"

namespace AccountRequests {

/// With the account's token. An answer that comes after a logout is dropped.
void Post(const std::string& path, const Json& body, WebRequestUtil::Callback callback);

/// Binds the account to the platform of a sign-in, and tells the player how that went. The account takes the
/// platform's name, and keeps its own where the platform gave none.
void RequestBind(ThirdPartyInfo info, Action onBound);

}  // namespace AccountRequests
