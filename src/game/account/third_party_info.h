// Who the player is on an outside sign-in platform.
#pragma once

#include <string>

#include "data.pb.h"

struct ThirdPartyInfo {
  data::PlatformType platform = data::PlatformTypeNil;
  std::string nickName;
  std::string avatarUrl;
  std::string platformId;  ///< Signs the account in, so it is never logged.
  /// The platform gave no name, and `nickName` was drawn at random.
  bool nameDrawn = false;
};
