/*
 * Turns the season and schedule replies into the records and rows that the pages show. The parsed
 * messages give the values, but a protobuf map forgets the order of its entries, so the raw bytes
 * are read a second time to learn which side of a match was written first. Both readings have to
 * come from the same bytes, since the keys found in one are looked up in the other.
 */
#include "game/guild/battle/guild_battle_records.h"

#include <google/protobuf/unknown_field_set.h>

#include <algorithm>

#include "schema/records.h"
#include "schema/sorted_map.h"

namespace {

// On the wire a protobuf map is a repeated message, one for each entry, with the key in field 1
// and the value in field 2.
constexpr int kMapKeyField = 1;

/// The values of a text or message field, in the order in which they were written.
std::vector<std::string> ValuesOf(const std::string& message, int number) {
  // Parsed as a set of unknown fields, a message keeps its fields as a plain sequence, repeated
  // ones included.
  google::protobuf::UnknownFieldSet fields;
  fields.ParseFromString(message);
  std::vector<std::string> values;
  for (int i = 0; i < fields.field_count(); ++i) {
    const google::protobuf::UnknownField& field = fields.field(i);
    // The type is checked along with the number, as length_delimited may be read only from a field
    // of that type.
    if (field.number() == number && field.type() == field.TYPE_LENGTH_DELIMITED)
      values.push_back(field.length_delimited());
  }
  return values;
}

/// The keys of a match's sides, by their first arrival.
std::vector<std::string> SideKeys(const std::string& match) {
  OrderedMap<std::string, bool> keys;
  for (const std::string& entry : ValuesOf(match, data::GuildActivityMatchData::kMatchDataFieldNumber)) {
    const std::vector<std::string> key = ValuesOf(entry, kMapKeyField);
    // Protobuf's own rules for a map key: a missing one stands for the default, and of several the
    // last counts. The keys must agree with the parsed map, because the callers fetch the sides
    // with at.
    keys.Add(key.empty() ? "" : key.back(), true);
  }
  return keys.Keys();
}

// The fighting stages directly follow the preparation, so the difference is the day: 3 - 2 = 1 for
// the first and 7 - 2 = 5 for the last. Any other stage gives 0.
int BattleDayOf(data::GuildActivityStageType stage) {
  const bool fighting = stage >= data::GuildActivityStageTypeMatch1 && stage <= data::GuildActivityStageTypeMatch5;
  return fighting ? stage - data::GuildActivityStageTypePrepare : 0;
}

}  // namespace

GuildBattleActivityMemberData::GuildBattleActivityMemberData(int position, const data::MemberMatchData& member)
    : index(position),
      playerId(member.userid()),
      name(member.name()),
      beDestoryRate(member.destructionrate()),
      star(member.star()),
      beAttackedPlayerId(member.attackerid()),
      beAttackedPlayerName(member.attackername()) {
  // Going by lender id gives the loans the same places after each reply; the map itself has no
  // fixed order.
  for (const auto& [lender, monsterId] : Schema::SortedByKey(member.assistance())) donateList[lender] = monsterId;
}

GuildBattleActivityGuildData::GuildBattleActivityGuildData(const data::GuildActivityMatchInfo& side)
    : guildId(side.guildid()),
      guildName(side.name()),
      guildIcon(side.icon()),
      guildLevel(side.level()),
      star(side.star()) {
  for (int i = 0; i < side.memberdata_size(); ++i) {
    memberList.push_back(MakeRef<GuildBattleActivityMemberData>(i, side.memberdata(i)));
  }
}

GuildBattleActivityGuildMatchInfoData::GuildBattleActivityGuildMatchInfoData(
    const network::GetGuildActivityResponse& reply, const std::string& wire)
    : curGuildBattleState(static_cast<GuildBattleActivityState>(reply.stage())),
      nextStateTime(reply.stageendtime()),
      curBattleDay(BattleDayOf(reply.stage())) {
  const std::vector<std::string> matches = ValuesOf(wire, network::GetGuildActivityResponse::kMatchDataFieldNumber);
  int day = 0;
  // The order of matchlist sets the days, not that of the match data: with the list a, b and the
  // data b, a, day 1 is a. The index i serves both the parsed matches and their bytes, which stand
  // in the same order.
  for (const std::string& matchId : reply.activitydata().matchlist()) {
    for (int i = 0; i < reply.matchdata_size(); ++i) {
      if (reply.matchdata(i).id() != matchId) continue;
      std::vector<Side>& sides = guildList[++day];
      for (const std::string& key : SideKeys(matches.at(i))) {
        sides.push_back(MakeRef<GuildBattleActivityGuildData>(reply.matchdata(i).matchdata().at(key)));
      }
    }
  }
}

// Searches with find, as asking for a day must not add an empty one.
GuildBattleActivityGuildMatchInfoData::Side GuildBattleActivityGuildMatchInfoData::SideOf(int day, size_t side) const {
  const auto found = guildList.find(day);
  return found != guildList.end() && side < found->second.size() ? found->second[side] : nullptr;
}

GuildBattleScheduleDays ScheduleFrom(const std::string& wire, int today, const std::string& ownGuildId) {
  constexpr int kBattleDays = 5;
  const std::vector<std::string> matches =
      ValuesOf(wire, network::GuildActivityMatchScheduleResponse::kMatchDataFieldNumber);
  // Rounded up: 20 matches give 24 / 5 = 4 a day, so the match at index 7 falls on day 7 / 4 + 1 =
  // 2.
  const size_t perDay = std::max<size_t>(1, (matches.size() + kBattleDays - 1) / kBattleDays);
  GuildBattleScheduleDays days;
  for (size_t i = 0; i < matches.size(); ++i) {
    const auto match = Schema::Parse<data::GuildActivityMatchData>(matches[i]);
    std::vector<std::string> keys = SideKeys(matches[i]);
    // A match passed over still uses up its index, so those after it keep their day.
    if (!match || keys.size() < 2) continue;
    // The player's guild is brought to the front; in a match between two others the written order
    // stays.
    if (std::ranges::count(keys, ownGuildId) && keys[0] != ownGuildId) std::swap(keys[0], keys[1]);
    const data::GuildActivityMatchInfo& self = match->matchdata().at(keys[0]);
    const data::GuildActivityMatchInfo& enemy = match->matchdata().at(keys[1]);
    const int day = static_cast<int>(i / perDay) + 1;
    GuildBattleScheduleData row{.index = static_cast<int>(days[day].size()),
                                .selfGuildId = self.guildid(),
                                .selfGuildIcon = static_cast<int>(self.icon()),
                                .selfGuildName = self.name(),
                                .selfTrophyCount = static_cast<int>(self.star()),
                                .enemyGuildId = enemy.guildid(),
                                .enemyGuildIcon = static_cast<int>(enemy.icon()),
                                .enemyGuildName = enemy.name(),
                                .enemyTrophyCount = static_cast<int>(enemy.star())};
    row.isAlreadyBattle = day < today;
    // Equal stars are no win, and a match not yet fought is none either, whatever its stars.
    row.isWin = row.isAlreadyBattle && row.selfTrophyCount > row.enemyTrophyCount;
    days[day].push_back(std::move(row));
  }
  return days;
}
