/*
 * Works out the guild battle from stored records and the server clock: the first request after the
 * sign-up day forms the season's groups and matches, and later ones catch up on what time has
 * brought since. RecordOf leads through it: it has the groups formed, finds the guild's record,
 * then advances the whole group, playing due attacks before ranking the guilds. Notes, records and
 * matches live in Store and refer to each other by ids. Record writes an attack's result into the
 * match, from which standings and score lines are computed afresh.
 */
#include "server/guild/season.h"

#include <algorithm>
#include <functional>
#include <map>

#include "server/feature.h"

namespace Season {
namespace {

constexpr int64_t kDay = 24 * 3600;
constexpr int kSeasonDays = 3 + kBattleDays;
constexpr int kGroupSize = 6;
constexpr int kReadyDay = 1;

int64_t StartOfDay(int64_t time) { return ServerTime::EndOfDay(time) - kDay; }

// Zero means not set yet, so the first call fixes the start of that day for good. Season numbers,
// and with them the record keys and match ids, count from here; a changed epoch would part the
// stored records from their seasons.
int64_t& Epoch() {
  int64_t& epoch = Store::Number("guild battle epoch");
  if (epoch == 0) epoch = StartOfDay(ServerTime::Now());
  return epoch;
}

int64_t SeasonStart(int64_t number) { return Epoch() + number * kSeasonDays * kDay; }
/// Of a battle day, from 1.
int64_t BattleDayStart(int64_t season, int battleDay) { return SeasonStart(season) + (kReadyDay + battleDay) * kDay; }

std::string RecordKey(int64_t season, const std::string& guildId) { return std::to_string(season) + "." + guildId; }

// Goes by the leader alone: the guild counts as the server's while a seeded member leads it.
bool IsPlayedByServer(const Guilds::Guild& guild) { return Guilds::IsSeeded(User(guild.basedata().leaderid())); }

/// Match ids are "season.group.day.pair".
int DayOfMatch(const std::string& id) {
  const size_t first = id.find('.'), second = id.find('.', first + 1), third = id.find('.', second + 1);
  return std::stoi(id.substr(second + 1, third - second - 1));
}

// A guild of the server sends its members in list order. Any other sends those who signed up this
// season and are still members, each once, in sign-up order; beyond kMaxFighters the last ones
// drop out.
std::vector<uint32_t> FightersOf(const Guilds::Guild& guild) {
  std::vector<uint32_t> fighters;
  if (IsPlayedByServer(guild)) {
    for (const auto& member : guild.playerlist()) fighters.push_back(member.userid());
  } else {
    for (const uint32_t id : SignUpOf(guild).joinuser()) {
      const bool member = std::ranges::count(guild.playerlist(), id, &server::GuildPlayerItem::userid) > 0;
      if (member && std::ranges::count(fighters, id) == 0) fighters.push_back(id);
    }
  }
  if (fighters.size() > kMaxFighters) fighters.resize(kMaxFighters);
  return fighters;
}

// Copies the fighters and their names as they are now, so later changes of membership or sign-up
// leave a scheduled match as it was.
data::GuildActivityMatchInfo SideFor(const Guilds::Guild& guild, const std::string& matchId) {
  data::GuildActivityMatchInfo side;
  side.set_guildid(guild.id());
  side.set_name(guild.basedata().name());
  side.set_icon(guild.basedata().icon());
  side.set_level(1);
  for (const uint32_t id : FightersOf(guild)) {
    data::MemberMatchData& camp = *side.add_memberdata();
    camp.set_userid(id);
    camp.set_name(User(id).Card().nickname());
    camp.set_matchdataid(matchId);
  }
  return side;
}

/// Each guild meets another each day, in the order of a round in which one stays and the others turn; with an odd
/// number of guilds, one rests each day.
void Schedule(int64_t season, uint32_t groupId, const std::vector<Guilds::Guild*>& guilds) {
  std::vector<Guilds::Guild*> seats = guilds;
  // The null seat stands for the rest day: whoever is paired with it gets no match. The guild list
  // must not be empty, as seat 0 is read below.
  if (seats.size() % 2) seats.push_back(nullptr);
  const size_t turning = seats.size() - 1;
  for (int day = 1; day <= kBattleDays; ++day) {
    std::vector<Guilds::Guild*> round{seats[0]};
    // Seat 0 stays and the others shift by one a day. With A B C D, day 1 gives A-D and B-C, day 2
    // A-B and C-D, day 3 A-C and D-B. Six seats need five days for all pairings, which is exactly
    // kBattleDays; smaller groups meet again, four seats from day 4 on.
    for (size_t k = 1; k < seats.size(); ++k) round.push_back(seats[1 + (k - 1 + day - 1) % turning]);
    for (size_t pair = 0; pair < round.size() / 2; ++pair) {
      Guilds::Guild* home = round[pair];
      Guilds::Guild* away = round[round.size() - 1 - pair];
      if (!home || !away) continue;
      const std::string id = std::to_string(season) + "." + std::to_string(groupId) + "." + std::to_string(day) + "." +
                             std::to_string(pair);
      data::GuildActivityMatchData& match = Match(id);
      match.set_id(id);
      match.set_groupid(groupId);
      for (Guilds::Guild* guild : {home, away}) {
        (*match.mutable_matchdata())[guild->id()] = SideFor(*guild, id);
        Store::Get<data::GuildActivityData>(RecordKey(season, guild->id())).add_matchlist(id);
      }
    }
  }
}

void FormGroups(const Clock& clock) {
  // The day is tested first, so that a request on the sign-up day does not use up the season's
  // mark. The exchange sets the mark and returns its old value, so the groups are formed once a
  // season.
  if (clock.day == 0 || std::exchange(Store::Number("guild battle groups formed", clock.number), 1)) return;
  // Must come before the index is read, or a new world would have no server guilds to fill the
  // groups with.
  Guilds::SeedOnce();
  std::vector<Guilds::Guild*> players, served;
  for (const std::string& id : Store::KeysAt(Guilds::kInBattle, int64_t{1}, SIZE_MAX)) {
    Guilds::Guild* guild = &Store::Get<Guilds::Guild>(id);
    if (!guild->basedata().joinmatch()) continue;
    if (IsPlayedByServer(*guild)) {
      served.push_back(guild);
    } else if (!FightersOf(*guild).empty()) {
      players.push_back(guild);
    }
  }
  // Server guilds do not battle among themselves alone: without a player guild the season stays
  // without groups.
  if (players.empty()) return;

  // An even number of guilds, so that nobody rests; in groups as even as they can be.
  std::vector<Guilds::Guild*> all = players;
  all.insert(all.end(), served.begin(), served.end());
  // Server guilds stand at the end, so the one dropped to make the number even is never a player
  // guild.
  if (all.size() % 2 && !served.empty()) all.pop_back();
  // Sizes are shared out in pairs to keep them even. With 14 guilds there are 3 groups and 7
  // pairs: 7 / 3 gives 2 pairs each and the remaining one goes to the first group, so 6, 4 and 4.
  // With an odd total the min cuts the last group by one.
  const size_t count = (all.size() + kGroupSize - 1) / kGroupSize, pairs = (all.size() + 1) / 2;
  std::vector<std::vector<Guilds::Guild*>> groups;
  for (size_t group = 0, next = 0; group < count; ++group) {
    const size_t size = std::min(all.size() - next, 2 * (pairs / count + (group < pairs % count)));
    groups.emplace_back(all.begin() + next, all.begin() + next + size);
    next += size;
  }
  for (const auto& group : groups) {
    const auto groupId = static_cast<uint32_t>(Store::NextId("guild battle group"));
    Json::Array ids;
    for (Guilds::Guild* guild : group) {
      ids.emplace_back(guild->id());
      data::GuildActivityData& record = Store::Get<data::GuildActivityData>(RecordKey(clock.number, guild->id()));
      record.set_id(guild->id());
      record.set_name(guild->basedata().name());
      record.set_icon(guild->basedata().icon());
      record.set_groupid(groupId);
      for (const uint32_t id : FightersOf(*guild)) {
        data::GuildMemberData& line = (*record.mutable_memberlist())[id];
        line.set_userid(id);
        line.set_name(User(id).Card().nickname());
      }
    }
    // GroupOf finds the group through this note. The season is kept with it because the record
    // keys are built from both.
    Store::Note("guild battle group", groupId) = Json::Object{{"season", clock.number}, {"guilds", std::move(ids)}};
    Schedule(clock.number, groupId, group);
  }
}

/// The attacks that the server's fighters have made by then: each at its own hour of the day, on the first camp that
/// nobody has attacked yet.
void PlayServedSides(data::GuildActivityMatchData& match, int64_t dayStart, int64_t until) {
  for (auto& [guildId, side] : *match.mutable_matchdata()) {
    const Guilds::Guild* guild = Store::Find<Guilds::Guild>(guildId);
    if (!guild || !IsPlayedByServer(*guild)) continue;
    const int fighters = side.memberdata_size();
    for (int i = 0; i < fighters; ++i) {
      // Splits the day evenly: five fighters attack 4, 8, 12, 16 and 20 hours after its start.
      // Later fighters have later hours, so the first one not yet due ends the loop.
      if (dayStart + (i + 1) * kDay / (fighters + 1) > until) break;
      // Makes repeated calls harmless: an attack already entered is not made again.
      if (side.memberdata(i).fought()) continue;
      data::GuildActivityMatchInfo* other = OtherSideOf(match, guildId);
      // An attacker id of 0 marks a camp that is still untouched. When none is left, the remaining
      // fighters stay at home.
      const auto target = std::ranges::find(*other->mutable_memberdata(), 0u, &data::MemberMatchData::attackerid);
      if (target == other->mutable_memberdata()->end()) break;
      const User attacker(side.memberdata(i).userid());
      const auto [stars, destruction] = Judge(attacker, *target, match.id());
      Record(match, attacker, target->userid(), stars, destruction);
    }
  }
}

// The numbers stand in the order in which they decide a place. The record is a pointer into Store,
// and Advance also uses it to recognise the guild in two standings.
struct Standing {
  data::GuildActivityData* record;
  uint32_t wins = 0, stars = 0, destruction = 0;
};

/// Through the first `days` battle days, best first: the stars and destruction so far, the matches won of the days
/// that are over.
std::vector<Standing> StandingsAfter(const std::vector<data::GuildActivityData*>& group, int days, int endedDays) {
  std::vector<Standing> standings;
  for (data::GuildActivityData* record : group) {
    Standing standing{record};
    uint32_t matches = 0, destructionSum = 0;
    for (int day = 1; day <= days; ++day) {
      data::GuildActivityMatchData* match = MatchOf(*record, day);
      if (!match) continue;
      const data::GuildActivityMatchInfo& own = *SideOf(*match, record->id());
      const data::GuildActivityMatchInfo& other = *OtherSideOf(*match, record->id());
      // The mean over all camps of a side, untouched ones counting as 0: camps at 100, 50 and 0
      // give 50.
      const auto destructionOf = [](const data::GuildActivityMatchInfo& side) {
        uint32_t sum = 0;
        for (const auto& camp : side.memberdata()) sum += camp.destructionrate();
        return side.memberdata_size() ? sum / side.memberdata_size() : 0;
      };
      ++matches;
      standing.stars += own.star();
      // The damage a guild has done is written on the camps of the other side, while its stars are
      // on its own. Equal stars and equal destruction win for neither.
      destructionSum += destructionOf(other);
      const bool won =
          own.star() > other.star() || (own.star() == other.star() && destructionOf(other) > destructionOf(own));
      // A match still running adds stars and destruction but no win yet.
      if (day <= endedDays && won) {
        ++standing.wins;
      }
    }
    standing.destruction = matches ? destructionSum / matches : 0;
    standings.push_back(standing);
  }
  // Wins decide first, then stars, then destruction. Guilds equal in all three keep the order they
  // came in, which from GroupOf is that of their last places.
  std::ranges::stable_sort(standings, std::greater(), [](const Standing& standing) {
    return std::tuple(standing.wins, standing.stars, standing.destruction);
  });
  return standings;
}

/// Brings the group's matches, totals, places and score lines up to now.
void Advance(const data::GuildActivityData& record, const Clock& clock) {
  const std::vector<data::GuildActivityData*> group = GroupOf(record);
  int startedDays = 0, endedDays = 0;
  for (int day = 1; day <= kBattleDays; ++day) {
    const int64_t start = BattleDayStart(clock.number, day);
    if (start > ServerTime::Now()) break;
    const int64_t end = start + kDay;
    startedDays = day;
    if (end <= ServerTime::Now()) endedDays = day;
    for (data::GuildActivityData* guild : group) {
      if (data::GuildActivityMatchData* match = MatchOf(*guild, day)) {
        // Both guilds of a match lead here, and the second call finds the due attacks made. The
        // end of the day caps the time, so a request days later still plays that day out and
        // nothing beyond it.
        PlayServedSides(*match, start, std::min(end, ServerTime::Now()));
      }
    }
  }

  // A place rises or falls against that of the day before.
  const int yesterday = std::max(0, startedDays - 1);
  const std::vector<Standing> before = StandingsAfter(group, yesterday, std::min(yesterday, endedDays));
  const std::vector<Standing> now = StandingsAfter(group, startedDays, endedDays);
  for (size_t place = 0; place < now.size(); ++place) {
    data::GuildActivityData& guild = *now[place].record;
    guild.set_wincount(now[place].wins);
    guild.set_totalstar(now[place].stars);
    guild.set_totaldestructionrate(now[place].destruction);
    guild.set_rankingorder(place + 1);
    const auto earlier = std::ranges::find(before, &guild, &Standing::record);
    // rankingorder is the place now, rank the one a day earlier: a guild that rose from third to
    // first has 1 and 3.
    guild.set_rank(earlier - before.begin() + 1);
  }

  for (data::GuildActivityData* guild : group) {
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> attacks;  // by attacker: destruction and count
    // The lines are summed up anew from the matches each time; without this reset each request
    // would add the same stars again.
    for (auto& [id, line] : *guild->mutable_memberlist()) line.set_star(0);
    for (int day = 1; day <= kBattleDays; ++day) {
      data::GuildActivityMatchData* match = MatchOf(*guild, day);
      if (!match) continue;
      for (const auto& camp : OtherSideOf(*match, guild->id())->memberdata()) {
        const auto line = guild->mutable_memberlist()->find(camp.attackerid());
        // Passes over camps that nobody of this guild's list has attacked, untouched ones
        // included.
        if (line == guild->mutable_memberlist()->end()) continue;
        line->second.set_star(line->second.star() + camp.star());
        attacks[camp.attackerid()].first += camp.destructionrate();
        ++attacks[camp.attackerid()].second;
      }
    }
    for (auto& [id, line] : *guild->mutable_memberlist()) {
      // A member without an attack gets zeros here, and the count guards the division. Attacks of
      // 80 and 55 give 67.
      const auto [destruction, count] = attacks[id];
      line.set_destructionrate(count ? destruction / count : 0);
    }
  }
}

}  // namespace

Clock Now() {
  // Whole days since the epoch: 21 days give season 2 and day 5, the fourth battle day.
  const int64_t days = (StartOfDay(ServerTime::Now()) - Epoch()) / kDay;
  Clock clock;
  clock.number = days / kSeasonDays;
  clock.day = static_cast<int>(days % kSeasonDays);
  clock.dayEnd = ServerTime::EndOfDay();
  clock.seasonEnd = SeasonStart(clock.number + 1);
  return clock;
}

data::GuildActivityApplyData& SignUpOf(const Guilds::Guild& guild) {
  data::GuildActivityApplyData& signUp = Store::Get<data::GuildActivityApplyData>(guild.id());
  const std::string season = std::to_string(Now().number);
  // There is one sign-up for each guild, with the season number as its id. Even a mere look in a
  // new season clears the old fighters.
  if (signUp.id() != season) {
    signUp.Clear();
    signUp.set_id(season);
  }
  return signUp;
}

data::GuildActivityData* RecordOf(const Guilds::Guild& guild) {
  const Clock clock = Now();
  // Must come before the lookup, as it makes the records. Find then leaves a guild that takes no
  // part without one.
  FormGroups(clock);
  data::GuildActivityData* record = Store::Find<data::GuildActivityData>(RecordKey(clock.number, guild.id()));
  if (clock.day == 0 || !record) return nullptr;
  Advance(*record, clock);
  return record;
}

std::pair<data::GuildActivityStageType, int64_t> StageOf(const Guilds::Guild& guild) {
  const Clock clock = Now();
  const bool joins = guild.basedata().joinmatch();
  if (clock.day == 0) {
    return {joins ? data::GuildActivityStageTypeApply : data::GuildActivityStageTypeNotJoinSeason, clock.dayEnd};
  }
  // This call also forms the groups and advances the guild's group, so asking for the stage
  // changes stored data.
  if (!RecordOf(guild)) {
    return {joins ? data::GuildActivityStageTypeNIl : data::GuildActivityStageTypeNotJoinSeason, clock.seasonEnd};
  }
  // Day 1 is the prepare stage and each later day the next value, so the enum must keep these
  // stages consecutive up to day 7.
  return {static_cast<data::GuildActivityStageType>(data::GuildActivityStageTypePrepare + clock.day - kReadyDay),
          clock.dayEnd};
}

std::vector<data::GuildActivityData*> GroupOf(const data::GuildActivityData& record) {
  const Json& group = Store::Note("guild battle group", record.groupid());
  std::vector<data::GuildActivityData*> records;
  if (group.IsNull()) return records;
  for (const Json& id : group["guilds"].AsArray()) {
    records.push_back(&Store::Get<data::GuildActivityData>(RecordKey(group["season"].AsInt64(), id.AsString())));
  }
  // Until the first Advance all places are 0, and the guilds keep the note's order.
  std::ranges::stable_sort(records, {}, &data::GuildActivityData::rankingorder);
  return records;
}

data::GuildActivityMatchData& Match(const std::string& id) { return Store::Get<data::GuildActivityMatchData>(id); }

data::GuildActivityMatchData* MatchOf(const data::GuildActivityData& record, int battleDay) {
  for (const std::string& id : record.matchlist()) {
    if (DayOfMatch(id) == battleDay) return &Match(id);
  }
  return nullptr;
}

data::GuildActivityMatchInfo* SideOf(data::GuildActivityMatchData& match, const std::string& guildId) {
  const auto found = match.mutable_matchdata()->find(guildId);
  return found == match.mutable_matchdata()->end() ? nullptr : &found->second;
}

// Takes the first side with another id, so for a guild outside the match it returns one of the two
// sides rather than null.
data::GuildActivityMatchInfo* OtherSideOf(data::GuildActivityMatchData& match, const std::string& guildId) {
  for (auto& [id, side] : *match.mutable_matchdata()) {
    if (id != guildId) return &side;
  }
  return nullptr;
}

data::MemberMatchData* CampOf(data::GuildActivityMatchInfo& side, uint32_t userId) {
  const auto found = std::ranges::find(*side.mutable_memberdata(), userId, &data::MemberMatchData::userid);
  return found == side.mutable_memberdata()->end() ? nullptr : &*found;
}

std::pair<uint32_t, uint32_t> Judge(const User& attacker, const data::MemberMatchData& camp,
                                    const std::string& matchId) {
  const size_t luck =
      std::hash<std::string>()(matchId + "/" + std::to_string(attacker.Id()) + "/" + std::to_string(camp.userid()));
  const int levels = attacker.Level() - User(camp.userid()).Level();
  // Level 20 against 15 with luck 30 and one lent monster gives 40 + 30 + 15 - 10 = 75, two stars.
  // The luck lies between 0 and 60, and three stars need the full 100.
  const int destruction =
      std::clamp(40 + static_cast<int>(luck % 61) + 3 * levels - 10 * camp.assistance_size(), 5, 100);
  const uint32_t stars = destruction == 100 ? 3 : destruction >= 70 ? 2 : destruction >= 40 ? 1 : 0;
  return {stars, static_cast<uint32_t>(destruction)};
}

void Record(data::GuildActivityMatchData& match, const User& attacker, uint32_t defenderId, uint32_t stars,
            uint32_t destruction) {
  for (auto& [guildId, side] : *match.mutable_matchdata()) {
    data::MemberMatchData* own = CampOf(side, attacker.Id());
    if (!own) continue;
    // The defender must have a camp on the other side, as the result is not checked for null. An
    // attacker who is on neither side changes nothing.
    data::MemberMatchData& camp = *CampOf(*OtherSideOf(match, guildId), defenderId);
    camp.set_attackerid(attacker.Id());
    camp.set_attackername(attacker.Card().nickname());
    camp.set_star(stars);
    camp.set_destructionrate(destruction);
    camp.set_beingattacked(false);
    own->set_fought(true);
    // Stars are added to the side's total, so one attack must be recorded just once.
    side.set_star(side.star() + stars);
    return;
  }
}

std::string WireOf(const data::GuildActivityMatchData& match, const std::string& firstGuildId) {
  std::vector<std::string> keys;
  for (const auto& [id, side] : match.matchdata()) keys.push_back(id);
  std::ranges::sort(keys);
  const auto first = std::ranges::find(keys, firstGuildId);
  // Moves that one key to the front and leaves the rest sorted.
  if (first != keys.end()) std::rotate(keys.begin(), first, first + 1);

  data::GuildActivityMatchData head;
  head.set_id(match.id());
  head.set_groupid(match.groupid());
  std::string wire = head.SerializeAsString();
  // Protobuf parsers merge messages that are joined end to end, so the client reads one match, yet
  // the sides arrive in the order written here. Only the id, the group id and the sides are sent.
  for (const std::string& key : keys) {
    data::GuildActivityMatchData part;
    (*part.mutable_matchdata())[key] = match.matchdata().at(key);
    wire += part.SerializeAsString();
  }
  return wire;
}

}  // namespace Season
