// Who the player is, and what the player has.
#pragma once

#include <string>

#include "game/account/player_game_data.h"
#include "tables/records/account_records.h"

struct ThirdPartyInfo;

namespace PlayerModel {

/// After every `ModifyPlayerData`.
extern Event<> Event_OnSuppliesChanged;
extern Event<> Event_OnAvatarUrlChanged;
extern Event<> Event_OnNickNameChanged;

PlayerGameData& GameData();
const PlayerAccountData& AccountData();
/// What a change of the nickname costs once the free one is used.
int ModifyNameDiamond();
bool IsRealNameCompleted();

/// Only for `ComUtil::ModifySupplies`.
void ModifyPlayerData(data::Variable supplies, int count);

/// Reads the stored account.
void InitializeAccountData();
/// Clears the account in memory, but for its birthday.
void ResetAccountData();

// These also store the account.

/// After a sign-in during the launch.
void UpdateAccountData(const ThirdPartyInfo& info);
/// After the web server has given a token.
void UpdateAccountData(std::string token, int userId, std::string registerVersion, std::string birthday);
void UpdateAccountData(int userId);
/// After the real-name check.
void SetBirthday(std::string birthday);
void BindThirdpartyInfo(const ThirdPartyInfo& info);

/// Counts the change. The name is stored with the account's next change.
void ModifyName(std::string name);

}  // namespace PlayerModel
