// The account as this device stores it, and the request that gets its token.
#pragma once

#include <string>

#include "base/json_fwd.h"

struct PlayerAccountData {
  int userId = 0;     // 0 while the device has no account
  std::string token;  // a credential: never logged, stored only encrypted
  std::string equipmentId;
  int platformType = 0;
  std::string platformId;
  std::string registerVerion;
  std::string nickName;
  std::string avatarUrl;
  std::string birthday;  // empty until the real-name check
};
DECLARE_JSON_FORM(PlayerAccountData);

/// The body of the web server's sign-in request.
struct RequestTokenData {
  int platform_type = 0;
  std::string platform_identity;
  int tunnel = 0;  // the id of the version-control answer
  std::string version;
  std::string device;
  int equipment_type = 0;  // 1 phone, 2 tablet
  std::string equipment_identity;
  std::string country;
  std::string url;  // of the avatar
  std::string nickname;
  int user_id = 0;
};
DECLARE_JSON_FORM(RequestTokenData);
