// The player's friends.
#pragma once

#include "base/event.h"
#include "base/ref.h"
#include "data.pb.h"

namespace FriendModel {

/// Empty for somebody who is no friend.
Ref<data::PlayerData> GetPlayerData(int userId);
void NotificationHandler(const data::ChatBroadcastData& notice);
void SaveCacheData();
int ApplyCount();
inline Event<int> Event_ApplyCountChange;

void RequestAddFriend(int userId);
bool IsAddFriendPending(int userId);
void AddBlackList(const data::PlayerData& player);
}  // namespace FriendModel
