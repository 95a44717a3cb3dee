/*
 * Loads the player's guild and his private guild data, and drops them when they no longer apply. A
 * login stores the guild's id and then asks for both; each reply fills its own part of the shared
 * state in GuildModel. An automatic reconnection repeats just the requests, while a manual one
 * takes the whole login path. ForgetGuild serves both leaving and a login that finds another
 * guild.
 */
#include "game/guild/guild_model.h"

#include "base/debug.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/app/model_mgr.h"
#include "game/guild/battle/guild_battle_model.h"
#include "game/guild/guild_membership.h"
#include "game/guild/guild_replies.h"
#include "game/guild/guild_shop.h"

namespace GuildModel {
namespace {

constexpr int kUnlockLevel = 10;
constexpr int kRejoinSeconds = 86400;

int guildGold = 0;

// Blocks joining for a day after quitTime. Having quit 3600 seconds ago leaves 82800, so the block
// is set and a timer lifts it; having quit 90000 seconds ago gives -3600, and joining is free.
void SetRejoinBlock(std::int64_t quitTime) {
  // This runs with every private data reply, so the timer of an earlier one must go first or two
  // would be running.
  TimerMgr::CloseIfOpen(LastLeaveGuildTimer);
  const std::int64_t remaining = quitTime + kRejoinSeconds - TimerMgr::TimestampSecond();
  CanJoinGuild = remaining <= 0 || remaining >= kRejoinSeconds;
  if (CanJoinGuild) return;
  LastLeaveGuildTimer = TimerMgr::StartOneTimerWithSecond(remaining, [] { CanJoinGuild = true; }, true);
}

void GetGuildDataCallback(const network::GuildDataResponse& reply) {
  guildData = MakeRef<GuildData>(reply.data());
  SetApplyList(reply.data());
  InitAssistanceAndFriendMatchData(reply.data());
  GuildActivityInit();
  RefreshGuildBuilding();
}

void GetUserGuildPrivateDataCallback(const network::GetUserGuildPrivateDataResponse& reply, const Action& action) {
  // Set without the event that SetGuildGold raises; a caller who shows the gold should redraw in
  // its action.
  guildGold = reply.data().bounty();
  SetRejoinBlock(reply.data().quittime());
  GuildShopListIniit();
  Run(action);
}

void LoadGameDataFromServer(const network::GetLoginDataResponse& serverData) {
  // What is held of a guild that the player has left since is not his guild's.
  if (serverData.base().guildid() != GuildId) ForgetGuild();
  // Dropped even when the guild is the same, so readers must cope with a null guildData until the
  // reply comes, although GuildId is already set.
  guildData = nullptr;
  // Has to come after the comparison above, which needs the old id, and before the request below,
  // which sends nothing for the guild when the id is empty.
  GuildId = serverData.base().guildid();
  SetBeAidedMonsterId(serverData.defensive().monsterid());
  ReqeustGetGuildData();
  GuildRecruitTimerStart(/*atLogin=*/true);
}

}  // namespace

bool GuildUnlock() { return PlayerModel::GameData().Level() >= kUnlockLevel; }

bool IsLeader() { return guildData && guildData->leaderId == PlayerModel::AccountData().userId; }

// Works because GuildData keeps the player's own id here, or 0.
bool IsViceLeader() { return guildData && guildData->viceLeaderId == PlayerModel::AccountData().userId; }

Ref<GuildMemberData> GetPlayerData(int userId) {
  if (!guildData) {
    Debug::Log("公会数据为空");
    return {};
  }
  const auto member = guildData->FindMember(userId);
  if (!member) Debug::LogFormat("公会未寻找到玩家：{0}", userId);
  return member;
}

int GuildGold() { return guildGold; }

void SetGuildGold(int gold) {
  guildGold = gold;
  Event_GuildGoldChanged.Raise();
}

void SetApplyList(const data::GuildData& guild) {
  guildApplyList.clear();
  for (const data::PlayerData& card : guild.applylist().list()) {
    guildApplyList.push_back({.userId = static_cast<int>(card.userid()),
                              .level = static_cast<int>(card.level()),
                              .trophyCount = static_cast<int>(card.trophy()),
                              .isAdvanceMonthCard = card.supermonthcardflag(),
                              .name = card.nickname(),
                              .url = card.avatarurl()});
  }
}

// Raises no event, so a caller whose screens must react raises its own. The guild gold and the
// block on joining belong to the player and stay.
void ForgetGuild() {
  guildData = nullptr;
  GuildId.clear();
  office = config::PositionIdNil;
  guildApplyList.clear();
  ForgetAssistanceAndFriendMatchData();
}

// The private data is requested without a guild too. The action waits for that reply alone, so it
// must not count on guildData being filled.
void ReqeustGetGuildData(Action action) {
  if (!GuildId.empty()) {
    GameMgr::GameNetMgr().Send(cmd::GetGuildData,
                               Logged("请求公会数据服务器反馈错误 Code : {0} - {1}",
                                      OnReply<network::GuildDataResponse>(GetGuildDataCallback)),
                               "请求联盟数据!");
  }
  RequestPrivateData(std::move(action));
}

void RequestPrivateData(Action action) {
  const auto onReply = OnReply<network::GetUserGuildPrivateDataResponse>(
      [action](const auto& reply) { GetUserGuildPrivateDataCallback(reply, action); });
  GameMgr::GameNetMgr().Send(cmd::GetUserGuildPrivateData,
                             Logged("请求联盟用户私有数据服务器反馈错误 Code : {0} - {1}", onReply),
                             "请求联盟成员私密数据!");
}

}  // namespace GuildModel

void RegisterGuildModel() {
  ModelMgr::RegisterDisconnect({.OnAutoReconnection = [] { GuildModel::ReqeustGetGuildData(); },
                                .OnManualReconnection = GuildModel::LoadGameDataFromServer});
  ModelMgr::RegisterModel({.LoadGameDataFromServer = GuildModel::LoadGameDataFromServer});
}
