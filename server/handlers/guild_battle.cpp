// The guild battle: the sign-up, loans for the next match, scouting and attacks on the battle days, the schedule, the
// rankings, and the settlement's reward. The seasons themselves are in server/guild/season.h.
#include "server/core/paces.h"
#include "server/feature.h"
#include "server/guild/guilds.h"
#include "server/guild/season.h"

namespace {

using Guilds::Guild;

/// What each chosen member gets for the guild's final place, from the first.
constexpr int kRewardByPlace[] = {300, 200, 150, 100};
/// The client asks for the guilds' ranking at each tap of its button and as the settlement's panel shows: a press and a
/// release take two frames at 60 a second, so 30 a second at most, a second of them at once after they were held up on
/// the way. It never asks for the members' ranking, which is taken as the boards are.
constexpr int kGuildRankingsBurst = 30;
constexpr int64_t kGuildRankingPaceMs = 33;
constexpr int kMemberRankingsBurst = 10;
constexpr int64_t kMemberRankingPaceMs = 1000;

bool IsOfficer(const Guild& guild, const User& user) {
  const data::GuildBaseData& base = guild.basedata();
  return base.leaderid() == user.Id() || std::ranges::count(base.viceleaderid(), user.Id()) > 0;
}

void RequireStage(const Guild& guild, std::initializer_list<data::GuildActivityStageType> stages) {
  Require(std::ranges::count(stages, Season::StageOf(guild).first) > 0, network::StatusGuildActivityNotUnderway);
}

data::GuildActivityData& RecordOf(const Guild& guild) {
  data::GuildActivityData* record = Season::RecordOf(guild);
  Require(record, network::StatusGuildActivityNotUnderway);
  return *record;
}

/// The guild's match of that battle day, and the guild's side in it.
std::pair<data::GuildActivityMatchData*, data::GuildActivityMatchInfo*> MatchOn(const Guild& guild, int battleDay) {
  data::GuildActivityMatchData* match = Season::MatchOf(RecordOf(guild), battleDay);
  Require(match, network::StatusGuildActivityNotUnderway);
  return {match, Season::SideOf(*match, guild.id())};
}

/// The camp for which the guild's members lend monsters now: in the match of the next battle day.
data::MemberMatchData& PreparedCamp(const User& user, uint32_t owner) {
  const Guild& guild = Guilds::Of(user);
  RequireStage(guild, {data::GuildActivityStageTypePrepare, data::GuildActivityStageTypeMatch1,
                       data::GuildActivityStageTypeMatch2, data::GuildActivityStageTypeMatch3,
                       data::GuildActivityStageTypeMatch4});
  data::MemberMatchData* camp = Season::CampOf(*MatchOn(guild, Season::Now().BattleDay() + 1).second, owner);
  Require(camp, network::StatusGuildUserNotInGuild);
  return *camp;
}

/// The sign-up's answer, the fighters, a loan and its withdrawal, and the defence's edit: each at a tap of its screen.
void Select(User& user, const network::GuildActivitySelectEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::GuildActivityCmdSelectEvent), network::StatusRequestError);
  const Guild& guild = Guilds::Of(user);
  RequireStage(guild, {data::GuildActivityStageTypeApply});
  Require(data::GuildActivitySelectType_IsValid(event.type()), network::StatusGuildRequestError);
  (*Season::SignUpOf(guild).mutable_userselect())[user.Id()] = event.type();
}

void SetFighters(User& user, const network::GuildActivitySetJoinUserEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::GuildActivityCmdSetJoinUserEvent), network::StatusRequestError);
  Guild& guild = Guilds::Of(user);
  RequireStage(guild, {data::GuildActivityStageTypeApply});
  Require(IsOfficer(guild, user), network::StatusGuildNotAuth);
  Require(event.userlist_size() > 0 && event.userlist_size() <= Season::kMaxFighters, network::StatusGuildRequestError);
  for (const uint32_t id : event.userlist()) {
    Require(Guilds::FindMember(guild, id), network::StatusGuildUserNotInGuild);
    Require(std::ranges::count(event.userlist(), id) == 1, network::StatusGuildRequestError);
  }
  *Season::SignUpOf(guild).mutable_joinuser() = event.userlist();
}

/// A base holds one monster, and one lender lends it: a guild mate, not its owner.
void Lend(User& user, const network::GuildActivityAssistanceEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::GuildActivityCmdAssistanceEvent), network::StatusRequestError);
  Require(event.userid() != user.Id(), network::StatusGuildUserIdError);
  // Only a monster of the lender's own.
  const auto& monsters = user.GameFieldToRead(data::GameData::kMonsterFieldNumber).monster().list();
  const auto owned = monsters.find(event.monsterid());
  Require(owned != monsters.end() && !owned->second.list().empty(), network::StatusMonsterNotExist);
  auto& loans = *PreparedCamp(user, event.userid()).mutable_assistance();
  Require(loans.empty() || loans.contains(user.Id()), network::StatusGuildDonateCountError);
  loans[user.Id()] = event.monsterid();
}

/// The request names the lender; what it holds in place of a monster is the place of the loan on the client's page.
void WithdrawLoan(User& user, const network::GuildActivityAssistanceEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::GuildActivityCmdRemoveAssistanceEvent), network::StatusRequestError);
  PreparedCamp(user, user.Id()).mutable_assistance()->erase(event.userid());
}

/// The client asks for the season at each tap that opens the battle's screens or a page of its sign-up, and for the
/// schedule at each tap of its button.
network::GetGuildActivityResponse GetSeason(User& user) {
  Require(Paces::TakeTap(user.Id(), cmd::GuildActivityCmdGetDataEvent), network::StatusRequestError);
  const Guild& guild = Guilds::Of(user);
  network::GetGuildActivityResponse reply;
  const auto [stage, end] = Season::StageOf(guild);
  reply.set_stage(stage);
  reply.set_stageendtime(end);
  *reply.mutable_apply() = Season::SignUpOf(guild);
  if (const data::GuildActivityData* record = Season::RecordOf(guild)) {
    *reply.mutable_activitydata() = *record;
    for (const std::string& id : record->matchlist()) {
      reply.GetReflection()->MutableUnknownFields(&reply)->AddLengthDelimited(
          reply.kMatchDataFieldNumber, Season::WireOf(Season::Match(id), guild.id()));
    }
  }
  return reply;
}

/// Every match of the guild's group, day by day.
network::GuildActivityMatchScheduleResponse GetSchedule(User& user) {
  Require(Paces::TakeTap(user.Id(), cmd::GuildActivityCmdMatchScheduleEvent), network::StatusRequestError);
  const Guild& guild = Guilds::Of(user);
  const data::GuildActivityData& own = RecordOf(guild);
  network::GuildActivityMatchScheduleResponse reply;
  const std::vector<data::GuildActivityData*> group = Season::GroupOf(own);
  for (int day = 1; day <= Season::kBattleDays; ++day) {
    std::vector<std::string> listed;
    for (const data::GuildActivityData* record : group) {
      const data::GuildActivityMatchData* match = Season::MatchOf(*record, day);
      if (!match || std::ranges::count(listed, match->id())) continue;
      listed.push_back(match->id());
      reply.GetReflection()->MutableUnknownFields(&reply)->AddLengthDelimited(
          reply.kMatchDataFieldNumber,
          Season::WireOf(*match, match->matchdata().contains(guild.id()) ? guild.id() : ""));
    }
  }
  return reply;
}

network::GuildActivityRankResponse GetGuildRanking(User& user) {
  Require(Paces::Take(user.Id(), cmd::GuildActivityCmdGuildRankEvent, kGuildRankingPaceMs, kGuildRankingsBurst),
          network::StatusRequestError);
  network::GuildActivityRankResponse reply;
  for (const data::GuildActivityData* record : Season::GroupOf(RecordOf(Guilds::Of(user)))) {
    *reply.add_guildlist() = *record;
  }
  return reply;
}

network::GuildMemberRankResponse GetMemberRanking(User& user) {
  Require(Paces::Take(user.Id(), cmd::GuildActivityCmdMemberRankEvent, kMemberRankingPaceMs, kMemberRankingsBurst),
          network::StatusRequestError);
  network::GuildMemberRankResponse reply;
  *reply.mutable_memberlist() = RecordOf(Guilds::Of(user)).memberlist();
  return reply;
}

/// From the cards' index, as the lists of players show them: a card made of the saved game of a player who is not
/// playing would read all of it, at each scouting of his camp.
data::PlayerData CardOf(uint32_t userId) {
  std::optional<data::PlayerData> card = Users::CardOf(userId);
  return card ? std::move(*card) : User(userId).Card();
}

const data::GridData& DefenceOf(const User& user) {
  return user.Record<network::GuildActivityEditDefenseEvent>().defensedata();
}

/// Any camp of the guild's match of today or of the next battle day, at each tap of its scout button.
network::GuildActivityInvestigationResponse Scout(User& user, const network::GuildActivityInvestigationEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::GuildActivityCmdInvestigationEvent), network::StatusRequestError);
  const Guild& guild = Guilds::Of(user);
  const int today = Season::Now().BattleDay();
  bool found = false;
  for (const int day : {today, today + 1}) {
    data::GuildActivityMatchData* match = day > 0 ? Season::MatchOf(RecordOf(guild), day) : nullptr;
    if (!match) continue;
    for (auto& [id, side] : *match->mutable_matchdata()) found = found || Season::CampOf(side, event.investigationid());
  }
  Require(found, network::StatusGuildUserIdError);
  network::GuildActivityInvestigationResponse reply;
  *reply.mutable_playerdata() = CardOf(event.investigationid());
  *reply.mutable_defensedata() = DefenceOf(User(event.investigationid()));
  return reply;
}

/// The attack that the user has begun and not yet reported.
network::GuildActivityAttackResultEvent& OpenAttackOf(const User& user) {
  return user.Record<network::GuildActivityAttackResultEvent>();
}

/// Each fighter attacks once a battle day, a camp of the other guild that nobody has attacked.
network::GuildActivityAttackResponse Attack(User& user, const network::GuildActivityAttackEvent& event) {
  const Guild& guild = Guilds::Of(user);
  const int today = Season::Now().BattleDay();
  Require(today > 0, network::StatusGuildActivityNotUnderway);
  const auto [match, own] = MatchOn(guild, today);
  const data::MemberMatchData* attacker = Season::CampOf(*own, user.Id());
  Require(attacker && !attacker->fought(), network::StatusGuildNotAuth);
  data::MemberMatchData* camp = Season::CampOf(*Season::OtherSideOf(*match, guild.id()), event.attackeduserid());
  Require(camp, network::StatusGuildUserIdError);
  Require(camp->attackerid() == 0, network::StatusGuildRequestError);
  camp->set_beingattacked(true);

  network::GuildActivityAttackResultEvent& open = OpenAttackOf(user);
  open.Clear();
  open.set_attackeduserid(camp->userid());
  open.set_matchid(match->id());

  network::GuildActivityAttackResponse reply;
  *reply.mutable_playerdata() = CardOf(camp->userid());
  *reply.mutable_defensedata() = DefenceOf(User(camp->userid()));
  *reply.mutable_assistance() = camp->assistance();
  return reply;
}

/// Ends the open attack, whose result the server judges: the client's report is empty, and a result in it is not
/// believed.
void ReportAttack(User& user, const network::GuildActivityAttackResultEvent&) {
  const network::GuildActivityAttackResultEvent open = OpenAttackOf(user);
  Require(open.attackeduserid() != 0, network::StatusGuildRequestError);
  OpenAttackOf(user).Clear();
  const Guild& guild = Guilds::Of(user);
  const int today = Season::Now().BattleDay();
  Require(today > 0, network::StatusGuildActivityNotUnderway);
  data::GuildActivityMatchData* match = MatchOn(guild, today).first;
  Require(match->id() == open.matchid(), network::StatusGuildActivityNotUnderway);
  const data::MemberMatchData& camp = *Season::CampOf(*Season::OtherSideOf(*match, guild.id()), open.attackeduserid());
  Require(camp.attackerid() == 0, network::StatusGuildRequestError);

  const auto [stars, destruction] = Season::Judge(user, camp, match->id());
  Season::Record(*match, user, camp.userid(), stars, destruction);
}

/// An officer hands the guild's reward for its place to the members chosen, once a season.
network::GuildActivityAssignRewardResponse AssignReward(User& user,
                                                        const network::GuildActivityAssignRewardEvent& event) {
  Guild& guild = Guilds::Of(user);
  RequireStage(guild, {data::GuildActivityStageTypeSettlement});
  Require(IsOfficer(guild, user), network::StatusGuildNotAuth);
  data::GuildActivityData& record = RecordOf(guild);
  Require(!record.rankreward(), network::StatusGuildReceivedAward);
  Require(event.userlist_size() > 0, network::StatusGuildRequestError);
  for (const uint32_t id : event.userlist()) {
    Require(Guilds::FindMember(guild, id), network::StatusGuildUserNotInGuild);
    Require(std::ranges::count(event.userlist(), id) == 1, network::StatusGuildRequestError);
  }

  const size_t place = std::clamp<size_t>(record.rankingorder(), 1, std::size(kRewardByPlace));
  network::GuildActivityAssignRewardResponse reply;
  reply.mutable_reward()->set_variable(data::VariableGuildCurrency);
  reply.mutable_reward()->set_count(kRewardByPlace[place - 1]);
  for (const uint32_t id : event.userlist()) User(id).Add(reply.reward());
  record.set_rankreward(true);
  return reply;
}

}  // namespace

SERVER_FEATURE(GuildBattle) {
  OnNewWorld([] { Season::Now(); });
  OnCommand(cmd::GuildActivityCmdSelectEvent, Select);
  OnCommand(cmd::GuildActivityCmdSetJoinUserEvent, SetFighters);
  OnCommand(cmd::GuildActivityCmdAssistanceEvent, Lend);
  OnCommand(cmd::GuildActivityCmdRemoveAssistanceEvent, WithdrawLoan);
  OnCommand(cmd::GuildActivityCmdEditDefenseEvent, [](User& user, const network::GuildActivityEditDefenseEvent& event) {
    Require(Paces::TakeTap(user.Id(), cmd::GuildActivityCmdEditDefenseEvent), network::StatusRequestError);
    user.Record<network::GuildActivityEditDefenseEvent>() = event;
  });
  OnCommand(cmd::GuildActivityCmdGetDataEvent, GetSeason);
  OnCommand(cmd::GuildActivityCmdMatchScheduleEvent, GetSchedule);
  OnCommand(cmd::GuildActivityCmdMemberRankEvent, GetMemberRanking);
  OnCommand(cmd::GuildActivityCmdGuildRankEvent, GetGuildRanking);
  OnCommand(cmd::GuildActivityCmdInvestigationEvent, Scout);
  OnCommand(cmd::GuildActivityCmdAttackEvent, Attack);
  OnCommand(cmd::GuildActivityCmdAttackResultEvent, ReportAttack);
  OnCommand(cmd::GuildActivityCmdAssignRewardEvent, AssignReward);
}
