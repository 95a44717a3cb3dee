// Players' pictures, downloaded once and kept.
#pragma once

#include <functional>
#include <string>
#include "base/ref.h"

struct Sprite;

namespace ThirdPartyAvatarMgr {
void ClearCachedAvatar();

/// Calls back only if the picture can be had.
void GetThirdPartyAvatar(const std::string& url,
                         std::function<void(const std::string& url, Ref<Sprite> sprite)> callback);

}  // namespace ThirdPartyAvatarMgr
