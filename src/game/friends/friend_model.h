// The player's friends: the server's friend record, the last search, the local black list, and the requests that
// change them. The friend screen, the player card, the chat and the guild call it.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "data.pb.h"
#include "network.pb.h"
#include "tables/records/social_records.h"

enum class FriendUIWindowsEnum { MyFriend, SearchFriend, ApplyFriend, BlackList };

/// What a friend request's reply needs to know of its request.
struct FriendRequestAdditional {
  int cmd = 0;
  int userID = 0;
  bool deleteAll = false;
  std::string nickName;
  std::optional<data::PlayerData> playerData;
  bool apply = false;

  FriendRequestAdditional& SetNickname(std::string name) {
    nickName = std::move(name);
    return *this;
  }
  FriendRequestAdditional& SetPlayerData(const data::PlayerData& player) {
    playerData = player;
    return *this;
  }
};

namespace FriendModel {

/// The open friend screen must redraw its tab.
inline Event<> Event_DataRefresh;
/// With the number of applications.
inline Event<int> Event_ApplyCountChange;

inline FriendUIWindowsEnum friendUIWindowsType = FriendUIWindowsEnum::MyFriend;
/// From the cache row; nothing changes it afterwards.
inline bool RefuseAnyApply = false;
inline data::FriendData friendData;
inline network::SearchUserResponse searchUserData;
inline std::vector<BlackPlayerData> blackDataList;
/// The user ids with a request on its way, by command.
inline std::map<int, std::vector<int>> serverRquestDic;

int FriendCap();
/// Empty for somebody who is no friend.
Ref<data::PlayerData> GetPlayerData(int userId);
int ApplyCount();
inline int applyCount() { return ApplyCount(); }
/// Whether a friend request to that user is still on its way or has been sent since the login.
bool IsAddFriendPending(int userId);

void RequestAddFriend(int userId);
void RequestAgreeApplyFriend(const data::PlayerData& player);
/// One application, or with `deleteAll` every one.
void RequestRemoveApplyFriend(const data::PlayerData* player, bool deleteAll);
void RequestDeleteFriend(const data::PlayerData& player);
/// Calls back with whether the reply brought the data.
void LoadGameDataFromServer(std::function<void(bool)> callback = {});
void RequestVisitFriend(int userId);
void RequestSearchUser(const std::string& nickname);
void RequestOpenRefuseAnyApply(bool state);
void RequestOpenOrCloseApplySet();
/// The answer of the dialog that asks before a friend is deleted.
void Event_ConfirmUIDeleteResponseHandler(bool confirmed, const std::any& player);

void AddFriend(const data::PlayerData& player);
void DeleteFriend(int userId);
void AddApplyPlayer(const data::PlayerData& player);
void RemoveApplyPlayer(int userId);
void RemoveAllApplyPlayer();

void AddBlackList(const data::PlayerData& player);
bool IsInBlackList(int userId);
void RemoveBlackList(int userId);

/// The friend notices of the chat connection: an application, a new friend, a friend gone.
void NotificationHandler(const data::ChatBroadcastData& notice);
void SaveCacheData();
void LoadGameDataFromLocal();

}  // namespace FriendModel
