// Who may be raided: a defender held by a raid, one who rests after a raid, a fallen defence, one that an attacker has
// held lately, and a look drawn before a raid held its defender.
#include <gtest/gtest.h>

#include "support/server/attacks.h"
#include "support/server/wire_client.h"

using namespace std::chrono_literals;

namespace {

/// The Shield table's `shieldTime`.
constexpr auto kShieldTime = 28'800s;
/// The client's hold of a defender at the push of a raid on him.
constexpr auto kHold = 180s;
/// How long a player is left alone once a raid on him is over.
constexpr auto kRest = 360s;
/// How long a look keeps its defender out of the others' matches.
constexpr auto kLookKeeps = 40s;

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

/// The first unit of the open attack's first army, as its client reports it at once; gives the reply's code.
int TryTheFirstUnit(const TestUser& attacker) {
  const network::ReconnectResponse fight = OpenFight(attacker);
  network::ReportFightProcessEvent report;
  data::PVPItem& item = *report.add_list();
  item.set_flow(1);
  item.set_event(data::PVPJoinBattle);
  item.mutable_process()->set_id(fight.attackerbattlearray().list(0).monsterlist(0).monsterid());
  *item.mutable_process()->mutable_position() = NearTheBaseCamp(attacker);
  return attacker.Try(cmd::ReportFightProcess, report);
}

void LandTheFirstUnit(const TestUser& attacker) { ASSERT_EQ(TryTheFirstUnit(attacker), 0); }

/// Lets the clock run on to that second.
void AdvanceTo(TestServer& server, int64_t second) {
  server.Advance(std::chrono::milliseconds(second * 1000 - server.UnixMs()));
}

network::RevengeEvent RevengeOfLastDefence(const TestUser& avenger) {
  network::RevengeEvent revenge;
  revenge.set_id(avenger.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history().rbegin()->id());
  return revenge;
}

/// A raid that took a defence leaves its defender alone for the Shield table's 28,800 s from its settlement, and any
/// other raid for 360 s: no ranked match draws him, and a revenge on him is answered 365, which his avenger's client
/// tells as his protection. His own raid ends his protection once its first unit lands; a look at an opponent does
/// not.
TEST(Protection, AFallenDefenceIsLeftAloneForTheShieldsTimeAndAnyOtherForSixMinutes) {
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
    EXPECT_FALSE(DrawnIn(cal, bob, 12));
    EXPECT_EQ(eve.Try(cmd::Revenge, revenge), network::StatusUserInProtectionPool);

    if (raid == Case::HeRaids) {
      FindMatch(bob);
      EXPECT_EQ(eve.Try(cmd::Revenge, revenge), network::StatusUserInProtectionPool) << "a look ends nothing";
      LandTheFirstUnit(bob);
    } else {
      const int64_t left = raid == Case::ItRunsOut ? kShieldTime.count() : kRest.count();
      AdvanceTo(server, settled + left - 1);
      EXPECT_FALSE(DrawnIn(cal, bob, 12)) << "a second before he is in reach again";
      EXPECT_EQ(eve.Try(cmd::Revenge, revenge), network::StatusUserInProtectionPool);
      server.Advance(1s);
    }
    EXPECT_TRUE(DrawnIn(cal, bob, 50));
    EXPECT_EQ(eve.Try(cmd::Revenge, revenge), 0);
  }
}

/// An attacker holds one defender once in the Shield table's 28,800 s from the first unit of his raid: a raid of one
/// unit, given up at once, held its defender out of matches and off his defence map for 180 s, and another each 180 s
/// held him for good. It protects nobody beyond his minutes of rest, so others draw him after them, but its attacker's
/// ranked matches draw him no more until the time is over.
TEST(Protection, AnAttackerHoldsADefenderOnceInTheShieldsTime) {
  TestServer server;
  const TestUser bob = server.AddUser(Raider()), ann = server.AddUser(Raider()), cal = server.AddUser(Raider());
  Draw(ann, bob);
  LandTheFirstUnit(ann);
  const int64_t held = server.UnixMs() / 1000;
  EndAttack(ann, 0);
  server.Advance(kRest);
  EXPECT_FALSE(DrawnIn(ann, bob, 12));
  EXPECT_TRUE(DrawnIn(cal, bob, 50)) << "others draw him";

  AdvanceTo(server, held + kShieldTime.count() - 1);
  EXPECT_FALSE(DrawnIn(ann, bob, 12)) << "a second before the time is over";
  server.Advance(1s);
  EXPECT_TRUE(DrawnIn(ann, bob, 50));
}

/// A revenge is one for each record, so it holds nobody twice: it goes through whatever its avenger did before, and is
/// answered 365 only while its target is held by a raid, rests after one or is protected. Bob raided Ann and lost, Ann
/// raided him, and his revenge was answered 365 since he had held her within 28,800 s, and his game told him that she
/// was protected, which she was not.
TEST(Protection, ARevengeGoesThroughWhateverItsAvengerDidBeforeAndIsRefusedOnlyWhileItsTargetIsOutOfReach) {
  TestServer server;
  const TestUser bob = server.AddUser(Raider()), ann = server.AddUser(Raider()), cal = server.AddUser(Raider());
  BeginAttack(bob, ann.Id());
  EndAttack(bob, 0);
  BeginAttack(ann, bob.Id());
  EndAttack(ann, 0);
  const network::RevengeEvent revenge = RevengeOfLastDefence(bob);
  EXPECT_EQ(bob.Try(cmd::Revenge, revenge), 0) << "after raids both ways";
  FindMatch(bob);  // leaves the revenge unfought

  BeginAttack(cal, ann.Id());
  EXPECT_EQ(bob.Try(cmd::Revenge, revenge), network::StatusUserInProtectionPool) << "while Cal's raid holds her";
  EndAttack(cal, 0);
  const int64_t ended = server.UnixMs() / 1000;
  AdvanceTo(server, ended + kRest.count() - 1);
  EXPECT_EQ(bob.Try(cmd::Revenge, revenge), network::StatusUserInProtectionPool) << "a second before her rest ends";
  server.Advance(1s);
  EXPECT_EQ(bob.Try(cmd::Revenge, revenge), 0);
}

/// A look keeps its defender out of the others' matches for its first 40 s, so that two players rarely draw him at
/// once, and a look drawn before a raid held its defender lands nothing on him: five accounts that each drew one
/// defender before anyone's first unit landed once raided him one after the other, each for three stars, the fifth
/// after he was protected. A look drawn once he is in reach again lands as any other.
TEST(Protection, ALookDrawnBeforeARaidHeldItsDefenderLandsNothingOnHim) {
  TestServer server;
  const TestUser bob = server.AddUser(Raider());
  std::vector<TestUser> raiders;
  for (int i = 0; i < 5; ++i) raiders.push_back(server.AddUser(Raider()));
  WireClient bobsChat(server, bob, "chat_address");
  Draw(raiders[0], bob);
  server.Advance(kLookKeeps - 1s);
  EXPECT_FALSE(DrawnIn(raiders[1], bob, 12)) << "the first look keeps him for its time";
  server.Advance(1s);
  for (size_t i = 1; i < raiders.size(); ++i) Draw(raiders[i], bob);
  LandTheFirstUnit(raiders[0]);
  for (size_t i = 1; i < raiders.size(); ++i) {
    EXPECT_EQ(TryTheFirstUnit(raiders[i]), network::StatusUserInProtectionPool) << "while he is held, look " << i;
  }
  EndAttack(raiders[0], 3);
  for (size_t i = 1; i < raiders.size(); ++i) {
    EXPECT_EQ(TryTheFirstUnit(raiders[i]), network::StatusUserInProtectionPool) << "once he is protected, look " << i;
  }
  while (bobsChat.Pushes(cmd::PushFoughtResponse) == 0) bobsChat.Ask(cmd::ChatHeartEvent);
  EXPECT_EQ(bobsChat.Pushes(cmd::PushFightingResponse), 1);

  server.Advance(kShieldTime);
  Draw(raiders[1], bob);
  EXPECT_EQ(TryTheFirstUnit(raiders[1]), 0) << "a look drawn once he is in reach again";
}

/// A look keeps its defender out of the others' matches once in 120 s at most, so that looks taken in turn keep him out
/// of them a third of the time at most: a look drawn 119 s after the last that kept him keeps him from nobody, one
/// drawn at 120 s keeps him again.
TEST(Protection, ALookKeepsItsDefenderOnceIn120SecondsAtMost) {
  TestServer server;
  const TestUser bob = server.AddUser(Raider()), ann = server.AddUser(Raider()), cal = server.AddUser(Raider()),
                 hal = server.AddUser(Raider());
  Draw(ann, bob);
  server.Advance(119s);
  Draw(cal, bob);
  EXPECT_TRUE(DrawnIn(hal, bob, 50)) << "119 s after the look that kept him";
  FindMatch(hal);  // leaves him
  server.Advance(1s);
  Draw(ann, bob);
  EXPECT_FALSE(DrawnIn(hal, bob, 12)) << "120 s after it";
}

/// 365 to a look's first unit says only that its defender is out of reach now: a look drawn before another's raid held
/// him, and still open when his rest after that raid is over, lands as one drawn then would. It was refused as long as
/// it stood, while a fresh look landed on him.
TEST(Protection, ALookDrawnBeforeAnotherRaidLandsOnceItsDefenderIsInReachAgain) {
  TestServer server;
  const TestUser bob = server.AddUser(Raider()), ann = server.AddUser(Raider()), cal = server.AddUser(Raider());
  Draw(ann, bob);
  server.Advance(kLookKeeps);
  Draw(cal, bob);
  LandTheFirstUnit(ann);
  EndAttack(ann, 0);
  server.Advance(kRest - 1s);
  EXPECT_EQ(TryTheFirstUnit(cal), network::StatusUserInProtectionPool) << "a second before his rest ends";
  server.Advance(1s);
  EXPECT_EQ(TryTheFirstUnit(cal), 0) << "in reach again";
}

/// What keeps a player out of reach is stored with him: a raid's hold and his fallen defence's protection both keep
/// him out of the others' matches across a restart of the server, and he is drawn again once they are over.
TEST(Protection, AHoldAndAProtectionOutlastARestart) {
  TestServer server;
  const TestUser bob = server.AddUser(Raider()), ann = server.AddUser(Raider()), cal = server.AddUser(Raider());
  Draw(ann, bob);
  LandTheFirstUnit(ann);
  server.Restart();
  EXPECT_FALSE(DrawnIn(cal, bob, 12)) << "held by the raid across a restart";
  EndAttack(ann, 3);
  server.Restart();
  EXPECT_FALSE(DrawnIn(cal, bob, 12)) << "protected across a restart";
  server.Advance(kShieldTime);
  EXPECT_TRUE(DrawnIn(cal, bob, 50));
}

/// A raid left open holds its defender out of every match until it is settled, though his client's hold has ended,
/// and a fallen defence is protected from the end of its battle, not from the sweep that settled it minutes later: a
/// fresh account beside the open raid once raided him again before it was settled.
TEST(Protection, ARaidLeftOpenHoldsItsDefenderUntilItIsSettledAndHisProtectionCountsFromItsBattle) {
  TestServer server;
  const TestUser bob = server.AddUser(Raider()), ann = server.AddUser(Raider()), cal = server.AddUser(Raider());
  Draw(ann, bob);
  const int64_t matched = server.UnixMs() / 1000;
  LandTheFirstUnit(ann);
  // The raid is fought to three stars and left there, its end never asked for.
  const RaidEnd end = FightOut(ann, 3);
  if (end.quit.list_size() > 0) ASSERT_EQ(ann.Try(cmd::ReportFightProcess, end.quit), 0);
  server.Advance(kHold);
  EXPECT_FALSE(DrawnIn(cal, bob, 12)) << "his client's hold is over, the raid is not";
  AdvanceTo(server, matched + 30 + 180 + 300);
  server.Control("settle");
  while (server.Control("settle")["owed"].AsBool()) std::this_thread::sleep_for(1ms);
  const auto records = bob.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory);
  ASSERT_EQ(records.history_size(), 1);
  EXPECT_EQ(records.history(0).stars(), 3u);
  const int64_t battleEnded = records.history(0).finishtimestamp();
  EXPECT_LT(battleEnded, server.UnixMs() / 1000);
  EXPECT_FALSE(DrawnIn(cal, bob, 12));

  AdvanceTo(server, battleEnded + kShieldTime.count() - 1);
  EXPECT_FALSE(DrawnIn(cal, bob, 12)) << "a second before his protection ends";
  server.Advance(1s);
  EXPECT_TRUE(DrawnIn(cal, bob, 50));
}

/// However many accounts take turns at one player, each drawing him as soon as it can, landing a unit at once and
/// ending its raid as his game's hold runs out, they hold him off his defence map a third of the time at most, and an
/// honest player draws him between their raids: four accounts that took turns at a player, each as soon as it drew
/// him, once held him off his defence map 240 s of 242 s. Forty throwaway raids on one player, which once pushed his
/// real raider's record and revenge out of his list in 1.7 s, take hours, and the real record stays listed meanwhile.
TEST(Protection, AccountsTakingTurnsAtAPlayerHoldHimAThirdOfTheTimeAtMostAndHisRealRecordStaysListed) {
  TestServer server;
  const TestUser bob = server.AddUser(Raider()), rex = server.AddUser(Raider()), hal = server.AddUser(Raider());
  BeginAttack(rex, bob.Id());
  EndAttack(rex, 0);
  const std::string realRecord = RevengeOfLastDefence(bob).id();
  const int64_t began = server.UnixMs();
  int64_t heldMs = 0;
  int honestDraws = 0;
  for (int turn = 0; turn < 39; ++turn) {
    SCOPED_TRACE(turn + 1);
    const TestUser throwaway = server.AddUser(Raider());
    // A few matches a minute, as soon as the last raid has ended.
    while (!DrawnIn(throwaway, bob, 3)) server.Advance(60s);
    const int64_t landed = server.UnixMs();
    LandTheFirstUnit(throwaway);
    server.Advance(kHold - 10s);
    EndAttack(throwaway, 0);
    heldMs += server.UnixMs() - landed;
    if (turn % 8 == 0) {
      server.Advance(kRest);
      honestDraws += DrawnIn(hal, bob, 50);
    }
  }
  const int64_t tookMs = server.UnixMs() - began;
  EXPECT_GE(tookMs, 38 * (kHold + kRest - 10s) / 1ms) << "hours, not seconds";
  EXPECT_LE(heldMs * 3, tookMs);
  EXPECT_EQ(honestDraws, 5);
  const auto listed = bob.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory);
  EXPECT_EQ(listed.history_size(), 40);
  EXPECT_TRUE(std::ranges::any_of(listed.history(), [&](const auto& record) { return record.id() == realRecord; }));
  network::RevengeEvent revenge;
  revenge.set_id(realRecord);
  EXPECT_EQ(bob.Try(cmd::Revenge, revenge), 0);
}

/// The defender's client holds him off his defence map for 180 s from the push of a raid's first unit, which may come
/// minutes after the raid's match, and lifts the hold at the push of the raid's end. The server holds him out of
/// ranked matches from that push until the raid is settled, never less than his client: it once held him until 210 s
/// after the match, while a first unit at 216 s held his client until 396 s, and another raider drew him in between.
TEST(Protection, ADefenderIsHeldOutOfMatchesFromTheFirstUnitsPushUntilTheRaidIsSettled) {
  TestServer server;
  const TestUser bob = server.AddUser(Raider()), ann = server.AddUser(Raider()), cal = server.AddUser(Raider());
  WireClient bobsChat(server, bob, "chat_address");
  Draw(ann, bob);
  server.Advance(216s);
  LandTheFirstUnit(ann);
  while (bobsChat.Pushes(cmd::PushFightingResponse) == 0) bobsChat.Ask(cmd::ChatHeartEvent);
  server.Advance(kHold - 1s);
  EXPECT_FALSE(DrawnIn(cal, bob, 12)) << "a second before his client's hold ends";
  server.Advance(1s);
  EXPECT_FALSE(DrawnIn(cal, bob, 12)) << "his client's hold is over, the raid is not";
  EndAttack(ann, 0);
  while (bobsChat.Pushes(cmd::PushFoughtResponse) == 0) bobsChat.Ask(cmd::ChatHeartEvent);
  EXPECT_FALSE(DrawnIn(cal, bob, 12)) << "he rests once it is over";
  server.Advance(kRest);
  EXPECT_TRUE(DrawnIn(cal, bob, 50));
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
  server.Advance(kLookKeeps);  // Ann's open look keeps him no longer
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

/// A match passes over those out of everybody's reach without reading them, and looks at the 32 others nearest in
/// trophies on each side at most, and then at the ladder, which nobody protects: with 32 players protected before him,
/// a player in reach was never drawn by anyone of his trophies. Those whom only the attacker may not draw, as those
/// whom he has held lately, count among the 32: many of them had the match read the board, some 180 ms of the
/// server's thread for 5,000.
TEST(Protection, AMatchPassesOverThoseOutOfReachAndLooksAtNoMoreThan32OthersOnEachSide) {
  TestServer server;
  // All as near in trophies, and so looked at in the order in which they came.
  std::vector<TestUser> fallen;
  for (int i = 0; i < 64; ++i) fallen.push_back(server.AddUser());
  const TestUser eve = server.AddUser(), ann = server.AddUser(Raider());
  const TestUser raider = server.AddUser(Raider().With(data::VariableLightning, 3 * 64));
  const auto seeded = [&](const network::MatchCommonResponse& match) {
    return server.Control("seeded-opponent", Json::Object{{"userId", static_cast<int>(match.defender().userid())}})
        .AsBool();
  };
  for (const TestUser& defender : fallen) {
    BeginAttack(raider, defender.Id());
    EndAttack(raider, 3);
  }
  EXPECT_TRUE(DrawnIn(ann, eve, 50)) << "Eve, after 64 who are protected";

  server.Advance(kShieldTime);
  const TestUser hal = server.AddUser(Raider().With(data::VariableLightning, 3 * 32));
  for (int i = 0; i < 31; ++i) {
    BeginAttack(hal, fallen[i].Id());
    EndAttack(hal, 0);
  }
  server.Advance(kRest);
  EXPECT_EQ(FindMatch(hal).defender().userid(), static_cast<uint32_t>(fallen[31].Id())) << "the 32nd looked at";
  BeginAttack(hal, fallen[31].Id());
  EndAttack(hal, 0);
  server.Advance(kRest);
  for (int match = 0; match < 3; ++match) EXPECT_TRUE(seeded(FindMatch(hal))) << "the 33rd is not looked at";
}

/// A match passes over 512 of those out of everybody's reach on each side at most, and then looks no farther, so
/// that what it costs is bounded: with 511 protected before him in the order of the walk, a player in reach is drawn
/// by one of his trophies; with 512, the ladder is drawn instead.
TEST(Protection, AMatchPassesOver512OutOfReachOnEachSideAtMost) {
  constexpr int kMostPassedOver = 512;
  TestServer server;
  std::vector<TestUser> fallen;
  for (int i = 0; i < kMostPassedOver; ++i) fallen.push_back(server.AddUser());
  const TestUser eve = server.AddUser(), ann = server.AddUser(Raider());
  const TestUser raider = server.AddUser(Raider().With(data::VariableLightning, 3 * kMostPassedOver));
  for (const TestUser& defender : fallen) {
    if (defender.Id() == fallen.back().Id()) {
      EXPECT_TRUE(DrawnIn(ann, eve, 50)) << "after 511 who are protected";
      FindMatch(ann);  // leaves her
    }
    BeginAttack(raider, defender.Id());
    EndAttack(raider, 3);
  }
  EXPECT_FALSE(DrawnIn(ann, eve, 12)) << "after 512";
}

}  // namespace
