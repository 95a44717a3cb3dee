/*
 * Gives several FriendModel methods bodies that do nothing or answer with null, zero or false,
 * whatever they are passed.
 */
#include "base/pending.h"
#include "game/friends/friend_model.h"

// The result is null for any id, so test it before use.
PENDING Ref<data::PlayerData> FriendModel::GetPlayerData(int) { return nullptr; }

PENDING void FriendModel::NotificationHandler(const data::ChatBroadcastData& notice) {}
PENDING void FriendModel::SaveCacheData() {}
PENDING int FriendModel::ApplyCount() { return {}; }
PENDING void FriendModel::RequestAddFriend(int userId) {}
PENDING void FriendModel::AddBlackList(const data::PlayerData& player) {}
PENDING bool FriendModel::IsAddFriendPending(int) { return false; }
PENDING bool FriendModel::IsInBlackList(int) { return false; }
PENDING void FriendModel::Event_ConfirmUIDeleteResponseHandler(bool, const std::any&) {}
