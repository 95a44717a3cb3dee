/*
 * Keeps one account record and one set of game data for the whole program, behind free functions.
 * The account holds identity, token and birthday and is written to the profile by `Save`;
 * currencies and level are in `gameData`, which `Save` does not write. `RegisterPlayerModel` hands
 * `Load` and `Clear` to the model manager, which connects them to login, disconnect and logout.
 */
#include "game/account/player_model.h"

#include "base/debug.h"
#include "framework/player_profile.h"
#include "game/account/qv_native_bridge.h"
#include "game/account/third_party_info.h"
#include "game/app/model_mgr.h"
#include "tables/game_constants.h"

namespace PlayerModel {

Event<> Event_OnSuppliesChanged;
Event<> Event_OnAvatarUrlChanged;
Event<> Event_OnNickNameChanged;

namespace {

PlayerGameData gameData;
PlayerAccountData account;
int modifyNameDiamond = 0;

void Save() { PlayerProfile::SaveAccountData(account); }

void TakeIdentity(const ThirdPartyInfo& info) {
  account.platformType = info.platform;
  account.platformId = info.platformId;
  account.nickName = info.nickName;
  account.avatarUrl = info.avatarUrl;
}

void Load(const network::GetLoginDataResponse& serverData) {
  // Without the base data nothing is touched, so the game data and the stored account stay as they
  // were.
  if (!serverData.has_base()) return Debug::LogError("从服务器拿到的玩家基础数据为null");
  gameData.LoadGameDataFromServer(serverData);
  account.nickName = serverData.base().nickname();
  account.avatarUrl = serverData.base().avatarurl();
  modifyNameDiamond = ConstValue(GameConst::kRenamePrice);
  Save();
}

// The account is left alone, so the token and user id outlast a disconnect or logout;
// `ResetAccountData` is what drops them.
void Clear() { gameData.ResetGameData(); }

}  // namespace

PlayerGameData& GameData() { return gameData; }
const PlayerAccountData& AccountData() { return account; }
int ModifyNameDiamond() { return modifyNameDiamond; }
bool IsRealNameCompleted() { return !account.birthday.empty(); }

void ModifyPlayerData(data::Variable supplies, int count) {
  gameData.ModifyPlayerData(supplies, count);
  Event_OnSuppliesChanged.Raise();
}

void InitializeAccountData() { account = PlayerProfile::LoadAccountData(); }
// The old birthday is read into the new record before the assignment replaces the old one, so the
// real-name check stays completed.
void ResetAccountData() { account = {.birthday = account.birthday}; }

void UpdateAccountData(const ThirdPartyInfo& info) {
  TakeIdentity(info);
  Save();
}

void UpdateAccountData(std::string token, int userId, std::string registerVersion, std::string birthday) {
  account.token = std::move(token);
  account.userId = userId;
  account.registerVerion = std::move(registerVersion);
  account.birthday = std::move(birthday);
  // An id once set is kept; the bridge is asked only while there is none.
  if (account.equipmentId.empty()) account.equipmentId = QVNativeBridge::GetEquipmentTag();
  Save();
}

void UpdateAccountData(int userId) {
  account.userId = userId;
  Save();
}

void SetBirthday(std::string birthday) {
  account.birthday = std::move(birthday);
  Save();
}

void BindThirdpartyInfo(const ThirdPartyInfo& info) {
  TakeIdentity(info);
  Event_OnAvatarUrlChanged.Raise();
  Event_OnNickNameChanged.Raise();
  // Stored after the events, whose listeners already find the new identity in memory.
  Save();
}

void ModifyName(std::string name) {
  gameData.CountNameChange();
  account.nickName = std::move(name);
  Event_OnNickNameChanged.Raise();
}

}  // namespace PlayerModel

void RegisterPlayerModel() {
  using namespace PlayerModel;
  ModelMgr::RegisterModel({.LoadGameDataFromServer = Load});
  // Clearing at a disconnect matters for the load that follows: loading adds blind boxes to the
  // dictionary without emptying it first.
  ModelMgr::RegisterDisconnect({.OnManualDisconnected = Clear, .OnManualReconnection = Load});
  ModelMgr::RegisterLogout({.Logout = Clear});
}
