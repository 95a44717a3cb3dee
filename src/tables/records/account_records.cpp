/*
 * Gives the stored account and the sign-in request JSON forms that repeat the structs' member
 * names letter for letter.
 */
#include "tables/records/account_records.h"

#include "base/json_form.h"

JSON_FORM(PlayerAccountData, userId, token, equipmentId, platformType, platformId, registerVerion, nickName, avatarUrl,
          birthday)
JSON_FORM(RequestTokenData, platform_type, platform_identity, tunnel, version, device, equipment_type,
          equipment_identity, country, url, nickname, user_id)
