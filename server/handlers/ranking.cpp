// The leaderboards: players by trophies over the month's season, and guilds by the trophies of their members.

#include <algorithm>

#include "server/core/paces.h"
#include "server/feature.h"
#include "server/guild/guilds.h"
#include "server/pvp/opponents.h"

namespace {

constexpr int kPlacesShown = 50;
/// The index of guilds by the trophies of their members.
constexpr char kGuildsByTrophies[] = "guilds by trophies";
constexpr int64_t kLongestMonthDays = 31;
constexpr int64_t kDaySeconds = 86400;
/// The client asks for the boards twice at each launch, its players' and its guilds', and again as its hourly refresh
/// and the season's end come: a few at once, then one a second, which no launch after launch comes to.
constexpr int kBoardsBurst = 10;
constexpr int64_t kBoardsPaceMs = 1000;

network::TrophyRankData PlayerBoard() {
  network::TrophyRankData board;
  Store::Walk(Users::kByTrophies, INT64_MAX, false, [&](const std::string& key, const Store::Value&) {
    if (const auto card = Users::CardOf(static_cast<uint32_t>(std::stoul(key)))) *board.add_list() = *card;
    return board.list_size() < kPlacesShown;
  });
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

/// Each guild's trophies are those that the index sums for it, and its record is only looked at: a sum of each
/// member's from the index, 30 look-ups for each of 50 guilds, and a guild written out again for each, held the
/// server's thread 335 ms once beside a crowd.
network::GuildRankData GuildBoard() {
  network::GuildRankData board;
  Store::Walk(kGuildsByTrophies, INT64_MAX, false, [&](const std::string& key, const Store::Value& total) {
    const Guilds::Guild& guild = Store::Read<Guilds::Guild>(key);
    if (guild.id().empty()) return true;  // its last member has left
    network::GuildRankItem& item = *board.add_list();
    item.set_id(guild.id());
    *item.mutable_base() = guild.basedata();
    const auto trophies = static_cast<uint32_t>(std::get<int64_t>(total));
    item.set_totaltrophy(trophies);
    item.mutable_base()->set_rank(TierOf(trophies, guild.playerlist_size()));
    if (const auto leader = Users::CardOf(item.base().leaderid())) item.set_leadername(leader->nickname());
    return board.list_size() < kPlacesShown;
  });
  return board;
}

/// Both boards go with every reply. The ladder's opponents go by their names in the reader's language, as in his
/// matches and in the world channel.
network::GetRankResponse GetRank(User& reader) {
  Require(Paces::Take(reader.Id(), cmd::GetRank, kBoardsPaceMs, kBoardsBurst), network::StatusRequestError);
  network::GetRankResponse reply;
  *reply.mutable_trophy() = PlayerBoard();
  for (data::PlayerData& card : *reply.mutable_trophy()->mutable_list()) Opponents::InLanguageOf(reader, card);
  *reply.mutable_guild() = GuildBoard();
  return reply;
}

}  // namespace

SERVER_FEATURE(Ranking) {
  using Saved = network::GetLoginDataResponse;
  Store::AddTotal<Saved>(kGuildsByTrophies, 1,
                         [](const Saved& saved) -> std::optional<std::pair<std::string, int64_t>> {
                           if (saved.base().guildid().empty()) return std::nullopt;
                           return std::pair(saved.base().guildid(), int64_t{saved.trophy()});
                         },
                         {Saved::kBaseFieldNumber, Saved::kTrophyFieldNumber});
  OnCommand(cmd::GetRank, GetRank);
}
