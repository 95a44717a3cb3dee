// Players' pictures, downloaded once and kept.
#pragma once

namespace ThirdPartyAvatarMgr {
void ClearCachedAvatar();

}  // namespace ThirdPartyAvatarMgr
