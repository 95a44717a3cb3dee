#include "base/pending.h"
#include "game/friends/friend_model.h"

PENDING Ref<data::PlayerData> FriendModel::GetPlayerData(int) { return nullptr; }

PENDING void FriendModel::NotificationHandler(const data::ChatBroadcastData& notice) {}
PENDING void FriendModel::SaveCacheData() {}
PENDING int FriendModel::ApplyCount() { return {}; }
