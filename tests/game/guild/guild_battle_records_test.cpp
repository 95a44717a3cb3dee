// The guild battle's records as the client builds them from the bytes of a reply, where the order of a match's
// sides is that in which they arrive.
#include <gtest/gtest.h>

#include "game/guild/battle/guild_battle_records.h"
#include "schema/records.h"

namespace {

struct Side {
  std::string guildId;
  int star = 0;
  std::vector<int> members;
};

/// A match written side by side, in the order given.
std::string MatchBytes(const std::string& id, const std::vector<Side>& sides) {
  data::GuildActivityMatchData head;
  head.set_id(id);
  std::string bytes = head.SerializeAsString();
  for (const Side& side : sides) {
    data::GuildActivityMatchData part;
    data::GuildActivityMatchInfo& info = (*part.mutable_matchdata())[side.guildId];
    info.set_guildid(side.guildId);
    info.set_name("Guild " + side.guildId);
    info.set_star(side.star);
    for (const int member : side.members) info.add_memberdata()->set_userid(member);
    bytes += part.SerializeAsString();
  }
  return bytes;
}

void AddVarint(std::string& out, uint64_t value) {
  for (; value >= 0x80; value >>= 7) out += static_cast<char>(value | 0x80);
  out += static_cast<char>(value);
}

/// A length-delimited field.
std::string Field(int number, const std::string& bytes) {
  std::string out;
  AddVarint(out, (number << 3) | 2);
  AddVarint(out, bytes.size());
  return out + bytes;
}

TEST(GuildBattleRecords, TheSeasonTakesEachMatchOfItsListAsADayAndTheSidesInTheirOrderOfArrival) {
  network::GetGuildActivityResponse head;
  head.set_stage(data::GuildActivityStageTypeMatch2);
  for (const char* id : {"m1", "gone", "m2"}) head.mutable_activitydata()->add_matchlist(id);
  const std::string wire = head.SerializeAsString() +
                           Field(5, MatchBytes("m2", {{"them", 4, {30}}, {"us", 1, {10, 11}}})) +
                           Field(5, MatchBytes("m1", {{"us", 9, {10, 11}}, {"rest", 0, {20}}})) +
                           Field(5, MatchBytes("elsewhere", {{"x"}, {"y"}}));
  const auto reply = Schema::Parse<network::GetGuildActivityResponse>(wire);
  ASSERT_TRUE(reply);
  const GuildBattleActivityGuildMatchInfoData season(*reply, wire);

  EXPECT_EQ(season.curGuildBattleState, GuildBattleActivityState::Battle_SecondDay);
  ASSERT_EQ(season.guildList.size(), 2u);
  EXPECT_EQ(season.SideOf(1, 0)->guildId, "us");
  // Day 2 is the match of the third id: the wire put the other guild first, and so the record does.
  ASSERT_EQ(season.curBattleDay, 2);
  EXPECT_EQ(season.CurBattleSelfGuild()->guildId, "them");
  EXPECT_EQ(season.CurBattleGuild()->memberList[1]->index, 1);
  EXPECT_EQ(season.ReadyDailyBattleSelfGuild(), nullptr);
}

TEST(GuildBattleRecords, TheScheduleGivesEachDayItsShareOfTheMatchesWithThePlayersGuildFirst) {
  std::string wire;
  // Two matches a day for five days; the player's guild "us" plays the first of each day.
  for (int day = 1; day <= 5; ++day) {
    const int ours = day == 2 ? 2 : 5, theirs = day == 2 ? 7 : 3;
    wire += Field(1, MatchBytes("d" + std::to_string(day), {{"o" + std::to_string(day), theirs}, {"us", ours}}));
    wire += Field(1, MatchBytes("e" + std::to_string(day), {{"a", 1}, {"b", 2}}));
  }
  const GuildBattleScheduleDays days = ScheduleFrom(wire, 3, "us");
  ASSERT_EQ(days.size(), 5u);
  struct Case {
    int day;
    bool fought, won;
  };
  for (const Case& expected : {Case{1, true, true}, Case{2, true, false}, Case{3, false, false}}) {
    SCOPED_TRACE(expected.day);
    ASSERT_EQ(days.at(expected.day).size(), 2u);
    const GuildBattleScheduleData& ours = days.at(expected.day)[0];
    EXPECT_EQ(ours.selfGuildId, "us");
    EXPECT_EQ(ours.isAlreadyBattle, expected.fought);
    EXPECT_EQ(ours.isWin, expected.won);
    EXPECT_EQ(days.at(expected.day)[1].selfGuildId, "a");
  }
}

}  // namespace
