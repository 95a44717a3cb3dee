// The way into a guild, and out of it.
#include "framework/time_util.h"
#include "framework/timer_mgr.h"
#include "game/common/com_util/supplies.h"
#include "game/guild/guild_membership.h"
#include "game/guild/guild_replies.h"
#include "game/tasks/task_mgr.h"
#include "tables/table_data_mgr.h"

namespace GuildModel {
namespace {

using GameAnalysisMgr::GameAnalysisMethod;

// Has the type of std::ssize, as std::min takes two arguments of one type.
constexpr std::ptrdiff_t kPageSize = 3;
constexpr TextId kEmptyInputText{201000017}, kNothingFoundText{214000152}, kDefaultAnnouncementText{214000142};
constexpr TextId kRejoinBlockText{214000159}, kAppliedText{214000005};
constexpr int kCreatedEvent = 11701, kEmblemEvent = 11702, kLanguageEvent = 11703, kJoinedEvent = 11708;

/// Received, and not yet shown.
std::vector<Ref<GuildData>> allRecommendList;
L10Mgr::Language lastCountry;

std::vector<Ref<GuildData>> GuildsOf(const network::GuildDataListResponse& reply) {
  std::vector<Ref<GuildData>> guilds;
  for (const data::GuildData& guild : reply.list()) guilds.push_back(MakeRef<GuildData>(guild));
  return guilds;
}

// Moves up to three guilds from the received list to the shown page. Seven received give pages of
// 3, 3 and 1; after that the list is empty, which makes RequestRecommendGuild ask the server
// again. An empty list gives an empty page.
void TurnPage() {
  const auto end = allRecommendList.begin() + std::min(kPageSize, std::ssize(allRecommendList));
  // The page has to be copied before the erase, which destroys these elements and invalidates the
  // end iterator.
  RecommendList.assign(allRecommendList.begin(), end);
  allRecommendList.erase(allRecommendList.begin(), end);
}

// Writes a guild's present join rule into every copy held. The same guild can be a separate object
// in the search results and in the recommendations, so the loops go on after a match.
void OtherGuildDataChange(const std::string& guildId, const data::GuildJoinCondition& condition) {
  for (const auto* list : {&allRecommendList, &RecommendList, &SearchList}) {
    for (const Ref<GuildData>& guild : *list) {
      if (guild->guildId == guildId) guild->condition = condition;
    }
  }
}

// Turns the settings form into the message for founding and for editing; the name is not part of
// it. Without a chosen join limit the condition is copied from guildData, so a caller who holds no
// guild must have set curJoinLimit.
data::GuildBaseData ToBaseData(const GuildSettings& settings) {
  data::GuildBaseData base;
  base.set_announcement(settings.announcement.empty() ? L10Mgr::GetText(kDefaultAnnouncementText)
                                                      : settings.announcement);
  base.set_icon(settings.curGuildIcon);
  base.set_language(settings.currentLanguageData->id);
  base.set_joinmatch(settings.curAttendSelect);
  *base.mutable_condition() =
      settings.curJoinLimit ? GetCondition(settings.apply, *settings.curJoinLimit) : guildData->condition;
  // Must follow the assignment of the condition: the one copied from guildData carries the old
  // apply flag, which would otherwise replace the player's choice.
  base.mutable_condition()->set_apply(settings.apply);
  return base;
}

// Shared by joining and founding. The guild, its id and its applicants are all in place before the
// event, so listeners can read them. Requests and matches are not filled here.
void Enter(const data::GuildData& guild) {
  guildData = MakeRef<GuildData>(guild);
  GuildId = guild.id();
  SetApplyList(guild);
  Event_HaveGuild.Raise();
}

// Handles a join that the server has answered. The action gets true when the player is now a
// member, and false when he has applied or was turned down.
void JoinGuildCallback(const std::string& guildId, const network::JoinGuildResponse& reply,
                       const std::function<void(bool)>& action) {
  const data::GuildData& guild = reply.data().data();
  switch (reply.typ()) {
    case network::JoinGuildResTypeJoinSuccess:
      Enter(guild);
      // The reply is the whole guild, as at a login: its open requests and matches, and the lines said before the
      // player came, would otherwise wait for his next sign-in.
      InitAssistanceAndFriendMatchData(guild);
      GameAnalysisMethod(kJoinedEvent);
      if (action) action(true);
      break;
    case network::JoinGuildResTypeApplySuccess:
    case network::JoinGuildResTypeRefuseJoin:
    case network::JoinGuildResTypeConditionError:
      // The answer brings the guild's current join rule, which may differ from the one listed when
      // the player chose it.
      OtherGuildDataChange(guildId, guild.basedata().condition());
      ShowTip(reply.typ() == network::JoinGuildResTypeRefuseJoin ? kRefusesAllText : kAppliedText);
      if (action) action(false);
      break;
    default:
      break;
  }
  RefreshGuildBuilding();
  TaskMgr::UpdateTask(TaskType::Join_Guild, 1);
}

// The new reply replaces whatever was left of the previous one, and its first page is shown at
// once.
void ResponseRecommendGuild(const network::GuildDataListResponse& reply, const Action& action) {
  allRecommendList = GuildsOf(reply);
  TurnPage();
  Run(action);
}

void SearchGuildCallback(const network::GuildDataListResponse& reply, const Action& action) {
  SearchList = GuildsOf(reply);
  // The action still runs after an empty result, so the caller can redraw with the emptied list.
  if (SearchList.empty()) ShowTip(kNothingFoundText);
  Run(action);
}

void CreateGuildCallback(const network::GuildDataResponse& reply, const Action& action) {
  // The price comes off the player's diamonds here, once the server has founded the guild, and not
  // when the request is sent.
  ComUtil::ModifySupplies(data::VariableDiamond, -ConstValue(GameConst::kCreateGuildPrice));
  GameAnalysisMethod(kCreatedEvent);
  GameAnalysisMethod(kEmblemEvent, static_cast<int>(reply.data().basedata().icon()));
  GameAnalysisMethod(kLanguageEvent, static_cast<int>(reply.data().basedata().language()));
  Enter(reply.data());
  // The action is handed on, so it runs after the reply to this second request and finds the
  // private data applied as well.
  RequestPrivateData(action);
  RefreshGuildBuilding();
  TaskMgr::UpdateTask(TaskType::Join_Guild, 1);
}

// The reply carries no guild, so the settings that were sent are applied. They go into the
// existing object, which lets every holder of the Ref see them.
void EditGuildInfoCallback(const data::GuildBaseData& sent, const Action& action) {
  // The guild may have been dropped while the request was under way; there is nothing to change
  // then, and the action does not run.
  if (!guildData) return;
  guildData->icon = sent.icon();
  guildData->announcement = sent.announcement();
  guildData->language = sent.language();
  guildData->condition = sent.condition();
  guildData->joinMatch = sent.joinmatch();
  RefreshGuildBuilding();
  Run(action);
}

// The guild is forgotten before the event and the action, so both find the player without one.
void LeaveGuildCallback(const Action& action) {
  ForgetGuild();
  Event_ExitGuild.Raise();
  Run(action);
  RefreshGuildBuilding();
}

}  // namespace

int MaualRefreshIntervalRecommendInterval() { return ConstValue(GameConst::kGuildListRefreshSeconds); }

void RequestRecommendGuild(const L10Mgr::Language& language, Action action) {
  if (language == lastCountry && !allRecommendList.empty()) {
    TurnPage();
    return Run(action);
  }
  lastCountry = language;
  network::RecommendGuildEvent event;
  event.set_language(language->id);
  const auto onReply =
      OnReply<network::GuildDataListResponse>([action](const auto& reply) { ResponseRecommendGuild(reply, action); });
  GameMgr::GameNetMgr().Send(cmd::RecommendGuild, event, onReply, "请求公会推荐列表");
}

// An empty name is answered with a tip and sends nothing. The action runs all the same, and
// SearchList keeps its earlier results.
void RequestFindGuild(const std::string& name, Action action) {
  if (name.empty()) {
    ShowTip(kEmptyInputText);
    return Run(action);
  }
  network::SearchGuildEvent event;
  event.set_name(name);
  const auto onReply =
      OnReply<network::GuildDataListResponse>([action](const auto& reply) { SearchGuildCallback(reply, action); });
  GameMgr::GameNetMgr().Send(cmd::SearchGuild, event, Logged("请求查找公会服务器反馈错误 Code : {0} - {1}", onReply),
                             "请求查找公会");
}

void RequestCreateGuild(const std::string& name, const GuildSettings& settings, Action action) {
  network::CreateGuildEvent event;
  *event.mutable_data() = ToBaseData(settings);
  // ToBaseData leaves the name out, so it is added here; an edit sends none.
  event.mutable_data()->set_name(name);
  const auto onReply =
      OnReply<network::GuildDataResponse>([action](const auto& reply) { CreateGuildCallback(reply, action); });
  GameMgr::GameNetMgr().Send(cmd::CreateGuild, event,
                             WithCodeTips("请求创建公会服务器反馈错误 Code : {0} - {1}", onReply), "请求创建公会");
}

void RequestEditGuildInfo(const GuildSettings& settings, Action action) {
  network::UpdateGuildEvent event;
  *event.mutable_data() = ToBaseData(settings);
  // The closure keeps its own copy of the settings, because the event is gone by the time the
  // reply arrives.
  const auto onReply = OnReply([sent = event.data(), action] { EditGuildInfoCallback(sent, action); });
  GameMgr::GameNetMgr().Send(cmd::UpdateGuildData, event,
                             WithCodeTips("请求更新公会信息服务器反馈错误 Code : {0} - {1}", onReply),
                             "请求更新公会信息");
}

bool RequestJoinGuild(const std::string& guildId, std::function<void(bool)> action) {
  // While the block after leaving lasts, nothing is sent and the action does not run; the player
  // sees the time left, and the caller learns it from false. True means that the request went out,
  // not that the player was let in.
  if (!CanJoinGuild) {
    const float remaining = TimerMgr::GetRemainTimeToSecond(LastLeaveGuildTimer);
    ShowTip(kRejoinBlockText, TimeUtil::ConvertSecondsToDateTime_Colon(remaining));
    return false;
  }
  network::JoinGuildEvent event;
  event.set_guildid(guildId);
  const auto onReply = OnReply<network::JoinGuildResponse>(
      [guildId, action](const auto& reply) { JoinGuildCallback(guildId, reply, action); });
  GameMgr::GameNetMgr().Send(cmd::JoinGuild, event,
                             WithCodeTips("请求加入公会服务器反馈错误 Code : {0} - {1}", onReply), "直接加入公会");
  // Asked for whatever the guild answers to the join; it does not wait for that reply.
  RequestPrivateData();
  return true;
}

void RequestLeaveGuild(Action action) {
  // Everything held of the guild stays until the server confirms, so a refusal leaves the player a
  // member here too.
  const auto onReply = OnReply([action] { LeaveGuildCallback(action); });
  GameMgr::GameNetMgr().Send(cmd::QuitGuild, Logged("请求离开公会服务器反馈错误 Code : {0} - {1}", onReply),
                             "请求退出公会");
}

}  // namespace GuildModel
