// The guild battle's seasons. Each lasts eight days: a sign-up day, a ready day, five battle days and a settlement day,
// and the next begins at once. The first opens its sign-up on the day that the world is first asked about one.
//
// When the sign-up is over, the guilds whose officers chose their fighters are put in groups of six, filled up with the
// guilds that the server plays, and each group plays a round of matches, one a day. A match's sides are keyed by their
// guild ids. The server's guilds attack through each battle day, each fighter once; everything that follows from the
// clock is worked out when somebody asks.
#pragma once

#include <string>
#include <vector>

#include "server/guild/guilds.h"

namespace Season {

inline constexpr int kBattleDays = 5;
inline constexpr int kMaxFighters = 15;
inline constexpr int kMaxStars = 3;

struct Clock {
  int64_t number = 0;  ///< Of the season, from 0.
  /// 0 on the sign-up day, 1 on the ready day, 2 to 6 on the battle days, 7 on the settlement day.
  int day = 0;
  int64_t dayEnd = 0;
  int64_t seasonEnd = 0;

  /// 1 to 5 on the battle days, else 0.
  int BattleDay() const { return day >= 2 && day < 2 + kBattleDays ? day - 1 : 0; }
};

Clock Now();

/// The guild's sign-up of the current season: a record of an earlier season starts afresh.
data::GuildActivityApplyData& SignUpOf(const Guilds::Guild& guild);
/// The guild's record in the current season, after all that the clock has brought; null when it takes no part.
data::GuildActivityData* RecordOf(const Guilds::Guild& guild);
/// The guild's stage, and when it ends.
std::pair<data::GuildActivityStageType, int64_t> StageOf(const Guilds::Guild& guild);
/// The records of the guilds of that record's group, best placed first.
std::vector<data::GuildActivityData*> GroupOf(const data::GuildActivityData& record);

data::GuildActivityMatchData& Match(const std::string& id);
/// The guild's match of that battle day, if it has one that day.
data::GuildActivityMatchData* MatchOf(const data::GuildActivityData& record, int battleDay);
/// Null when the guild has no side in the match.
data::GuildActivityMatchInfo* SideOf(data::GuildActivityMatchData& match, const std::string& guildId);
data::GuildActivityMatchInfo* OtherSideOf(data::GuildActivityMatchData& match, const std::string& guildId);
data::MemberMatchData* CampOf(data::GuildActivityMatchInfo& side, uint32_t userId);

/// How an attack on that camp ends that is not fought out on a client: by the players' levels and the monsters lent to
/// the camp, with a share of luck that the ids decide.
std::pair<uint32_t, uint32_t> Judge(const User& attacker, const data::MemberMatchData& camp,
                                    const std::string& matchId);
/// Enters the attack's result on the camp and on the attacker's side.
void Record(data::GuildActivityMatchData& match, const User& attacker, uint32_t defenderId, uint32_t stars,
            uint32_t destruction);

/// A match as it goes on the wire, that guild's side first: a map keeps no order of its own, but the client takes
/// the order in which the sides arrive. Without that side the guild ids decide.
std::string WireOf(const data::GuildActivityMatchData& match, const std::string& firstGuildId);

}  // namespace Season
