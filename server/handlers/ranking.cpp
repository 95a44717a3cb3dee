// The leaderboards: players by trophies over the month's season, and guilds by the trophies of their members.

#include <algorithm>

#include "server/feature.h"
#include "server/guild/guilds.h"

namespace {

constexpr int kPlacesShown = 50;
constexpr int64_t kLongestMonthDays = 31;
constexpr int64_t kDaySeconds = 86400;

network::TrophyRankData PlayerBoard() {
  std::vector<User> users = Users::All();
  std::ranges::stable_sort(users, std::greater{},
                           [](const User& user) { return user.Amount(data::VariablePVPPoints); });
  network::TrophyRankData board;
  for (const User& user : users) {
    if (board.list_size() == kPlacesShown) break;
    *board.add_list() = user.Card();
  }
  // A season is a calendar month.
  board.set_endtime(ServerTime::EndOfMonth());
  int64_t start = ServerTime::EndOfMonth(ServerTime::Now() - kLongestMonthDays * kDaySeconds);
  if (ServerTime::EndOfMonth(start) <= ServerTime::Now()) start = ServerTime::EndOfMonth(start);
  board.set_starttime(start);
  board.set_waittime(0);
  return board;
}

/// A guild's tier, from 0, is that of the ladder's step which its members' trophies reach on average.
uint32_t TierOf(uint32_t trophies, size_t members) {
  const int64_t average = members == 0 ? 0 : trophies / static_cast<int64_t>(members);
  int tier = 1;
  for (const auto& row : TableDataMgr::GetAllRankTableData()) {
    if (row->needTrophy && average >= row->needTrophy->min) tier = std::max(tier, row->rankRange);
  }
  return static_cast<uint32_t>(tier - 1);
}

network::GuildRankData GuildBoard() {
  Guilds::SeedOnce();
  network::GuildRankData board;
  for (const Guilds::Guild* guild : Store::All<Guilds::Guild>()) {
    if (guild->id().empty()) continue;  // its last member has left
    network::GuildRankItem& item = *board.add_list();
    item.set_id(guild->id());
    *item.mutable_base() = guild->basedata();
    uint32_t trophies = 0;
    const std::vector<User> members = Guilds::Members(*guild);
    for (const User& member : members) {
      trophies += member.Amount(data::VariablePVPPoints);
      if (member.Id() == guild->basedata().leaderid()) item.set_leadername(member.Base().nickname());
    }
    item.set_totaltrophy(trophies);
    item.mutable_base()->set_rank(TierOf(trophies, members.size()));
  }
  auto& list = *board.mutable_list();
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a.totaltrophy() > b.totaltrophy(); });
  while (list.size() > kPlacesShown) list.RemoveLast();
  return board;
}

/// Both boards go with every reply.
network::GetRankResponse GetRank(User&) {
  network::GetRankResponse reply;
  *reply.mutable_trophy() = PlayerBoard();
  *reply.mutable_guild() = GuildBoard();
  return reply;
}

}  // namespace

SERVER_FEATURE(Ranking) { OnCommand(cmd::GetRank, GetRank); }
