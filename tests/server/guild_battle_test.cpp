// A guild battle season from the sign-up to the settlement's reward, without a client.
#include <gtest/gtest.h>

#include <set>

#include "support/server/test_server.h"

namespace {

using namespace std::chrono_literals;

constexpr int kEnglish = 102;
// The first test gives this monster to its three players and to no one else, so kMonster + 1
// stands there for a monster that the lender does not own.
constexpr int kMonster = 520302;

Account Veteran() { return Account::PastTutorial().AtLevel(10).With(data::VariableDiamond, 120); }

// Returns the new guild's id, by which SideOf later tells the two sides of a match apart. The
// founder becomes the president whose requests set fighters and hand out rewards. With
// joinsBattles false the guild stays out of the season altogether, whatever its members answer.
std::string Found(const TestUser& president, bool joinsBattles, const std::string& name = "Acorns") {
  network::CreateGuildEvent event;
  event.mutable_data()->set_name(name);
  event.mutable_data()->set_language(kEnglish);
  event.mutable_data()->set_icon(4);
  event.mutable_data()->set_joinmatch(joinsBattles);
  return president.Ask<network::GuildDataResponse>(cmd::CreateGuild, event).data().id();
}

void Join(const TestUser& user, const std::string& guildId) {
  network::JoinGuildEvent event;
  event.set_guildid(guildId);
  user.Ask(cmd::JoinGuild, event);
}

// The balance that a reward in VariableGuildCurrency is paid into, so a payment is checked by
// reading it before and after.
int Bounty(const TestUser& user) {
  return user.Ask<network::GetUserGuildPrivateDataResponse>(cmd::GetUserGuildPrivateData).data().bounty();
}

// Each call fetches a new snapshot. What MatchOf and SideOf return points into that snapshot, so
// keep it in a variable if the reference has to outlive the expression.
network::GetGuildActivityResponse Season(const TestUser& user) {
  return user.Ask<network::GetGuildActivityResponse>(cmd::GuildActivityCmdGetDataEvent);
}

network::GuildActivitySelectEvent Answer(data::GuildActivitySelectType type) {
  network::GuildActivitySelectEvent event;
  event.set_type(type);
  return event;
}

// Adds the ids as given, repeats included, so that a list with the same fighter twice can reach
// the server. The order matters to the tests too: the second id is later read as memberdata(1).
network::GuildActivitySetJoinUserEvent Fighters(std::initializer_list<int> ids) {
  network::GuildActivitySetJoinUserEvent event;
  for (const int id : ids) event.add_userlist(id);
  return event;
}

// The user id is always the other party. When lending, the sender is the lender and userId the
// borrower; when removing a loan, the sender is the borrower and userId the lender, with 0 for the
// monster.
network::GuildActivityAssistanceEvent Loan(int userId, int monsterId) {
  network::GuildActivityAssistanceEvent event;
  event.set_userid(userId);
  event.set_monsterid(monsterId);
  return event;
}

network::GuildActivityAttackEvent AttackOn(int userId) {
  network::GuildActivityAttackEvent event;
  event.set_attackeduserid(userId);
  return event;
}

// The map is keyed by guild id. With own true the entry under guildId matches; with own false the
// comparison flips and the first entry under another id is returned. The result is a reference
// into match, which must stay alive and unassigned while it is used.
const data::GuildActivityMatchInfo& SideOf(const data::GuildActivityMatchData& match, const std::string& guildId,
                                           bool own) {
  for (const auto& [id, side] : match.matchdata()) {
    if ((id == guildId) == own) return side;
  }
  // An exception, because gtest's ASSERT macros work only in functions that return void; gtest
  // reports it as a failure of the running test.
  throw std::runtime_error("a match without two sides");
}

/// The guild's match of the battle day, from 1.
const data::GuildActivityMatchData& MatchOf(const network::GetGuildActivityResponse& season, int day) {
  // The match list holds ids in the order of the days, while the match data is searched by id, so
  // no order is assumed there. Day 1 reads matchlist(0); the day must lie between 1 and the list's
  // size, which the tests assert to be 5 beforehand.
  for (const auto& match : season.matchdata()) {
    if (match.id() == season.activitydata().matchlist(day - 1)) return match;
  }
  throw std::runtime_error("no match that day");
}

// One server is carried through the season by moving its clock, so each block relies on the state
// left by those before it. Counted from the start, the checks fall at 0, 24, 48, 71, 167 and 191
// hours.
TEST(GuildBattleServer, ASeasonGoesFromTheSignUpThroughTheBattleDaysToTheReward) {
  TestServer server;
  // The founder and ann will be the fighters; bob stays a plain member, to show what the season
  // does with somebody who was not chosen.
  const TestUser me = server.AddUser(Veteran().WithMonsters(kMonster));
  const TestUser ann = server.AddUser(Veteran().WithMonsters(kMonster));
  const TestUser bob = server.AddUser(Veteran().WithMonsters(kMonster));
  const std::string guildId = Found(me, true);
  Join(ann, guildId);
  Join(bob, guildId);

  // The sign-up day: members answer, the president chooses the fighters.
  network::GetGuildActivityResponse season = Season(me);
  EXPECT_EQ(season.stage(), data::GuildActivityStageTypeApply);
  // The end is in seconds and the server's clock in milliseconds. It lies after now and at most
  // 86400 seconds ahead, so the advance of 24 hours below is sure to cross it.
  EXPECT_GT(season.stageendtime(), server.UnixMs() / 1000);
  EXPECT_LE(season.stageendtime(), server.UnixMs() / 1000 + 24 * 3600);
  ann.Ask(cmd::GuildActivityCmdSelectEvent, Answer(data::GuildActivitySelectTypeJoin));
  EXPECT_EQ(Season(me).apply().userselect().at(ann.Id()), data::GuildActivitySelectTypeJoin);
  // Both refusals come before the valid list: first a member who is not the president, then the
  // president with the same fighter twice.
  EXPECT_EQ(ann.Try(cmd::GuildActivityCmdSetJoinUserEvent, Fighters({me.Id(), ann.Id()})), network::StatusGuildNotAuth);
  EXPECT_EQ(me.Try(cmd::GuildActivityCmdSetJoinUserEvent, Fighters({me.Id(), me.Id()})),
            network::StatusGuildRequestError);
  me.Ask(cmd::GuildActivityCmdSetJoinUserEvent, Fighters({me.Id(), ann.Id()}));
  EXPECT_EQ(me.Try(cmd::GuildActivityCmdAttackEvent, AttackOn(ann.Id())), network::StatusGuildActivityNotUnderway);

  // The ready day: six guilds meet each other once; loans go to the first match.
  server.Advance(24h);
  season = Season(me);
  ASSERT_EQ(season.stage(), data::GuildActivityStageTypePrepare);
  // Six guilds leave each with five opponents, hence five matches. Five different ids in the set
  // below then mean that nobody is met twice.
  ASSERT_EQ(season.activitydata().matchlist_size(), 5);
  ASSERT_EQ(season.matchdata_size(), 5);
  std::set<std::string> opponents;
  for (int day = 1; day <= 5; ++day) {
    const auto& match = MatchOf(season, day);
    // Two camps, though the guild has three members: bob is not among the fighters.
    EXPECT_EQ(SideOf(match, guildId, true).memberdata_size(), 2);
    opponents.insert(SideOf(match, guildId, false).guildid());
  }
  EXPECT_EQ(opponents.size(), 5u);
  EXPECT_EQ(me.Try(cmd::GuildActivityCmdSelectEvent, Answer(data::GuildActivitySelectTypeNext)),
            network::StatusGuildActivityNotUnderway);
  EXPECT_EQ(ann.Try(cmd::GuildActivityCmdAssistanceEvent, Loan(me.Id(), kMonster + 1)), network::StatusMonsterNotExist);
  me.Ask(cmd::GuildActivityCmdAssistanceEvent, Loan(ann.Id(), kMonster));
  // The founder's loan has already filled ann's place, so a second lender is refused. Below, ann
  // may not lend to herself either.
  EXPECT_EQ(bob.Try(cmd::GuildActivityCmdAssistanceEvent, Loan(ann.Id(), kMonster)),
            network::StatusGuildDonateCountError);
  EXPECT_EQ(ann.Try(cmd::GuildActivityCmdAssistanceEvent, Loan(ann.Id(), kMonster)), network::StatusGuildUserIdError);
  EXPECT_EQ(SideOf(MatchOf(Season(me), 1), guildId, true).memberdata(1).assistance().at(me.Id()), kMonster);
  ann.Ask(cmd::GuildActivityCmdRemoveAssistanceEvent, Loan(me.Id(), 0));
  EXPECT_TRUE(SideOf(MatchOf(Season(me), 1), guildId, true).memberdata(1).assistance().empty());
  // Lending again succeeds because the removal gave the place back.
  me.Ask(cmd::GuildActivityCmdAssistanceEvent, Loan(ann.Id(), kMonster));

  // The first battle day: one attack each, judged by the server when the report names no result.
  server.Advance(24h);
  season = Season(me);
  ASSERT_EQ(season.stage(), data::GuildActivityStageTypeMatch1);
  const auto& enemy = SideOf(MatchOf(season, 1), guildId, false);
  // Copied as a number, since enemy points into season and must not be used once season is
  // assigned again; the target is still needed after that, for scouting.
  const uint32_t target = enemy.memberdata(0).userid();
  // A result needs an attack begun before it, and none is open yet.
  EXPECT_EQ(me.Try(cmd::GuildActivityCmdAttackResultEvent), network::StatusGuildRequestError);
  const auto attack = me.Ask<network::GuildActivityAttackResponse>(cmd::GuildActivityCmdAttackEvent, AttackOn(target));
  EXPECT_EQ(attack.playerdata().userid(), target);
  me.Ask(cmd::GuildActivityCmdAttackResultEvent);
  // The founder has spent his one attack, even on a camp that is still untouched. Ann's refusal
  // below has another cause: she has her attack left, but that camp was already taken.
  EXPECT_EQ(me.Try(cmd::GuildActivityCmdAttackEvent, AttackOn(enemy.memberdata(1).userid())),
            network::StatusGuildNotAuth);
  EXPECT_EQ(ann.Try(cmd::GuildActivityCmdAttackEvent, AttackOn(target)), network::StatusGuildRequestError);
  // A result that the client never sends, and that no battle could end with, is not believed.
  network::GuildActivityAttackResultEvent report;
  report.set_attackeduserid(enemy.memberdata(1).userid());
  report.set_star(3);
  report.set_destructionrate(7);
  ann.Ask(cmd::GuildActivityCmdAttackEvent, AttackOn(enemy.memberdata(1).userid()));
  ann.Ask(cmd::GuildActivityCmdAttackResultEvent, report);
  season = Season(me);
  const auto& own = SideOf(MatchOf(season, 1), guildId, true);
  const auto& attacked = SideOf(MatchOf(season, 1), guildId, false).memberdata(0);
  const auto& second = SideOf(MatchOf(season, 1), guildId, false).memberdata(1);
  EXPECT_EQ(attacked.attackerid(), me.Id());
  EXPECT_LE(attacked.star(), 3u);
  // The guild's stars are the sum over the enemy camps: 2 from one and 1 from the other would give
  // 3.
  EXPECT_EQ(own.star(), attacked.star() + second.star());
  const data::GuildMemberData& anns = season.activitydata().memberlist().at(ann.Id());
  EXPECT_EQ(anns.star(), second.star());
  EXPECT_EQ(anns.destructionrate(), second.destructionrate());
  // The equality above would also hold if the reported 7 had been stored in both places, so this
  // line is what shows that the report was dropped.
  EXPECT_NE(anns.destructionrate(), 7u);
  // The ranking counts the stars of the day under way; wins wait for its end.
  EXPECT_EQ(season.activitydata().totalstar(), own.star());
  EXPECT_EQ(season.activitydata().wincount(), 0u);

  // The other guild plays through the day: by its end both camps have been attacked.
  server.Advance(23h);
  season = Season(me);
  // An attacker id of 0 means that nobody has attacked the camp.
  for (const auto& camp : SideOf(MatchOf(season, 1), guildId, true).memberdata()) EXPECT_NE(camp.attackerid(), 0u);
  const auto scout = [&](int userId) {
    network::GuildActivityInvestigationEvent event;
    event.set_investigationid(userId);
    return me.Try(cmd::GuildActivityCmdInvestigationEvent, event);
  };
  EXPECT_EQ(scout(target), network::StatusGuildUserIdError);
  EXPECT_EQ(scout(SideOf(MatchOf(season, 2), guildId, false).memberdata(0).userid()), network::StatusSuccess);

  // The settlement: the group ranked, and the reward for the place handed out once.
  server.Advance(4 * 24h);
  season = Season(me);
  ASSERT_EQ(season.stage(), data::GuildActivityStageTypeSettlement);
  const auto ranking = me.Ask<network::GuildActivityRankResponse>(cmd::GuildActivityCmdGuildRankEvent);
  ASSERT_EQ(ranking.guildlist_size(), 6);
  // The list comes sorted by place, from 1 to 6 with no gap and no shared place.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ranking.guildlist(i).rankingorder(), i + 1u);
  const auto schedule = me.Ask<network::GuildActivityMatchScheduleResponse>(cmd::GuildActivityCmdMatchScheduleEvent);
  // The schedule covers the whole group, not just this guild: six guilds in pairs make 6 * 5 / 2 =
  // 15 matches.
  EXPECT_EQ(schedule.matchdata_size(), 15);
  const auto members = me.Ask<network::GuildMemberRankResponse>(cmd::GuildActivityCmdMemberRankEvent);
  // The two fighters; bob is not ranked.
  EXPECT_EQ(members.memberlist().size(), 2u);

  network::GuildActivityAssignRewardEvent handOut;
  handOut.add_userlist(ann.Id());
  EXPECT_EQ(ann.Try(cmd::GuildActivityCmdAssignRewardEvent, handOut), network::StatusGuildNotAuth);
  // Read before the hand-out, so that the difference afterwards is exactly the reward.
  const int coins = Bounty(ann);
  const auto reward =
      me.Ask<network::GuildActivityAssignRewardResponse>(cmd::GuildActivityCmdAssignRewardEvent, handOut);
  EXPECT_EQ(reward.reward().variable(), data::VariableGuildCurrency);
  EXPECT_GE(reward.reward().count(), 100);
  EXPECT_EQ(Bounty(ann), coins + reward.reward().count());
  EXPECT_EQ(me.Try(cmd::GuildActivityCmdAssignRewardEvent, handOut), network::StatusGuildReceivedAward);

  // The next season opens its sign-up afresh.
  server.Advance(24h);
  season = Season(me);
  EXPECT_EQ(season.stage(), data::GuildActivityStageTypeApply);
  // Ann's answer from the last sign-up must be gone, and the old matches with it.
  EXPECT_TRUE(season.apply().userselect().empty() && !season.has_activitydata());
  EXPECT_EQ(me.Try(cmd::GuildActivityCmdMatchScheduleEvent), network::StatusGuildActivityNotUnderway);
}

TEST(GuildBattleServer, TwoGuildsThatSignUpAreSharedOutOverGroupsThatPlayEveryDay) {
  TestServer server;
  const TestUser first = server.AddUser(Veteran()), second = server.AddUser(Veteran());
  for (const TestUser& president : {first, second}) {
    Found(president, true, "Guild " + std::to_string(president.Id()));
    president.Ask(cmd::GuildActivityCmdSetJoinUserEvent, Fighters({president.Id()}));
  }
  server.Advance(24h);
  // With the server's six guilds they are eight: two groups of four, whose round comes again on the last two days. The
  // players' guilds are put together, so that they meet.
  std::set<uint32_t> groups;
  for (const TestUser& president : {first, second}) {
    const auto season = Season(president);
    ASSERT_EQ(season.activitydata().matchlist_size(), 5);
    EXPECT_EQ(president.Ask<network::GuildActivityRankResponse>(cmd::GuildActivityCmdGuildRankEvent).guildlist_size(),
              4);
    // Four guilds make three rounds, so day 4 repeats the opponent of day 1, and day 5 would
    // repeat that of day 2.
    EXPECT_EQ(SideOf(MatchOf(season, 4), season.activitydata().id(), false).guildid(),
              SideOf(MatchOf(season, 1), season.activitydata().id(), false).guildid());
    groups.insert(season.activitydata().groupid());
  }
  // The set holds a single group id if both presidents were put in the same group.
  EXPECT_EQ(groups.size(), 1u);
}

TEST(GuildBattleServer, AGuildThatDoesNotSignUpWaitsForTheNextSeason) {
  TestServer server;
  const TestUser idle = server.AddUser(Veteran());
  const TestUser hermit = server.AddUser(Veteran());
  Found(idle, true);
  Found(hermit, false, "Hermits");
  EXPECT_EQ(Season(hermit).stage(), data::GuildActivityStageTypeNotJoinSeason);
  EXPECT_EQ(hermit.Try(cmd::GuildActivityCmdSelectEvent, Answer(data::GuildActivitySelectTypeJoin)),
            network::StatusGuildActivityNotUnderway);
  // The answer alone does not sign the guild up: this president never names any fighters, and that
  // is what leaves the guild out below.
  idle.Ask(cmd::GuildActivityCmdSelectEvent, Answer(data::GuildActivitySelectTypeJoin));

  server.Advance(24h);
  const auto season = Season(idle);
  EXPECT_EQ(season.stage(), data::GuildActivityStageTypeNIl);
  // More than 518400 seconds, six full days, remain in this stage, so the guild sits out the rest
  // of the season.
  EXPECT_GT(season.stageendtime() - server.UnixMs() / 1000, 6 * 24 * 3600);
  EXPECT_EQ(Season(hermit).stage(), data::GuildActivityStageTypeNotJoinSeason);
  EXPECT_EQ(idle.Try(cmd::GuildActivityCmdGuildRankEvent), network::StatusGuildActivityNotUnderway);
}

/// The guilds' ranking comes at each tap of its button, a finger's pace; the members' ranking, which the client never
/// asks for, as the boards. Past either the ask is refused, counting none, and each account has its own.
TEST(GuildBattleServer, TheRankingsAreTakenAtTheirPacesOfEachAccount) {
  TestServer server;
  const TestUser president = server.AddUser(Veteran()), other = server.AddUser(Veteran());
  for (const TestUser& each : {president, other}) {
    Found(each, true, "Guild " + std::to_string(each.Id()));
    // Fighters are named and a day passes because the ranking needs a group; without one the ask
    // would be refused as not under way, and the pace would go untested.
    each.Ask(cmd::GuildActivityCmdSetJoinUserEvent, Fighters({each.Id()}));
  }
  server.Advance(24h);
  struct Row {
    const char* what;
    int command;
    // How many asks pass at once from a fresh start; the pace is the time that gives one of them
    // back.
    int burst;
    std::chrono::milliseconds pace;
  };
  const Row rows[] = {{"the guilds' ranking", cmd::GuildActivityCmdGuildRankEvent, 30, 33ms},
                      {"the members' ranking", cmd::GuildActivityCmdMemberRankEvent, 10, 1000ms}};
  // For the members' ranking: ten asks pass and three are refused, one more is refused after 999
  // ms, and at 1000 ms exactly one passes. The refused asks do not push that moment back. Such
  // exact bounds depend on the server's clock standing still between advances.
  for (const Row& row : rows) {
    for (int at = 0; at < row.burst; ++at) EXPECT_EQ(president.Try(row.command), network::StatusSuccess) << row.what;
    for (int past = 0; past < 3; ++past) EXPECT_EQ(president.Try(row.command), network::StatusRequestError) << row.what;
    EXPECT_EQ(other.Try(row.command), network::StatusSuccess) << row.what << " of another account";
    server.Advance(row.pace - 1ms);
    EXPECT_EQ(president.Try(row.command), network::StatusRequestError) << row.what << " within the pace";
    server.Advance(1ms);
    EXPECT_EQ(president.Try(row.command), network::StatusSuccess) << row.what << " a pace later";
    EXPECT_EQ(president.Try(row.command), network::StatusRequestError) << row.what;
  }
  // What the ranking answers a pace later is the group's.
  server.Advance(33ms);
  // Two players' guilds and the server's six make two groups of four, so a full answer lists 4.
  EXPECT_EQ(president.Ask<network::GuildActivityRankResponse>(cmd::GuildActivityCmdGuildRankEvent).guildlist_size(), 4);
}

}  // namespace
