// Guild reinforcements: a member asks for a monster, another sends one of his, and it stays with the asker until it
// has fought.

#include "server/feature.h"
#include "server/guild/guilds.h"

namespace {

/// Until a member may ask again without paying.
constexpr int64_t kRequestPauseSeconds = 4 * 3600;

/// The monster levels that may be sent to a player of this level.
uint32_t HighestLevelFor(const User& user) {
  const auto row = TableDataMgr::TryGetSingleRoleLevelTableData(user.Level());
  return row ? row->donationSoilderLevelLimit : 0;
}

void AskForHelp(User& user, const network::GuildRequestHelpEvent& event) {
  Guilds::Guild& guild = Guilds::Of(user);
  auto& requests = *guild.mutable_reinforcement();
  if (const auto open = requests.find(user.Id()); open != requests.end()) {
    // A monster that has not fought yet is kept; an open request may be renewed early for diamonds.
    Require(open->second.monsterid() == 0, network::StatusGuildHelpListFull);
    if (open->second.expire() > ServerTime::Now()) {
      Require(event.diamond() > 0, network::StatusGuildHelpListFull);
      user.Spend(data::VariableDiamond, event.diamond());
    }
  }
  data::ReinforcementData& request = requests[user.Id()];
  request.set_content(event.content());
  request.set_monsterid(0);
  request.set_time(ServerTime::NowMs());
  request.set_expire(ServerTime::Now() + kRequestPauseSeconds);
  request.set_level(HighestLevelFor(user));

  data::ChatBroadcastData notice;
  notice.set_type(data::ChatMessageTypeRequestGuildHelp);
  *notice.mutable_playerdata() = user.Card();
  *notice.mutable_reinforcement()->mutable_reinforcement() = request;
  Guilds::Notify(guild, notice);
}

bool OwnsMonster(const User& user, uint32_t monsterId) {
  const auto& owned = user.Game().monster().list();
  const auto kind = owned.find(monsterId);
  return kind != owned.end() && kind->second.list_size() > 0;
}

void Help(User& user, const network::GuildHelpEvent& event) {
  Guilds::Guild& guild = Guilds::Of(user);
  Require(event.destuserid() != user.Id() && Guilds::FindMember(guild, event.destuserid()), network::StatusNotInList);
  auto& requests = *guild.mutable_reinforcement();
  const auto request = requests.find(event.destuserid());
  Require(request != requests.end(), network::StatusNotInList);
  Require(request->second.monsterid() == 0, network::StatusGuildHelpListFull);  // somebody was quicker
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(event.monsterid());
  Require(row && OwnsMonster(user, event.monsterid()) && std::cmp_less_equal(row->level, request->second.level()),
          network::StatusMonsterError);
  if (event.diamond() > 0) {
    user.Spend(data::VariableDiamond, event.diamond());
  } else {
    user.Spend(data::VariableLightning, 1);
  }
  request->second.set_monsterid(event.monsterid());
  const User receiver = Users::Get(event.destuserid());
  receiver.Defence().set_monsterid(event.monsterid());
  Guilds::ReinforcementLender(receiver) = user.Id();

  data::ChatBroadcastData notice;
  notice.set_type(data::ChatMessageTypeGuildHelp);
  *notice.mutable_playerdata() = user.Card();
  notice.mutable_reinforcement()->set_monsterid(event.monsterid());
  notice.mutable_reinforcement()->set_userid(event.destuserid());
  Guilds::Notify(guild, notice);
}

}  // namespace

SERVER_FEATURE(Reinforcement) {
  OnCommand(cmd::RequestGuildHelp, AskForHelp);
  OnCommand(cmd::GuildHelp, Help);
}
