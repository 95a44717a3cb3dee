/*
 * Keeps the player's friend data in step with the server and the black list in a local cache row.
 * A Request function sends its message together with a FriendRequestAdditional; when the reply
 * succeeds, ApplySuccess changes friendData or searchUserData from that record, and
 * CheckingAndRefreshing tells the open screen to redraw. Server notices come in through
 * NotificationHandler, which shares AddFriend and DeleteFriend with the replies. serverRquestDic
 * holds back a repeat of a request already sent. RegisterFriendModel hooks loading and saving into
 * ModelMgr.
 */
#include "game/friends/friend_model.h"

#include <algorithm>

#include "base/debug.h"
#include "base/json.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/chat/chat_model.h"
#include "game/friends/friend_ui_ctrl.h"
#include "game/hud/tips.h"
#include "game/map/manager/map_mgr.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "storage/cache_rows.h"
#include "tables/game_constants.h"
#include "ui/ui_mgr.h"

namespace FriendModel {
namespace {

constexpr Debug::Logger friendDebug{"FriendModel"};

constexpr TextId kFriendsFullText{204000023}, kAppliedText{208000054}, kBlockedText{208000051};
constexpr TextId kAlreadyBlockedText{208000052}, kDeletedText{204000014};
constexpr int kBlockEvent = 11506;

/// The codes that a friend request answers with a tip and survives.
const std::map<int, TextId> kCodeTips{
    {network::StatusFriendDestUserExisted, 208000055},        {network::StatusFriendDestUserNotExisted, 204000009},
    {network::StatusFriendDestUserFriendsLimited, 204000024}, {network::StatusFriendUserNotInList, 208000056},
    {network::StatusFriendAlreadyInApplication, 208000054},
};

void ShowTip(TextId text) { AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(text)); }

bool IsPending(int command, int userId) {
  const auto& users = serverRquestDic[command];
  return std::ranges::find(users, userId) != users.end();
}

void AddPending(int command, int userId) { serverRquestDic[command].push_back(userId); }

// Erases one entry at most, which is enough because the Request functions test IsPending before
// they add an id.
void RemovePending(int command, int userId) {
  auto& users = serverRquestDic[command];
  if (const auto found = std::ranges::find(users, userId); found != users.end()) users.erase(found);
}

// Empties the lists but keeps their commands. An id whose reply was lost with the connection would
// otherwise go on blocking that request.
void ClearPending() {
  for (auto& [command, users] : serverRquestDic) users.clear();
}

void RaiseApplyCount() { Event_ApplyCountChange.Raise(ApplyCount()); }

bool HasApplied(int userId) {
  // cmp_equal compares by value whatever the signedness of the two ids, so a negative int never
  // matches a large unsigned one.
  return std::ranges::any_of(friendData.applicationlist(),
                             [userId](const auto& item) { return std::cmp_equal(item.player().userid(), userId); });
}

bool FriendScreenOpen() { return UIMgr::IsOpen<FriendUICtrl>(); }

/// Online friends first, each group the most recently active first.
void SortFriends() {
  auto& list = *friendData.mutable_friendlist();
  if (list.size() <= 1) return;
  std::vector<data::PlayerData> friends(list.begin(), list.end());
  std::ranges::stable_sort(friends, std::greater{}, &data::PlayerData::offlinetime);
  // Moving an entry to the front shifts only the ones before it, so the next index is still the
  // next unvisited friend. For A offline, B online and C, B at index 1 goes first, giving B, A, C,
  // and the loop goes on with C at index 2.
  for (size_t index = 0; index < friends.size(); ++index) {
    if (!friends[index].isonline()) continue;
    data::PlayerData online = std::move(friends[index]);
    friends.erase(friends.begin() + static_cast<std::ptrdiff_t>(index));
    friends.insert(friends.begin(), std::move(online));
  }
  list.Clear();
  for (data::PlayerData& player : friends) *list.Add() = std::move(player);
}

/// Nobody is offered as a friend to add who is one already, or is the player himself.
void DropFriendsFromSearch() {
  // Runs after a search reply and after a new friend is added, since either can put a friend among
  // the results.
  auto& found = *searchUserData.mutable_list();
  const int self = PlayerModel::AccountData().userId;
  found.erase(std::remove_if(found.begin(), found.end(),
                             [self](const data::PlayerData& player) {
                               return std::cmp_equal(player.userid(), self) || GetPlayerData(player.userid());
                             }),
              found.end());
}

// Raises a redraw only when the open tab shows what the command changed. Adding, visiting and the
// refusal switch fall to the default and redraw nothing.
void CheckingAndRefreshing(int command) {
  if (!FriendScreenOpen()) return;
  const FriendUIWindowsEnum tab = friendUIWindowsType;
  bool refresh = false;
  switch (command) {
    case cmd::AgreeApplication:
      // The accepted player leaves one list and enters the other, so either tab is out of date.
      refresh = tab == FriendUIWindowsEnum::MyFriend || tab == FriendUIWindowsEnum::ApplyFriend;
      break;
    case cmd::RemoveApplication:
      refresh = tab == FriendUIWindowsEnum::ApplyFriend;
      break;
    case cmd::DeleteFriend:
      refresh = tab == FriendUIWindowsEnum::MyFriend;
      break;
    case cmd::GetFriendData:
      refresh = true;
      break;
    case cmd::SearchFriend:
      refresh = tab == FriendUIWindowsEnum::SearchFriend;
      break;
    default:
      break;
  }
  if (refresh) Event_DataRefresh.Raise();
}

void ApplySuccess(const FriendRequestAdditional& request, const network::SearchUserResponse& reply) {
  switch (request.cmd) {
    case cmd::AddFriend:
      ShowTip(kAppliedText);  // stays pending until the next login
      break;
    case cmd::AgreeApplication:
      // The player was put in the request when it was sent, so nothing has to be read from the
      // reply, whose body is empty.
      if (request.playerData) AddFriend(*request.playerData);
      RemoveApplyPlayer(request.userID);
      RemovePending(request.cmd, request.userID);
      break;
    case cmd::RemoveApplication:
      // Removing all also drops the pending marks of single removals, as their applications are
      // gone.
      if (request.deleteAll) {
        RemoveAllApplyPlayer();
        serverRquestDic[request.cmd].clear();
      } else {
        RemoveApplyPlayer(request.userID);
        RemovePending(request.cmd, request.userID);
      }
      break;
    case cmd::DeleteFriend:
      RemovePending(request.cmd, request.userID);
      DeleteFriend(request.userID);
      ShowTip(kDeletedText);
      break;
    case cmd::VisitFriend:
      RemovePending(request.cmd, request.userID);
      break;
    case cmd::SearchFriend:
      searchUserData = reply;
      DropFriendsFromSearch();
      break;
    case cmd::UpdateApplyFlag:
      friendData.set_refuseapply(request.apply);
      break;
    default:
      break;
  }
  CheckingAndRefreshing(request.cmd);
}

/// One handler for every friend request but the friend data.
ServerCallback RequestGeneralReplyHandler(FriendRequestAdditional request) {
  // Only the search has a body; the others parse as an empty one.
  return OnAnyReply<network::SearchUserResponse>([request](int code, const network::SearchUserResponse& reply) {
    if (code == network::StatusSuccess) {
      ApplySuccess(request, reply);
      return true;
    }
    // A listed code shows its tip and counts as handled; for any other the handler returns false.
    const auto tip = kCodeTips.find(code);
    if (tip == kCodeTips.end()) return false;
    ShowTip(tip->second);
    return true;
  });
}

// Writes the command into the request, as ApplySuccess switches on it; callers fill in the other
// fields that their command needs.
void Send(int command, const Schema::Record& message, FriendRequestAdditional request, std::string label) {
  request.cmd = command;
  GameMgr::GameNetMgr().Send(command, message, RequestGeneralReplyHandler(std::move(request)), std::move(label));
}

void GetFriendListHander(const network::GetFriendDataResponse& reply, const std::function<void(bool)>& callback) {
  if (!reply.has_data()) {
    friendData = data::FriendData();
    friendDebug.D("好友数据获取成功，但好友数据为Null");
  } else {
    friendData = reply.data();
    RaiseApplyCount();
    SortFriends();
  }
  // Without a callback, as at login, the private chats are asked for next, once the friends are in
  // place. A caller with a callback, such as the friend screen, gets only the result.
  if (callback) {
    callback(true);
  } else {
    ChatModel::GetAllPrivateChatData();
  }
  CheckingAndRefreshing(cmd::GetFriendData);
}

void OnMapLoadFinishHandler() {
  // Repeats the count when the main scene's map has loaded, for listeners that were added after
  // the data came.
  if (GameMgr::GetGameState() == GameState::MainScene) RaiseApplyCount();
}

void Initialize() {
  serverRquestDic.clear();
  // These five carry pending marks per user; search, friend data and the refusal switch can be
  // sent again before a reply.
  for (const int command :
       {cmd::AddFriend, cmd::DeleteFriend, cmd::RemoveApplication, cmd::AgreeApplication, cmd::VisitFriend}) {
    serverRquestDic[command];
  }
  MapMgr::OnMapLoadFinish.Add(OnMapLoadFinishHandler);
}

// Serves both login and manual reconnection. The friend data comes by its own request, and the
// login reply is not read. That request carries no pending mark, so the clearing that follows does
// not touch it.
void LoadFromLogin(const network::GetLoginDataResponse&) {
  LoadGameDataFromServer();
  ClearPending();
}

}  // namespace

int FriendCap() { return ConstValue(GameConst::kFriendLimit); }

// Scans the list from the front; an empty Ref doubles as the test for friendship in AddFriend and
// DropFriendsFromSearch.
Ref<data::PlayerData> GetPlayerData(int userId) {
  for (const data::PlayerData& player : friendData.friendlist()) {
    if (std::cmp_equal(player.userid(), userId)) return MakeRef<data::PlayerData>(player);
  }
  return {};
}

int ApplyCount() { return friendData.applicationlist_size(); }

bool IsAddFriendPending(int userId) { return IsPending(cmd::AddFriend, userId); }

void RequestAddFriend(int userId) {
  // A full list is reported before a repeated request: with a cap of 50 and 50 friends, nothing is
  // sent and no mark is set.
  if (friendData.friendlist_size() >= FriendCap()) return ShowTip(kFriendsFullText);
  if (IsPending(cmd::AddFriend, userId)) return ShowTip(kAppliedText);
  // Marked before sending, so that a second tap is stopped even before the reply.
  AddPending(cmd::AddFriend, userId);
  network::FriendRequestEvent event;
  event.set_destuserid(userId);
  Send(cmd::AddFriend, event, {.userID = userId}, "请求添加好友");
}

// Does not test the cap; the apply row does so before calling, and AddFriend again when the reply
// comes.
void RequestAgreeApplyFriend(const data::PlayerData& player) {
  const int userId = static_cast<int>(player.userid());
  if (IsPending(cmd::AgreeApplication, userId)) return;
  AddPending(cmd::AgreeApplication, userId);
  network::AgreeFriendRequestEvent event;
  event.set_destuserid(userId);
  Send(cmd::AgreeApplication, event, FriendRequestAdditional{.userID = userId}.SetPlayerData(player), "同意加好友请求");
}

void RequestRemoveApplyFriend(const data::PlayerData* player, bool deleteAll) {
  network::FriendApplicationEvent event;
  // With deleteAll the player is not read and may be null. An empty list sends nothing.
  if (deleteAll) {
    if (ApplyCount() == 0) return;
    event.set_deleteall(true);
    return Send(cmd::RemoveApplication, event, {.deleteAll = true}, "移除好友请求列表");
  }
  if (!player) return;
  const int userId = static_cast<int>(player->userid());
  if (IsPending(cmd::RemoveApplication, userId)) return;
  AddPending(cmd::RemoveApplication, userId);
  event.set_destuserid(userId);
  Send(cmd::RemoveApplication, event, FriendRequestAdditional{.userID = userId}.SetPlayerData(*player),
       "移除好友请求列表");
}

void RequestDeleteFriend(const data::PlayerData& player) {
  const int userId = static_cast<int>(player.userid());
  if (IsPending(cmd::DeleteFriend, userId)) return;
  AddPending(cmd::DeleteFriend, userId);
  network::FriendDeleteEvent event;
  event.set_destuserid(userId);
  Send(cmd::DeleteFriend, event, FriendRequestAdditional{.userID = userId}.SetPlayerData(player), "请求删除好友");
}

void LoadGameDataFromServer(std::function<void(bool)> callback) {
  auto handler =
      OnAnyReply<network::GetFriendDataResponse>([callback](int code, const network::GetFriendDataResponse& reply) {
        // On failure friendData keeps what it had, and a waiting caller hears false.
        if (code != network::StatusSuccess) {
          if (callback) callback(false);
          return false;
        }
        GetFriendListHander(reply, callback);
        return true;
      });
  GameMgr::GameNetMgr().Send(cmd::GetFriendData, std::move(handler), "请求好友数据");
}

void RequestVisitFriend(int userId) {
  if (IsPending(cmd::VisitFriend, userId)) return;
  AddPending(cmd::VisitFriend, userId);
  network::VisitFriendEvent event;
  event.set_userid(userId);
  Send(cmd::VisitFriend, event, {.userID = userId}, "拜访玩家");
}

void RequestSearchUser(const std::string& nickname) {
  network::SearchUserEvent event;
  event.set_nickname(nickname);
  Send(cmd::SearchFriend, event, FriendRequestAdditional{}.SetNickname(nickname), "搜索朋友 name:" + nickname);
}

void RequestOpenRefuseAnyApply(bool state) {
  // Set before the server answers, so that NotificationHandler turns new applications away at once
  // and the next toggle starts from the new state.
  friendData.set_refuseapply(state);
  network::UpdateApplyFlagEvent event;
  event.set_apply(state);
  Send(cmd::UpdateApplyFlag, event, {.apply = state}, "设置接收请求 好友开关");
}

void RequestOpenOrCloseApplySet() { RequestOpenRefuseAnyApply(!friendData.refuseapply()); }

void Event_ConfirmUIDeleteResponseHandler(bool confirmed, const std::any& player) {
  if (!confirmed) return;
  // The pointer form of any_cast gives null for another type instead of throwing, so the dialog
  // must carry a data::PlayerData by value.
  if (const auto* record = std::any_cast<data::PlayerData>(&player)) RequestDeleteFriend(*record);
}

void AddFriend(const data::PlayerData& player) {
  if (friendData.friendlist_size() >= FriendCap()) return ShowTip(kFriendsFullText);
  // The reply to an agreement and a server notice both end here, so the same player may come
  // twice; the second is dropped. A new friend goes to the end of the list, unsorted until friend
  // data comes again.
  if (GetPlayerData(player.userid())) return;
  *friendData.add_friendlist() = player;
  // Results that were found before he became one.
  DropFriendsFromSearch();
}

void DeleteFriend(int userId) {
  auto& list = *friendData.mutable_friendlist();
  const auto found =
      std::ranges::find_if(list, [userId](const auto& player) { return std::cmp_equal(player.userid(), userId); });
  if (found == list.end()) {
    friendDebug.E("删除好友时 并没有存在在好友列表");
  } else {
    list.erase(found);
  }
  // Runs whether or not he was found in the list, so a missing entry does not keep the messages.
  ChatModel::DeletePrivateMsg(userId);
}

void AddApplyPlayer(const data::PlayerData& player) {
  data::FriendApplicationItem& item = *friendData.add_applicationlist();
  item.set_timestamp(TimerMgr::TimestampSecond());
  *item.mutable_player() = player;
  RaiseApplyCount();
}

void RemoveApplyPlayer(int userId) {
  auto& list = *friendData.mutable_applicationlist();
  const auto found =
      std::ranges::find_if(list, [userId](const auto& item) { return std::cmp_equal(item.player().userid(), userId); });
  if (found != list.end()) list.erase(found);
  RaiseApplyCount();
}

void RemoveAllApplyPlayer() {
  friendData.clear_applicationlist();
  Event_ApplyCountChange.Raise(0);
}

void AddBlackList(const data::PlayerData& player) {
  // One entry per user: a repeat shows a tip and is neither reported to the analysis nor stored.
  if (IsInBlackList(static_cast<int>(player.userid()))) return ShowTip(kAlreadyBlockedText);
  GameAnalysisMgr::GameAnalysisMethod(kBlockEvent, std::string("True"));
  blackDataList.push_back({.userID = static_cast<int>(player.userid()),
                           .nickName = player.nickname(),
                           .level = static_cast<int>(player.level()),
                           .avatarURL = player.avatarurl(),
                           .blackTime = TimerMgr::TimestampSecond()});
  ShowTip(kBlockedText);
}

bool IsInBlackList(int userId) {
  return std::ranges::any_of(blackDataList, [userId](const auto& entry) { return entry.userID == userId; });
}

void RemoveBlackList(int userId) {
  std::erase_if(blackDataList, [userId](const auto& entry) { return entry.userID == userId; });
  Event_DataRefresh.Raise();
}

void NotificationHandler(const data::ChatBroadcastData& notice) {
  const data::PlayerData& other = notice.playerdata();
  switch (notice.type()) {
    case data::ChatMessageTypeFriendApplication:
      // Refused applications leave no trace here, neither in the list nor in the count.
      if (friendData.refuseapply()) return;
      AddApplyPlayer(other);
      if (FriendScreenOpen() && friendUIWindowsType == FriendUIWindowsEnum::ApplyFriend) Event_DataRefresh.Raise();
      break;
    case data::ChatMessageTypeAddFriend:
      AddFriend(other);
      // The server has answered any request of his as well, when both asked.
      if (HasApplied(static_cast<int>(other.userid()))) RemoveApplyPlayer(static_cast<int>(other.userid()));
      // On any tab, since FriendUICtrl::Refresh also rewrites the friend count.
      if (FriendScreenOpen()) Event_DataRefresh.Raise();
      break;
    case data::ChatMessageTypeDeleteFriend:
      DeleteFriend(static_cast<int>(other.userid()));
      if (FriendScreenOpen()) Event_DataRefresh.Raise();
      break;
    default:
      break;
  }
}

// Only changes an existing row, and leaves its applySet as it was; LoadGameDataFromLocal stores a
// first row when there is none.
void SaveCacheData() {
  const Ref<FriendCache> row = SqliteMgr_FriendCache::Find(0);
  if (!row) return;
  const std::string json = ToJson(blackDataList);
  friendDebug.I("黑名单列表:" + json);
  row->blackList = json;
  SqliteMgr_FriendCache::UpdateOneData(0);
}

void LoadGameDataFromLocal() {
  // Another account may have been logged in before, in this same run.
  blackDataList.clear();
  RefuseAnyApply = false;
  friendData = data::FriendData();
  searchUserData.Clear();
  const auto& rows = SqliteMgr_FriendCache::LoadTable();
  const Ref<FriendCache> row = rows.empty() ? nullptr : SqliteMgr_FriendCache::Find(0);
  if (!row) {
    SqliteMgr_FriendCache::ReplaceInto(MakeRef<FriendCache>(FriendCache{.applySet = RefuseAnyApply ? 1 : 0}));
    return;
  }
  RefuseAnyApply = row->applySet != 0;
  if (row->blackList.empty()) return;
  friendDebug.I(row->blackList);
  // Text that does not parse leaves the list empty, as it was cleared above.
  if (auto list = TryFromJson<std::vector<BlackPlayerData>>(row->blackList)) blackDataList = std::move(*list);
  // The chat server may have sent its kept lines since the login, when the list was not yet known.
  ChatModel::DropLinesOfBlockedPlayers();
}

}  // namespace FriendModel

// Gives ModelMgr separate hooks for the local data and the server data; the black list is written
// back at logout.
void RegisterFriendModel() {
  ModelMgr::RegisterModel({.Initialize = FriendModel::Initialize,
                           .LoadGameDataFromLocal = FriendModel::LoadGameDataFromLocal,
                           .LoadGameDataFromServer = FriendModel::LoadFromLogin});
  ModelMgr::RegisterDisconnect({.OnManualReconnection = FriendModel::LoadFromLogin});
  ModelMgr::RegisterLogout({.Logout = FriendModel::SaveCacheData});
}
