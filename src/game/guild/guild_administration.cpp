// What a guild's officers do: applications, offices, removals and recruiting.
#include "framework/player_profile.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/guild/guild_membership.h"
#include "game/guild/guild_replies.h"
#include "schema/member_name.h"
#include "tables/table_data_mgr.h"

namespace GuildModel {
namespace {

constexpr TextId kNoRoomToRecruitText{214000156}, kClosedToRecruitsText{214000157}, kTooOftenText{201000019};
constexpr int kApplyListEvent = 11704, kAppointedEvent = 11715;

// Time in seconds from which the next recruiting message may go out. 0 means no wait.
std::int64_t nextRecruitTime = 0;

void DropApplicant(int userId) {
  std::erase_if(guildApplyList, [userId](const auto& applicant) { return applicant.userId == userId; });
}

// Applies an appointment to the local guild from the arguments of the request, as the reply's
// callback is given no guild data.
void Appoint(int userId, config::PositionId position) {
  if (position == config::PositionIdVicePresident) guildData->viceLeaderId = userId;
  if (position == config::PositionIdPresident) {
    guildData->leaderId = userId;
    // A guild has one president, so handing the post over costs the player their own office, both
    // in the shared office variable and in their member record. This comes before the new holder's
    // record is written.
    office = config::PositionIdNil;
    if (const auto self = guildData->FindMember(PlayerModel::AccountData().userId)) self->office = office;
  }
  if (const auto member = guildData->FindMember(userId)) member->office = position;
}

void GuildApplyListCallback(const network::GuildDataResponse& reply, const Action& action) {
  GameAnalysisMgr::GameAnalysisMethod(kApplyListEvent);
  SetApplyList(reply.data());
  Run(action);
}

void AgreeMemberJoinCallback(const network::GuildDataResponse& reply, const std::function<void(bool)>& action) {
  // A new object replaces the whole guild, so the accepted member appears in it. A Ref taken
  // earlier still points to the old guild.
  guildData = MakeRef<GuildData>(reply.data());
  SetApplyList(reply.data());
  // Called directly and not through Run, so the caller must pass a real function: calling an empty
  // std::function throws.
  action(true);
}

void RefuseJoinApplyCallback(int userId, const Action& action) {
  DropApplicant(userId);
  Run(action);
}

void RefuseAllJoinApplyCallback(const Action& action) {
  guildApplyList.clear();
  Run(action);
}

void AppointLeaderCallback(int userId, config::PositionId position, const Action& action) {
  GameAnalysisMgr::GameAnalysisMethod(kAppointedEvent, Schema::MemberName(position));
  // The guild may be gone by the time the reply comes. Then nothing is changed and the action does
  // not run, though the event above is already counted.
  if (!guildData) return;
  Appoint(userId, position);
  Run(action);
}

void KickOutMemberCallback(int userId, const Action& action) {
  if (!guildData) return;
  std::erase(guildData->memberList, guildData->FindMember(userId));
  Run(action);
}

void GuildRecruitCallback(const Action& action) {
  Run(action);
  GuildRecruitTimerStart(/*atLogin=*/false);
}

}  // namespace

void ReqeustGuildApplyList(Action action) {
  const auto onReply =
      OnReply<network::GuildDataResponse>([action](const auto& reply) { GuildApplyListCallback(reply, action); });
  GameMgr::GameNetMgr().Send(cmd::GetGuildData, Logged("请求公会申请列表服务器反馈错误 Code : {0} - {1}", onReply),
                             "请求申请列表数据!");
}

void RequestAgreeJoinApply(int userId, std::function<void(bool)> action) {
  network::AgreeGuildApplyEvent event;
  event.set_userid(userId);
  const auto onReply =
      OnReply<network::GuildDataResponse>([action](const auto& reply) { AgreeMemberJoinCallback(reply, action); });
  // A refused approval removes the applicant from the list too. The action learns the outcome from
  // its argument: true after a reply with the new guild, false here.
  const auto onRefused = [userId, action] {
    DropApplicant(userId);
    action(false);
  };
  GameMgr::GameNetMgr().Send(cmd::AgreeApply, event,
                             WithCodeTips("请求同意加入申请服务器反馈错误 Code : {0} - {1}", onReply, onRefused),
                             "請求同意玩家加入工會");
}

void RequestRefuseJoinApply(int userId, Action action) {
  network::RemoveGuildApplyEvent event;
  event.set_userid(userId);
  // Serves both as the reply and as the refusal handler, so the applicant leaves the list either
  // way.
  const auto drop = [userId, action] { RefuseJoinApplyCallback(userId, action); };
  GameMgr::GameNetMgr().Send(cmd::DeleteApply, event,
                             WithCodeTips("请求拒绝玩家申请服务器反馈错误 Code : {0} - {1}", OnReply(drop), drop),
                             "请求移除一个申请人");
}

void RequestRefuseAllJoinApply(Action action) {
  network::RemoveGuildApplyEvent event;
  // The same command as for a single refusal. The flag takes the place of the user id, which is
  // left unset.
  event.set_isdeleteall(true);
  const auto onReply = OnReply([action] { RefuseAllJoinApplyCallback(action); });
  GameMgr::GameNetMgr().Send(cmd::DeleteApply, event,
                             Logged("请求拒绝所有用户申请服务器反馈错误 Code : {0} - {1}", onReply),
                             "请求移除所有申请人");
}

void RequestAppointLeader(int userId, config::PositionId position, Action action) {
  network::AppointGuildMemberEvent event;
  event.set_userid(userId);
  event.set_position(position);
  const auto onReply = OnReply([userId, position, action] { AppointLeaderCallback(userId, position, action); });
  GameMgr::GameNetMgr().Send(cmd::AppointGuildMember, event,
                             WithCodeTips("请求委任盟主服务器反馈错误 Code : {0} - {1}", onReply),
                             "请求委任指定玩家为盟主");
}

void RequestKickOutMember(const GuildMemberData& member, Action action) {
  network::KickOutGuildEvent event;
  event.set_userid(member.userId);
  // Copies the id and not the member, whose reference may no longer be valid when the reply comes.
  const auto onReply = OnReply([userId = member.userId, action] { KickOutMemberCallback(userId, action); });
  GameMgr::GameNetMgr().Send(cmd::KickUserOut, event,
                             WithCodeTips("请求行为名服务器反馈错误 Code : {0} - {1}", onReply), "踢出联盟成员!");
}

// Checks everything it can locally, so that a message which cannot go out costs no request.
// Without a guild it returns silently; the other cases each show their tip, and only the first
// that applies.
void RequestGuildRecruit(Action action) {
  if (!guildData) return;
  if (guildData->IsFull()) return ShowTip(kNoRoomToRecruitText);
  if (guildData->JoinState() == data::GuildJoinRefuse) return ShowTip(kClosedToRecruitsText);
  // The moment itself is already free: with nextRecruitTime at 1000, a tap at 999 is refused and
  // one at 1000 is sent.
  if (nextRecruitTime > TimerMgr::TimestampSecond()) return ShowTip(kTooOftenText);
  const auto onReply = OnReply([action] { GuildRecruitCallback(action); });
  GameMgr::GameNetMgr().Send(cmd::GuildRecruitEvent,
                             Logged("请求发送公会招募信息服务器反馈错误 Code : {0} - {1}", onReply),
                             "发送公会招募信息");
}

std::int64_t GuildNextRecruitTime() { return nextRecruitTime; }

// Sets the end of the wait and a timer for it. At login the end comes from the saved profile,
// otherwise it is counted from now and saved, so the wait survives a restart. If the wait were 600
// seconds, a message at 1000 would save 1600, and a login at 1400 would start a timer of 200.
void GuildRecruitTimerStart(bool atLogin) {
  // Clears the id while closing the old timer. Two running timers would raise the finish event
  // twice.
  TimerMgr::CloseIfOpen(std::exchange(GuildRecruitTimer, 0));
  if (atLogin) {
    nextRecruitTime = PlayerProfile::LoadGuildRecruitTime();
  } else {
    nextRecruitTime = TimerMgr::TimestampSecond() + ConstValue(GameConst::kGuildRecruitSeconds);
    PlayerProfile::SaveGuildRecruitTime(nextRecruitTime);
  }
  const std::int64_t remaining = nextRecruitTime - TimerMgr::TimestampSecond();
  // A wait that ended while the player was away starts no timer and raises no finish event, so a
  // screen has to compare GuildNextRecruitTime with the clock itself.
  if (remaining <= 0) return;
  const auto finish = [] {
    // The timer has fired, so its id is cleared before the listeners run; one of them may start a
    // new timer.
    GuildRecruitTimer = 0;
    Event_GuildRecruitTimerFinish.Raise();
  };
  GuildRecruitTimer = TimerMgr::StartOneTimerWithSecond(remaining, finish, true);
}

}  // namespace GuildModel
