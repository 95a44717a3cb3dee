// The player's friends.
#pragma once

#include <any>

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
bool IsInBlackList(int userId);
/// The answer of the dialog that asks before a friend is deleted.
void Event_ConfirmUIDeleteResponseHandler(bool confirmed, const std::any& player);
}  // namespace FriendModel
