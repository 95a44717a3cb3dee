// Who may be raided: a defender held by a raid, a fallen defence and one that an attacker has held lately.
#include <gtest/gtest.h>

#include "support/server/attacks.h"
#include "support/server/wire_client.h"

using namespace std::chrono_literals;

namespace {

/// The Shield table's `shieldTime`.
constexpr auto kShieldTime = 28'800s;
/// The client's hold of a defender at the push of a raid on him.
constexpr auto kHold = 180s;

/// Whether any of that many ranked matches, each the next opponent after the last, draws the defender. The last one
/// drawn is the attacker's open look.
bool DrawnIn(const TestUser& attacker, const TestUser& defender, int matches) {
  for (int match = 0; match < matches; ++match) {
    if (FindMatch(attacker).defender().userid() == static_cast<uint32_t>(defender.Id())) return true;
  }
  return false;
}

void Draw(const TestUser& attacker, const TestUser& defender) {
  ASSERT_TRUE(DrawnIn(attacker, defender, 50)) << "user " << attacker.Id() << " never drew user " << defender.Id();
}

/// The first unit of the open attack's first army, as its client reports it at once.
void LandTheFirstUnit(const TestUser& attacker) {
  const network::ReconnectResponse fight = OpenFight(attacker);
  network::ReportFightProcessEvent report;
  data::PVPItem& item = *report.add_list();
  item.set_flow(1);
  item.set_event(data::PVPJoinBattle);
  item.mutable_process()->set_id(fight.attackerbattlearray().list(0).monsterlist(0).monsterid());
  *item.mutable_process()->mutable_position() = NearTheBaseCamp(attacker);
  ASSERT_EQ(attacker.Try(cmd::ReportFightProcess, report), 0);
}

/// Lets the clock run on to that second.
void AdvanceTo(TestServer& server, int64_t second) {
  server.Advance(std::chrono::milliseconds(second * 1000 - server.UnixMs()));
}

network::RevengeEvent RevengeOfLastDefence(const TestUser& avenger) {
  network::RevengeEvent revenge;
  revenge.set_id(avenger.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history().rbegin()->id());
  return revenge;
}

/// A raid that took a defence leaves its defender alone for the Shield table's 28,800 s from its settlement: no ranked
/// match draws him, and a revenge on him is answered 365, which his avenger's client tells as his protection. A raid
/// that he held off protects nobody. His own raid ends his protection once its first unit lands; a look at an
/// opponent does not.
TEST(Protection, AFallenDefenceIsLeftAloneForTheShieldsTime) {
  enum class Case { ItRunsOut, HeRaids, HeHeldTheRaidOff };
  for (const Case raid : {Case::ItRunsOut, Case::HeRaids, Case::HeHeldTheRaidOff}) {
    SCOPED_TRACE(raid == Case::ItRunsOut ? "its time runs out"
                 : raid == Case::HeRaids ? "he raids"
                                         : "he held the raid off");
    TestServer server;
    // The defender first, who stands first among those as near in trophies.
    const TestUser bob = server.AddUser(Raider()), eve = server.AddUser(Raider()), ann = server.AddUser(Raider()),
                   cal = server.AddUser(Raider());
    // Bob raided Eve, who may take her revenge on him.
    BeginAttack(bob, eve.Id());
    EndAttack(bob, 0);
    const network::RevengeEvent revenge = RevengeOfLastDefence(eve);

    Draw(ann, bob);
    LandTheFirstUnit(ann);
    EndAttack(ann, raid == Case::HeHeldTheRaidOff ? 0 : 3);
    const int64_t settled = server.UnixMs() / 1000;
    if (raid == Case::HeHeldTheRaidOff) {
      EXPECT_EQ(eve.Try(cmd::Revenge, revenge), 0);
      EXPECT_TRUE(DrawnIn(cal, bob, 50));
      continue;
    }
    EXPECT_FALSE(DrawnIn(cal, bob, 12));
    EXPECT_EQ(eve.Try(cmd::Revenge, revenge), network::StatusUserInProtectionPool);

    if (raid == Case::ItRunsOut) {
      AdvanceTo(server, settled + kShieldTime.count() - 1);
      EXPECT_FALSE(DrawnIn(cal, bob, 12)) << "a second before his protection ends";
      EXPECT_EQ(eve.Try(cmd::Revenge, revenge), network::StatusUserInProtectionPool);
      server.Advance(1s);
    } else {
      FindMatch(bob);
      EXPECT_EQ(eve.Try(cmd::Revenge, revenge), network::StatusUserInProtectionPool) << "a look ends nothing";
      LandTheFirstUnit(bob);
    }
    EXPECT_TRUE(DrawnIn(cal, bob, 50));
    EXPECT_EQ(eve.Try(cmd::Revenge, revenge), 0);
  }
}

/// An attacker holds one defender once in the Shield table's 28,800 s from the first unit of his raid: a raid of one
/// unit, given up at once, held its defender out of matches and off his defence map for 180 s, and another each 180 s
/// held him for good. It protects nobody, so others draw him, but its attacker's ranked matches draw him no more, and
/// a revenge on him is answered 365, until the time is over.
TEST(Protection, AnAttackerHoldsADefenderOnceInTheShieldsTime) {
  TestServer server;
  const TestUser bob = server.AddUser(Raider()), ann = server.AddUser(Raider()), cal = server.AddUser(Raider());
  // Bob raided Ann, who may take her revenge on him.
  BeginAttack(bob, ann.Id());
  EndAttack(bob, 0);
  const network::RevengeEvent revenge = RevengeOfLastDefence(ann);

  Draw(ann, bob);
  LandTheFirstUnit(ann);
  const int64_t held = server.UnixMs() / 1000;
  EndAttack(ann, 0);
  EXPECT_FALSE(DrawnIn(ann, bob, 12));
  EXPECT_EQ(ann.Try(cmd::Revenge, revenge), network::StatusUserInProtectionPool);
  EXPECT_TRUE(DrawnIn(cal, bob, 50)) << "others draw him";

  AdvanceTo(server, held + kShieldTime.count() - 1);
  EXPECT_FALSE(DrawnIn(ann, bob, 12)) << "a second before the time is over";
  EXPECT_EQ(ann.Try(cmd::Revenge, revenge), network::StatusUserInProtectionPool);
  server.Advance(1s);
  EXPECT_TRUE(DrawnIn(ann, bob, 50));
  EXPECT_EQ(ann.Try(cmd::Revenge, revenge), 0);
}

/// The defender's client holds him off his defence map for 180 s from the push of a raid's first unit, which may come
/// minutes after the raid's match, and lifts the hold at the push of a raid's end, whichever raid it ended; the push
/// of another raid's first unit meanwhile starts its 180 s again. The server holds him out of ranked matches for as
/// long as his client holds him, no longer: it once held him until 210 s after the match, while a first unit at 216 s
/// held his client until 396 s, and another raider drew him in between.
TEST(Protection, ADefenderIsHeldOutOfMatchesForAsLongAsHisClientHoldsHim) {
  TestServer server;
  const TestUser bob = server.AddUser(Raider()), ann = server.AddUser(Raider()), cal = server.AddUser(Raider()),
                 dan = server.AddUser(Raider()), eve = server.AddUser(Raider());
  WireClient bobsChat(server, bob, "chat_address");
  const auto pushed = [&](int count) {
    while (bobsChat.Pushes(cmd::PushFightingResponse) < count) bobsChat.Ask(cmd::ChatHeartEvent);
  };

  Draw(ann, bob);
  server.Advance(216s);
  LandTheFirstUnit(ann);
  pushed(1);
  server.Advance(kHold - 1s);
  EXPECT_FALSE(DrawnIn(cal, bob, 12)) << "a second before his client's hold ends";
  server.Advance(1s);
  Draw(dan, bob);  // and dan's look stays open
  EndAttack(ann, 0);

  Draw(eve, bob);
  LandTheFirstUnit(dan);
  pushed(2);
  server.Advance(100s);
  LandTheFirstUnit(eve);
  pushed(3);
  server.Advance(kHold - 1s);
  EXPECT_FALSE(DrawnIn(cal, bob, 12)) << "the second push held him 180 s from its own";
  EndAttack(dan, 0);
  while (bobsChat.Pushes(cmd::PushFoughtResponse) == 0) bobsChat.Ask(cmd::ChatHeartEvent);
  EXPECT_TRUE(DrawnIn(cal, bob, 50)) << "the end of a raid lifts his client's hold, whichever raid held him";
}

/// A friendly match is no raid: its first unit tells its poster nothing and holds him out of nobody's reach, and it
/// protects nobody. A guild mate takes one up from a poster whose defence has just fallen all the same: the guild
/// chat's card tells no refusal but a taken offer, and a friendly match costs the poster nothing.
TEST(Protection, AFriendlyMatchHoldsNobodyAndIsTakenFromAProtectedPoster) {
  TestServer server;
  const Account member = Raider().Edited([](SavedGame& game) { game.mutable_base()->set_guildid("1"); });
  const TestUser bob = server.AddUser(member), eve = server.AddUser(member), ann = server.AddUser(Raider());
  WireClient bobsChat(server, bob, "chat_address");
  ASSERT_EQ(bob.Try(cmd::FriendMatchEvent, network::FriendMatchEvent()), 0);
  network::FriendMatchFightEvent take;
  take.set_id("friendly-1");
  ASSERT_EQ(eve.Try(cmd::FriendMatchFight, take), 0);
  network::FriendMatchReportProcessEvent unit;
  data::PVPItem& item = *unit.add_list();
  item.set_flow(1);
  item.set_event(data::PVPJoinBattle);
  item.mutable_process()->set_id(OpenFight(eve).attackerbattlearray().list(0).monsterlist(0).monsterid());
  *item.mutable_process()->mutable_position() = NearTheBaseCamp(eve);
  ASSERT_EQ(eve.Try(cmd::FriendMatchReportProcess, unit), 0);
  EXPECT_TRUE(DrawnIn(ann, bob, 50)) << "while the friendly match is fought";
  EndFriendlyMatch(eve, 3);
  bobsChat.Ask(cmd::ChatHeartEvent);
  EXPECT_EQ(bobsChat.Pushes(cmd::PushFightingResponse), 0);
  EXPECT_TRUE(DrawnIn(eve, bob, 50)) << "three stars in a friendly match";

  Draw(ann, bob);
  LandTheFirstUnit(ann);
  EndAttack(ann, 3);
  server.Advance(61s);  // the pause between two offers
  ASSERT_EQ(bob.Try(cmd::FriendMatchEvent, network::FriendMatchEvent()), 0);
  take.set_id("friendly-2");
  EXPECT_EQ(eve.Try(cmd::FriendMatchFight, take), 0);
}

/// The ladder stands in for everybody whom a match may not draw, and no game of its own holds it: a unit landed on one
/// of its members holds him from nobody. Twelve raiders with a unit each on the twelve once left a player whose other
/// opponents were all out of his reach answered 359, with no match at all.
TEST(Protection, NoRaidHoldsTheLadderWhichStandsInForThoseOutOfReach) {
  TestServer server;
  const TestUser ann = server.AddUser(Raider().With(data::VariableLightning, 3 * 12));
  std::vector<TestUser> raiders;
  for (int i = 0; i < 12; ++i) raiders.push_back(server.AddUser(Raider()));
  // Ann has held each of the others lately, so that her matches may draw the ladder alone.
  for (const TestUser& raider : raiders) {
    BeginAttack(ann, raider.Id());
    EndAttack(ann, 0);
  }
  const auto seeded = [&](int id) { return server.Control("seeded-opponent", Json::Object{{"userId", id}}).AsBool(); };
  FindMatch(ann);  // the ladder comes with the world or with the first match
  std::vector<int> ladder;
  for (int id = ann.Id() - 300; ladder.size() < 12 && id < raiders.back().Id() + 100; ++id) {
    if (seeded(id)) ladder.push_back(id);
  }
  ASSERT_EQ(ladder.size(), 12u);
  for (size_t i = 0; i < ladder.size(); ++i) BeginAttack(raiders[i], ladder[i]);

  for (int match = 0; match < 13; ++match) {
    SCOPED_TRACE(match + 1);
    EXPECT_TRUE(seeded(static_cast<int>(FindMatch(ann).defender().userid())));
  }
}

/// A match looks at the 32 accounts nearest in trophies on each side at most, and then at the ladder, which nobody
/// protects: those whom it may not draw, such as the many whom raids have just protected, had it read the board, some
/// 180 ms of the server's thread for 5,000 of them.
TEST(Protection, AMatchLooksAtNoMoreThan32AccountsOnEachSideAndThenAtTheLadder) {
  TestServer server;
  // All as near in trophies, and so looked at in the order in which they came.
  std::vector<TestUser> fallen;
  for (int i = 0; i < 32; ++i) fallen.push_back(server.AddUser());
  const TestUser eve = server.AddUser(), ann = server.AddUser(Raider());
  const TestUser raider = server.AddUser(Raider().With(data::VariableLightning, 3 * 32));
  const auto seeded = [&](const network::MatchCommonResponse& match) {
    return server.Control("seeded-opponent", Json::Object{{"userId", static_cast<int>(match.defender().userid())}})
        .AsBool();
  };
  for (int i = 0; i < 31; ++i) {
    BeginAttack(raider, fallen[i].Id());
    EndAttack(raider, 3);
  }
  EXPECT_EQ(FindMatch(ann).defender().userid(), static_cast<uint32_t>(fallen[31].Id())) << "the 32nd looked at";
  BeginAttack(raider, fallen[31].Id());
  EndAttack(raider, 3);
  for (int match = 0; match < 3; ++match) EXPECT_TRUE(seeded(FindMatch(ann))) << "Eve, the 33rd, is not looked at";
}

}  // namespace
