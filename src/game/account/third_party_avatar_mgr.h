// Players' pictures, downloaded once and kept.
#pragma once

#include <functional>
#include <string>

#include "base/ref.h"

struct Sprite;

namespace ThirdPartyAvatarMgr {

using Callback = std::function<void(const std::string& url, Ref<Sprite> sprite)>;

/// Calls back only if the picture can be had, and at once if it is kept already.
void GetThirdPartyAvatar(const std::string& url, Callback callback);
void ClearCachedAvatar();

}  // namespace ThirdPartyAvatarMgr
