// The guild battle, as far as a client takes it: the sign-up, the choice of fighters, and loans for the first match.
#include "server/feature.h"
#include "server/guild/guilds.h"

namespace {

using Guilds::Guild;

data::GuildActivityApplyData& SignUpOf(const Guild& guild) {
  return Store::Get<data::GuildActivityApplyData>(guild.id());
}

/// The monsters lent to the user's camp, by lender.
auto& LoansTo(const User& user) { return *user.Record<data::MemberMatchData>().mutable_assistance(); }

void Select(User& user, const network::GuildActivitySelectEvent& event) {
  (*SignUpOf(Guilds::Of(user)).mutable_userselect())[user.Id()] = event.type();
}

void SetFighters(User& user, const network::GuildActivitySetJoinUserEvent& event) {
  Guild& guild = Guilds::Of(user);
  const data::GuildBaseData& base = guild.basedata();
  Require(base.leaderid() == user.Id() || std::ranges::count(base.viceleaderid(), user.Id()),
          network::StatusGuildNotAuth);
  for (const uint32_t id : event.userlist()) Require(Guilds::FindMember(guild, id), network::StatusGuildUserNotInGuild);
  *SignUpOf(guild).mutable_joinuser() = event.userlist();
}

void Lend(User& user, const network::GuildActivityAssistanceEvent& event) {
  Require(Guilds::FindMember(Guilds::Of(user), event.userid()), network::StatusGuildUserNotInGuild);
  Require(TableDataMgr::TryGetSingleMapObjectTableData(event.monsterid()), network::StatusGuildRequestError);
  LoansTo(User(event.userid()))[user.Id()] = event.monsterid();
}

void AddSide(data::GuildActivityMatchData& match, const Guild& guild) {
  data::GuildActivityMatchInfo& side = (*match.mutable_matchdata())[guild.id()];
  side.set_guildid(guild.id());
  side.set_name(guild.basedata().name());
  side.set_icon(guild.basedata().icon());
  side.set_level(1);
  const auto& fighters = SignUpOf(guild).joinuser();
  for (const User& member : Guilds::Members(guild)) {
    if (!fighters.empty() && std::ranges::count(fighters, member.Id()) == 0) continue;
    data::MemberMatchData& camp = *side.add_memberdata();
    camp.set_userid(member.Id());
    camp.set_name(member.Card().nickname());
    *camp.mutable_assistance() = LoansTo(member);
  }
}

/// A map is written in no fixed order, but records that are joined read as one: so each side is written by itself.
std::string MatchWithOwnGuildFirst(const Guild& own) {
  Guilds::SeedOnce();
  const std::vector<Guild*> guilds = Store::All<Guild>();
  data::GuildActivityMatchData first, second;
  first.set_id(own.id());
  AddSide(first, own);
  AddSide(second, **std::ranges::find_if(guilds, [&own](const Guild* guild) { return guild != &own; }));
  return first.SerializeAsString() + second.SerializeAsString();
}

network::GetGuildActivityResponse GetSeason(User& user) {
  const Guild& guild = Guilds::Of(user);
  network::GetGuildActivityResponse reply;
  reply.set_stageendtime(ServerTime::EndOfWeek());
  *reply.mutable_apply() = SignUpOf(guild);
  if (!guild.basedata().joinmatch()) {
    reply.set_stage(data::GuildActivityStageTypeNotJoinSeason);
  } else if (reply.apply().joinuser().empty()) {
    reply.set_stage(data::GuildActivityStageTypeApply);
  } else {
    reply.set_stage(data::GuildActivityStageTypePrepare);
    reply.mutable_activitydata()->add_matchlist(guild.id());
    reply.GetReflection()->MutableUnknownFields(&reply)->AddLengthDelimited(reply.kMatchDataFieldNumber,
                                                                            MatchWithOwnGuildFirst(guild));
  }
  return reply;
}

}  // namespace

SERVER_FEATURE(GuildBattle) {
  OnCommand(cmd::GuildActivityCmdSelectEvent, Select);
  OnCommand(cmd::GuildActivityCmdSetJoinUserEvent, SetFighters);
  OnCommand(cmd::GuildActivityCmdAssistanceEvent, Lend);
  OnCommand(
      cmd::GuildActivityCmdRemoveAssistanceEvent,
      [](User& user, const network::GuildActivityAssistanceEvent& event) { LoansTo(user).erase(event.userid()); });
  OnCommand(cmd::GuildActivityCmdEditDefenseEvent, [](User& user, const network::GuildActivityEditDefenseEvent& event) {
    user.Record<network::GuildActivityEditDefenseEvent>() = event;
  });
  OnCommand(cmd::GuildActivityCmdGetDataEvent, GetSeason);

  // No season gets as far as its battle days.
  for (const int command : {cmd::GuildActivityCmdMatchScheduleEvent, cmd::GuildActivityCmdGuildRankEvent,
                            cmd::GuildActivityCmdInvestigationEvent, cmd::GuildActivityCmdAttackEvent,
                            cmd::GuildActivityCmdAttackResultEvent, cmd::GuildActivityCmdAssignRewardEvent}) {
    OnCommand(command, [](User&) { Refuse(network::StatusGuildActivityNotUnderway); });
  }
}
