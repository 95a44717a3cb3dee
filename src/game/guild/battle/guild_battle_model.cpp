/*
 * Holds the client's copy of the guild battle season and sends the requests that read or change
 * it. The season reply becomes a fresh record, from which the player's own camp, the score rows
 * and the stage timer are then derived, in that order. When the timer runs out no stage advances
 * here; an event tells the pages. Refusals that an honest player can meet pass through one
 * wrapper, which shows a tip and raises the same event. The pages read the results straight from
 * the header's inline variables.
 */
#include "game/guild/battle/guild_battle_model.h"

#include "base/debug.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/common/com_util/supplies.h"
#include "game/guild/guild_model.h"
#include "game/guild/guild_replies.h"
#include "schema/sorted_map.h"

namespace GuildModel {
namespace {

using Stage = GuildBattleActivityState;
using Choice = GuildBattleActivityMemberJoinBattleState;

/// A refusal that an honest request can meet, because somebody was quicker, and the tip that tells of it.
struct Race {
  int code;
  TextId tip;
};

/// A stage changes only with a reply; past its end, the timer merely asks for a redraw this often.
constexpr int kOverdueSeconds = 100;
constexpr char kUnnamedRequest[] = "请求行为名服务器反馈错误 Code : {0} - {1}";
constexpr int kBattleDays = 5;
constexpr TextId kAttackedTodayText{214000337}, kCampTakenText{214000338}, kDayOverText{214000343};
constexpr TextId kRewardGoneText{214000345}, kStageOverText{214000347}, kCampFullText{214000348};
constexpr TextId kNoLongerOfficerText{214000034}, kMemberGoneText{214000155}, kNotInGuildText{214000138};
/// An officer's request meets these when the player lost the office, or a chosen member left, on its way.
const std::vector<Race> kOfficersRaces{{network::StatusGuildNotAuth, kNoLongerOfficerText},
                                       {network::StatusGuildUserNotInGuild, kMemberGoneText}};

// Text for the log, taken from the stage of the record held now. The stage is cast from a number
// in the reply, so one that matches no enumerator falls through to the empty line.
const char* StageEndLine() {
  switch (GuildBattleStage()) {
    case Stage::ActivityNoOpen:
      return "公会目前为等待状态，将要切换到报名状态";
    case Stage::SignUp:
      return isJoinBattle ? "公会目前为报名状态，因为公会报名参战了 所以将要切换到准备状态"
                          : "公会目前为报名状态，因为公会没有报名参战 所以将要切换到等待状态";
    case Stage::Ready:
      return "公会目前为准备状态，将要切换到战斗状态";
    case Stage::Battle_FirstDay:
      return "公会目前为战斗日第一日状态，将要切换到战斗日第二日状态";
    case Stage::Battle_SecondDay:
      return "公会目前为战斗日第二日状态，将要切换到战斗日第三日状态";
    case Stage::Battle_ThirdDay:
      return "公会目前为战斗日第三日状态，将要切换到战斗日第四日状态";
    case Stage::Battle_FourDay:
      return "公会目前为战斗日第四日状态，将要切换到战斗日第五日状态";
    case Stage::Battle_FiveDay:
      return "公会目前为战斗日第五日状态，将要切换到结算日状态";
    case Stage::Settlement:
      return "公会目前为结算状态，将要切换到报名状态";
    case Stage::NotJoinActivity:
      return "公会没加入战斗 要切换到报名状态";
  }
  return "";
}

// Runs when the stage's time is up, though the record still names the old stage until a new reply
// replaces it.
void GuildActivityTimerCallback() {
  Debug::Log("公会活动的某一个状态结束了即将开启一个新的状态");
  // The end is moved on before the timer restarts. Left in the past, it would be raised to one
  // second by GuildActivityInit, and this callback would run every second. If the stage ended at
  // 5000 and this runs then, the next call comes at 5100.
  guildBattleData->nextStateTime = TimerMgr::TimestampSecond() + kOverdueSeconds;
  GuildActivityInit();
  Debug::Log(StageEndLine());
  Event_GuildBattleActivityStateChange.Raise();
}

// Null both for a day without a match and for a user who has no camp in it. What it returns is the
// camp of the record itself, so a change made through it shows wherever that record is read.
Ref<GuildBattleActivityMemberData> CampIn(const GuildBattleActivityGuildMatchInfoData::Side& side, int userId) {
  if (!side) return {};
  const auto found = std::ranges::find(side->memberList, userId, [](const auto& member) { return member->playerId; });
  return found == side->memberList.end() ? nullptr : *found;
}

// Looks in the match of the day after the current one: on day 2 that is the match of day 3, and
// with curBattleDay at 0 it is the match of day 1.
Ref<GuildBattleActivityMemberData> PreparedCampOf(int userId) {
  return guildBattleData ? CampIn(guildBattleData->ReadyDailyBattleSelfGuild(), userId) : nullptr;
}

// On a battle day a player left out of today's match gets null; there is no falling back to the
// match being prepared.
Ref<GuildBattleActivityMemberData> OwnCamp() {
  const int self = PlayerModel::AccountData().userId;
  if (guildBattleData && guildBattleData->curBattleDay > 0) {
    return CampIn(guildBattleData->CurBattleSelfGuild(), self);
  }
  return PreparedCampOf(self);
}

/// The members' score lines, best first: by stars, then by destruction.
void RankMembers(const data::GuildActivityData& season) {
  // Built anew for each reply, so that rows do not pile up.
  guildBattleMemberRankedDatas.clear();
  // A protobuf map has no fixed order of iteration. Going by user id, together with the stable
  // sort below, gives members with equal scores the same order each time.
  for (const auto& [userId, line] : Schema::SortedByKey(season.memberlist())) {
    GuildBattleMemberRankedData& row = guildBattleMemberRankedDatas.emplace_back();
    row.playerId = static_cast<int>(userId);
    row.name = line.name();
    row.trophyCount = static_cast<int>(line.star());
    row.destroyCount = static_cast<int>(line.destructionrate());
    // The score lines carry neither avatar nor level, so both come from the guild's member list. A
    // member not found there keeps an empty avatar and level 0, but still has a row.
    if (const auto member = guildData ? guildData->FindMember(row.playerId) : nullptr) {
      row.head = member->url;
      row.level = member->level;
    }
  }
  // Pairs compare by their first value and then by the second, so (12, 80) comes before (12, 75),
  // and that before (9, 100).
  std::ranges::stable_sort(guildBattleMemberRankedDatas, std::greater(),
                           [](const auto& row) { return std::pair(row.trophyCount, row.destroyCount); });
  // Places run from 1 without gaps or sharing: two members with equal scores still get different
  // places.
  for (size_t i = 0; i < guildBattleMemberRankedDatas.size(); ++i) guildBattleMemberRankedDatas[i].index = i + 1;
}

// One reply fills two lists, for the settlement and for the ranking page. The guilds keep the
// order of the reply; nothing is sorted here.
void RankGuilds(const network::GuildActivityRankResponse& reply) {
  settlementDailyGuildRankedDatas.clear();
  guildBattleGuildRankedDatas.clear();
  for (const data::GuildActivityData& guild : reply.guildlist()) {
    // A smaller number is a better place: from 4 to 2 the guild is marked up, from 2 to 4 down,
    // and with equal numbers neither mark is set.
    const int place = static_cast<int>(guild.rankingorder()), before = static_cast<int>(guild.rank());
    settlementDailyGuildRankedDatas.push_back({.guildIcon = static_cast<int>(guild.icon()),
                                               .guildRanked = place,
                                               .isUp = before > place,
                                               .isDown = before < place,
                                               .guildName = guild.name(),
                                               .trophyCount = static_cast<int>(guild.totalstar()),
                                               .destroyCount = static_cast<int>(guild.totaldestructionrate()),
                                               // No season pays guild gold: the column counts the matches won.
                                               .guildGlodCount = static_cast<int>(guild.wincount())});
    guildBattleGuildRankedDatas.push_back({.index = place,
                                           .guildId = guild.id(),
                                           .guildIcon = static_cast<int>(guild.icon()),
                                           .name = guild.name(),
                                           .trophyCount = static_cast<int>(guild.totalstar()),
                                           .destroyCount = static_cast<int>(guild.totaldestructionrate())});
  }
}

/// A stage may end, or the player be removed from the guild, while a request is on its way. Those refusals and the
/// races given are logged as any refusal, show their tip and have the pages ask for the season again; the connection
/// stays.
ServerCallback Raced(const ServerCallback& reply, const std::string& line, std::vector<Race> races = {}) {
  // The common refusals go behind the given ones, and the search below takes the first match, so a
  // request can give one of these codes a tip of its own.
  races.push_back({network::StatusGuildActivityNotUnderway, kStageOverText});
  races.push_back({network::StatusGuildNotInGuild, kNotInGuildText});
  std::vector<int> codes;
  for (const Race& race : races) codes.push_back(race.code);
  // The lambda keeps copies of the line and the races, because the reply comes long after this
  // call has returned. Its search finds an entry for each tolerated code, since the codes were
  // taken from the same list.
  return Logged(line, reply.Tolerate(std::move(codes), [line, races](int code) {
    LogRefusal(line, code);
    ShowTip(std::ranges::find(races, code, &Race::code)->tip);
    Event_GuildBattleActivityStateChange.Raise();
  }));
}

// For requests whose reply holds nothing of use: the action learns only that it succeeded. A
// request that needs the body builds its own callback and passes it through Raced itself. The
// label goes with the request, the line is for a refusal.
void Send(int command, const Schema::Record& event, std::string label, const std::string& line, Action action,
          std::vector<Race> races = {}) {
  const ServerCallback reply = Raced(OnReply([action] { Run(action); }), line, std::move(races));
  GameMgr::GameNetMgr().Send(command, event, reply, std::move(label));
}

// Lending and withdrawing share this event, but not the meaning of its user: when lending it is
// the owner of the camp, when withdrawing the lender.
network::GuildActivityAssistanceEvent LoanOf(int userId, int monsterId) {
  network::GuildActivityAssistanceEvent event;
  event.set_userid(userId);
  event.set_monsterid(monsterId);
  return event;
}

}  // namespace

Stage GuildBattleStage() { return guildBattleData ? guildBattleData->curGuildBattleState : Stage::ActivityNoOpen; }

// Someone without an entry counts as undecided, which also covers the time before the first
// choices have arrived.
Choice JoinBattleStateOf(int userId) {
  const auto found = agreementJoinBattleList.find(userId);
  return found == agreementJoinBattleList.end() ? Choice::UnSelect : found->second;
}

Choice SelfJoinBattleState() { return JoinBattleStateOf(PlayerModel::AccountData().userId); }

void GuildActivityInit() {
  if (!guildBattleData) return;
  // Every new record comes through here, so the former timer has to go first, or two would run
  // side by side and each would announce the end of a stage.
  TimerMgr::CloseIfOpen(GuildActivityInNextStateTimer);
  // An end already past still needs a positive wait: with the end at 1000 and the time at 1005,
  // the difference of -5 becomes 1.
  const auto remaining = std::max<std::int64_t>(1, guildBattleData->nextStateTime - TimerMgr::TimestampSecond());
  GuildActivityInNextStateTimer =
      TimerMgr::StartOneTimerWithSecond(remaining, [] { GuildActivityTimerCallback(); }, true);
}

// Nothing held is touched until the bytes have been parsed, so an unreadable reply leaves the
// former season in place.
bool AnalysisGuildBattleServerData(const std::string& wire) {
  const auto reply = Schema::Parse<network::GetGuildActivityResponse>(wire);
  if (!reply) return false;
  // The choices are replaced only if the reply brings them and the guild is known. The loop goes
  // over the guild's members, not the reply's users, so each member gets an entry and users
  // outside the guild get none.
  if (reply->has_apply() && guildData) {
    agreementJoinBattleList.clear();
    const auto& choices = reply->apply().userselect();
    for (const auto& member : guildData->memberList) {
      const auto found = choices.find(member->userId);
      agreementJoinBattleList[member->userId] =
          found == choices.end() ? Choice::UnSelect : static_cast<Choice>(found->second);
    }
  }
  // The former record is replaced as a whole, not merged. Marks made on the client, such as a
  // camp's joinBattleState, go with it, and a page that still holds a camp of the old record no
  // longer sees changes to the new one.
  guildBattleData = MakeRef<GuildBattleActivityGuildMatchInfoData>(*reply, wire);
  // Must follow the assignment above, as OwnCamp searches the record held in guildBattleData.
  guildBattleMemberData = OwnCamp();
  // A reply without activity data leaves the former score rows standing.
  if (reply->has_activitydata()) RankMembers(reply->activitydata());
  // The countdowns of the pages run from the record just come.
  GuildActivityInit();
  return true;
}

// The action is called with true or not at all: a refusal, an unreadable reply or a removal from
// the guild does not reach it. A caller that waits for it must allow for that.
void RequestGetGuildBattleData(std::function<void(bool)> action) {
  // A record without fields keeps all that it is given, in its order.
  const auto onReply = OnAnyReply<data::NullData>([action](int code, const data::NullData& body) {
    // The player was removed from the guild on the way; the guild's own push tells of it.
    if (code == network::StatusGuildNotInGuild) {
      LogRefusal("请求工会战数据服务器反馈错误 Code : {0} - {1}", code);
      return true;
    }
    if (code != network::StatusSuccess || !AnalysisGuildBattleServerData(body.SerializeAsString())) return false;
    if (action) action(true);
    return true;
  });
  GameMgr::GameNetMgr().Send(cmd::GuildActivityCmdGetDataEvent,
                             Logged("请求工会战数据服务器反馈错误 Code : {0} - {1}", onReply), "请求工会战数据");
}

void RequestJoinGuildBattle(data::GuildActivitySelectType choice, Action action) {
  network::GuildActivitySelectEvent event;
  event.set_type(choice);
  Send(cmd::GuildActivityCmdSelectEvent, event, "发送是否加入工会战请求",
       "请求是否加入工会战服务器反馈错误 Code : {0} - {1}", [action] {
         isJoinBattle = true;
         if (guildBattleMemberData) guildBattleMemberData->joinBattleState = Choice::Join;
         Run(action);
       });
}

// Success changes nothing in the record held here; the new list shows once the season has been
// asked for again.
void RequestSetGuildBattleMemberList(const std::vector<int>& userIds, Action action) {
  network::GuildActivitySetJoinUserEvent event;
  event.mutable_userlist()->Add(userIds.begin(), userIds.end());
  Send(cmd::GuildActivityCmdSetJoinUserEvent, event, "请求设置公会战成员列表",
       "请求设置公会战成员列表服务器反馈错误 Code : {0} - {1}", std::move(action), kOfficersRaces);
}

void RequestAssistMember(int userId, int monsterId, Action action) {
  Send(cmd::GuildActivityCmdAssistanceEvent, LoanOf(userId, monsterId), "请求支援盟友",
       "请求支援盟友服务器反馈错误 Code : {0} - {1}",
       [=] {
         // The camp is looked up when the reply comes, not when the request goes out, because a
         // new record may have arrived in between. Loans are kept by lender, so the player has one
         // entry in each camp.
         if (const auto camp = PreparedCampOf(userId)) camp->donateList[PlayerModel::AccountData().userId] = monsterId;
         Run(action);
       },
       {{network::StatusGuildDonateCountError, kCampFullText}});
}

// Unlike lending, this leaves the local loan alone; the caller erases it in its action.
void RequestDeleteAssist(int lenderId, int monsterId, Action action) {
  Send(cmd::GuildActivityCmdRemoveAssistanceEvent, LoanOf(lenderId, monsterId), "删除盟友支援", kUnnamedRequest,
       std::move(action));
}

void RequestMatchSchedule(std::function<void(GuildBattleScheduleDays)> action) {
  // As with the activity data, only the bytes tell which side of a match comes first.
  const auto onReply = OnReply<data::NullData>([action](const data::NullData& body) {
    const auto season = guildBattleData;
    const bool settled = GuildBattleStage() == Stage::Settlement;
    // Worked out when the reply comes. On day 3 the matches of days 1 and 2 count as fought. The
    // settlement takes 6, so that day 5 counts too, and without a record 0 marks none.
    const int today = settled ? kBattleDays + 1 : season ? season->curBattleDay : 0;
    if (action) action(ScheduleFrom(body.SerializeAsString(), today, GuildId));
  });
  GameMgr::GameNetMgr().Send(cmd::GuildActivityCmdMatchScheduleEvent,
                             Raced(onReply, "请求赛程数据服务器反馈错误 Code : {0} - {1}"), "请求赛程数据");
}

void RequestGuildBattleRank(Action action) {
  const auto onReply = OnReply<network::GuildActivityRankResponse>([action](const auto& reply) {
    // The lists are filled before the action runs, so it can draw from them at once.
    RankGuilds(reply);
    Run(action);
  });
  GameMgr::GameNetMgr().Send(cmd::GuildActivityCmdGuildRankEvent, Raced(onReply, kUnnamedRequest), "请求公会排行榜");
}

void RequestAllotReward(const std::vector<int>& userIds, Action action) {
  network::GuildActivityAssignRewardEvent event;
  event.mutable_userlist()->Add(userIds.begin(), userIds.end());
  // Settled before sending, since the callback outlives the reference to the list. For player 7
  // and the list 5, 7 it is true, and the reward in the reply is added to the player's supplies;
  // for the list 5, 6 nothing is added.
  const bool ownShare = std::ranges::count(userIds, PlayerModel::AccountData().userId) > 0;
  // Another officer may have been quicker.
  std::vector<Race> races = kOfficersRaces;
  // Added to a copy, because the officers' list is shared with the request that sets the fighters.
  races.push_back({network::StatusGuildReceivedAward, kRewardGoneText});
  const auto onReply = OnReply<network::GuildActivityAssignRewardResponse>([action, ownShare](const auto& reply) {
    if (ownShare) ComUtil::ModifySupplies(reply.reward().variable(), reply.reward().count());
    Run(action);
  });
  GameMgr::GameNetMgr().Send(cmd::GuildActivityCmdAssignRewardEvent, event, Raced(onReply, kUnnamedRequest, races),
                             "请求分配奖励");
}

void RequestEditDefMap(Action action) {
  Send(cmd::GuildActivityCmdEditDefenseEvent, network::GuildActivityEditDefenseEvent(), "请求编辑防御地图",
       kUnnamedRequest, std::move(action));
}

void RequestInvestigation(int userId, Action action) {
  network::GuildActivityInvestigationEvent event;
  event.set_investigationid(userId);
  // The camp may have left the match when the day turned.
  Send(cmd::GuildActivityCmdInvestigationEvent, event, Format("请求侦察{0}的大本营", userId), kUnnamedRequest,
       std::move(action), {{network::StatusGuildUserIdError, kDayOverText}});
}

// The same code can mean different things to different requests: StatusGuildNotAuth tells an
// officer of a lost office, but here that today's attack is used up. That is why the races are
// given request by request.
void RequestAttack(int userId, Action action) {
  network::GuildActivityAttackEvent event;
  event.set_attackeduserid(userId);
  // Another fighter was quicker, the player attacked on another phone, or the day turned.
  Send(cmd::GuildActivityCmdAttackEvent, event, Format("请求攻击{0}大本营", userId), kUnnamedRequest, std::move(action),
       {{network::StatusGuildRequestError, kCampTakenText},
        {network::StatusGuildNotAuth, kAttackedTodayText},
        {network::StatusGuildUserIdError, kDayOverText}});
}

void RequestAttackResult(Action action) {
  Send(cmd::GuildActivityCmdAttackResultEvent, network::GuildActivityAttackResultEvent(), "上报战斗结果",
       "请求上报战斗结果服务器反馈错误 Code : {0} - {1}", std::move(action),
       {{network::StatusGuildRequestError, kCampTakenText}});
}

}  // namespace GuildModel
