// Guild reinforcements: a member asks for a monster, another sends one of his, and it stays with the asker until it
// has fought.

#include "server/chat/line_limits.h"
#include "server/core/paces.h"
#include "server/core/prices.h"
#include "server/feature.h"
#include "server/guild/guilds.h"
#include "server/handlers/fight_reports.h"

namespace {

/// Until a member may ask again without paying.
constexpr int64_t kRequestPauseSeconds = 4 * 3600;
/// How far the client's clock may be off, in seconds.
constexpr int64_t kClockSlack = 5;
/// Action points that sending a monster costs.
constexpr int kHelpPrice = 1;

/// The monster levels that may be sent to a player of this level.
uint32_t HighestLevelFor(const User& user) {
  const auto row = TableDataMgr::TryGetSingleRoleLevelTableData(user.Level());
  return row ? row->donationSoilderLevelLimit : 0;
}

/// At each tap of the request's dialog; an open request renewed for diamonds is told to the guild again, at the pace of
/// what its asker tells the guild.
void AskForHelp(User& user, const network::GuildRequestHelpEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::RequestGuildHelp), network::StatusRequestError);
  Require(LineLimits::NoteFits(event.content()), network::StatusRequestError);
  Guilds::Guild& guild = Guilds::Of(user);
  auto& requests = *guild.mutable_reinforcement();
  if (const auto open = requests.find(user.Id()); open != requests.end()) {
    // A monster that has not fought yet is kept; an open request may be renewed early for diamonds.
    Require(open->second.monsterid() == 0, network::StatusGuildHelpListFull);
    if (open->second.expire() > ServerTime::Now()) {
      // At the price of the time left, which the client's clock may see a little later.
      const int64_t left = open->second.expire() - ServerTime::Now() - kClockSlack;
      const int price = Prices::TimeInDiamonds(static_cast<float>(std::max<int64_t>(left, 1)));
      Require(event.diamond() > 0 && std::cmp_greater_equal(event.diamond(), price), network::StatusGuildHelpListFull);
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
  Guilds::Tell(user, guild, std::move(notice));
}

bool OwnsMonster(const User& user, uint32_t monsterId) {
  const auto& owned = user.GameFieldToRead(data::GameData::kMonsterFieldNumber).monster().list();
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
  // Sending costs an action point, or for one who has none, its price in diamonds.
  if (event.diamond() > 0) {
    Require(std::cmp_equal(event.diamond(), Prices::ShortfallInDiamonds(data::VariableLightning, kHelpPrice)),
            network::StatusDiamondNotMatch);
    user.Spend(data::VariableDiamond, event.diamond());
  } else {
    FightReports::SpendActionPoints(user, kHelpPrice);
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
