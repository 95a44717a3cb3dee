#include "base/pending.h"
#include "game/friends/friend_model.h"
#include "game/friends/report_ui_ctrl.h"

PENDING Ref<data::PlayerData> FriendModel::GetPlayerData(int) { return nullptr; }

PENDING void FriendModel::NotificationHandler(const data::ChatBroadcastData& notice) {}
PENDING void FriendModel::SaveCacheData() {}
PENDING int FriendModel::ApplyCount() { return {}; }
PENDING void FriendModel::RequestAddFriend(int userId) {}
PENDING void FriendModel::AddBlackList(const data::PlayerData& player) {}
PENDING void ReportUICtrl::OnShow(const data::PlayerData&) {}
PENDING bool FriendModel::IsAddFriendPending(int) { return false; }
