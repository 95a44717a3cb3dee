// Opponents, revenge, free matches, the star reward and friendly matches.
#include <gtest/gtest.h>

#include <map>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "base/format.h"
#include "platform/crypto.h"
#include "support/server/attacks.h"
#include "support/server/wire_client.h"
#include "tables/object_ids.h"

using namespace std::chrono_literals;

namespace {

TEST(Matches, ALonePlayerMeetsOpponentsOfTheirOwnStrength) {
  TestServer server;
  const auto weak = FindMatch(server.AddUser());
  const auto strong = FindMatch(server.AddUser(Account::PastTutorial().With(data::VariablePVPPoints, 1500)));
  EXPECT_LT(weak.defender().trophy(), 100);
  EXPECT_GT(strong.defender().trophy(), 800);
  EXPECT_GT(strong.defensive().buildingmapping_size(), weak.defensive().buildingmapping_size());
  EXPECT_GT(strong.plunderablemap_size(), 1);
  EXPECT_EQ(server.AddUser().Try(cmd::Match, network::PVPMatchEvent()), network::StatusVersionMismatch);
}

/// A match that begins draws a new opponent, and one left with nothing deployed is free: 60 at once, then one a second
/// of each account, which no player who taps the next opponent as soon as each map has come reaches. Past it the match
/// is refused cheaply and the connection serves on; another account has a pace of its own.
TEST(Matches, MatchesWithNothingDeployedAreTakenSixtyAtOnceThenOneASecond) {
  constexpr int kAtOnce = 60;
  TestServer server({}, {}, TestServer::StoreChecks::kOff);
  const TestUser ann = server.AddUser(Raider()), bob = server.AddUser(Raider());
  for (int match = 0; match < kAtOnce; ++match) ASSERT_EQ(TryMatch(ann), 0) << match;
  EXPECT_EQ(TryMatch(ann), network::StatusRequestError) << "past the bound";
  EXPECT_EQ(ann.Try(cmd::HeartRequest), 0);
  EXPECT_EQ(TryMatch(bob), 0) << "another account";
  server.Advance(999ms);
  EXPECT_EQ(TryMatch(ann), network::StatusRequestError) << "within the pace";
  server.Advance(1ms);
  EXPECT_EQ(TryMatch(ann), 0) << "a pace later";
  EXPECT_EQ(TryMatch(ann), network::StatusRequestError);
  EXPECT_TRUE(OpenFight(ann).has_defender()) << "the last look taken stays open";
}

/// A new player meets the world's seeded players, never its bots without a defence, and reads their names in the
/// language of the player's country.
TEST(Matches, ANewWorldsOpponentsHaveLevelsAndTowersAndSpeakThePlayersLanguage) {
  const auto isTower = [](const auto& cell) {
    const int kind = KindOfObject(cell.second.griddata().baseid());
    return kind == 4101 || kind == 4102;
  };
  for (const char* country : {"GB", "CN"}) {
    SCOPED_TRACE(country);
    TestServer server;
    const TestUser ann = server.AddUser();
    network::ChatLoginEvent login;
    login.set_country(country);
    ann.Ask<network::ChatLoginResponse>(cmd::ChatLoginEvent, login);
    for (int match = 0; match < 6; ++match) {
      const auto found = FindMatch(ann);
      EXPECT_GT(found.defender().level(), 1u);
      EXPECT_TRUE(std::ranges::any_of(found.defensive().gridmap(), isTower));
      const std::string& name = found.defender().nickname();
      EXPECT_EQ(static_cast<unsigned char>(name.at(0)) >= 0x80, country == std::string("CN")) << name;
    }
  }
}

TEST(Matches, OnlyTheDefenderTakesRevengeAndOnlyOnce) {
  TestServer server;
  // Bob's revenge deploys an army: a raid in which nothing is deployed is not ended.
  const TestUser ann = server.AddUser(), bob = server.AddUser(Raider()), eve = server.AddUser();
  BeginAttack(ann, bob.Id());
  EndAttack(ann, 1);
  network::RevengeEvent revenge;
  revenge.set_id(bob.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history().at(0).id());
  EXPECT_EQ(eve.Try(cmd::Revenge, revenge), network::StatusFightNotInRevengeList);

  BeginAttack(eve, ann.Id());
  EXPECT_EQ(bob.Try(cmd::Revenge, revenge), network::StatusUserInProtectionPool);
  EndAttack(eve, 0);
  EXPECT_EQ(bob.Try(cmd::Revenge, revenge), network::StatusUserInProtectionPool) << "she rests after a raid";
  server.Advance(360s);
  EXPECT_EQ(bob.Try(cmd::Revenge, revenge), 0);
  EndAttack(bob, 1);
  EXPECT_EQ(bob.Try(cmd::Revenge, revenge), network::StatusFightNotInRevengeList);
}

/// A look at the map that reports its quit and nothing else has deployed nothing: it is never settled and costs
/// nothing, so it holds its target out of nobody's reach, however often it is made.
TEST(Matches, AnAttackThatReportsOnlyItsQuitKeepsNoRevengeAway) {
  TestServer server;
  const TestUser ann = server.AddUser(), bob = server.AddUser(Raider()), eve = server.AddUser();
  BeginAttack(ann, bob.Id());
  EndAttack(ann, 1);
  network::RevengeEvent revenge;
  revenge.set_id(bob.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history().at(0).id());
  for (int look = 0; look < 3; ++look) {
    network::OrientationMatchEvent opponent;
    opponent.set_defenderid(ann.Id());
    eve.Ask<network::MatchCommonResponse>(cmd::OrientationMatch, opponent);
    network::ReportFightProcessEvent quit;
    quit.add_list()->set_flow(1);
    quit.mutable_list(0)->set_event(data::PVPUserQuit);
    ASSERT_EQ(eve.Try(cmd::ReportFightProcess, quit), 0);
    ASSERT_EQ(OpenFight(eve).process_size(), 1) << "the quit is kept";
  }
  EXPECT_EQ(bob.Try(cmd::Revenge, revenge), 0);
}

std::vector<std::string> RecordIdsOf(const TestUser& user) {
  const auto list = user.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory);
  std::vector<std::string> ids;
  for (const auto& item : list.history()) ids.push_back(item.id());
  return ids;
}

network::GetFightHistoryEvent Replay(const std::string& id) {
  network::GetFightHistoryEvent replay;
  replay.set_historyid(id);
  return replay;
}

/// What the store keeps of a map: its bytes with the maps in the order of their keys.
std::string KeptBytes(const data::DefensiveData& map) {
  std::string bytes;
  google::protobuf::io::StringOutputStream stream(&bytes);
  google::protobuf::io::CodedOutputStream output(&stream);
  output.SetSerializationDeterministic(true);
  map.SerializeToCodedStream(&output);
  output.Trim();
  return bytes;
}

/// The records of many attacks on one map share it, and each replays it as it was fought; a record goes once neither
/// player lists it, and the map with the last record fought on it. A record that a server before this one kept with
/// its map is replayed as it was kept.
TEST(Matches, RecordsShareTheMapThatTheyWereFoughtOnAndGoWhenNeitherPlayerListsThem) {
  constexpr int kRaidsActionPoints = 3 * 45;
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().With(data::VariableLightning, kRaidsActionPoints));
  const TestUser bob = server.AddUser();
  const data::DefensiveData before = bob.Saved().defensive();
  for (int fight = 0; fight < 2; ++fight) {
    BeginAttack(ann, bob.Id());
    EndAttack(ann, 0);
  }
  const std::vector<std::string> first = RecordIdsOf(bob);
  ASSERT_EQ(first.size(), 2U);
  const std::string firstMap = Format("{0}-{1}", bob.Id(), Crypto::Sha1Hex(KeptBytes(before)));
  EXPECT_EQ(KeptBytes(server.Read<data::DefensiveData>(firstMap)), KeptBytes(before)) << "kept once, as fought";
  for (const std::string& id : first) {
    const auto replay = ann.Ask<network::GetFightHistoryResponse>(cmd::GetFightHistory, Replay(id));
    EXPECT_EQ(KeptBytes(replay.history().defensivedata()), KeptBytes(before)) << id;
    EXPECT_FALSE(server.Read<data::FightHistoryItem>(id).has_defensivedata()) << "the record names its map";
  }

  // A record as a server before this one kept it, with the map in it, listed by both.
  data::FightHistoryItem old = server.Read<data::FightHistoryItem>(first[1]);
  old.set_id("fight-old");
  *old.mutable_defensivedata() = before;
  old.mutable_defensivedata()->set_only_id(before.only_id() + 7);
  server.Write(old.id(), old);
  for (const TestUser& side : {ann, bob}) {
    Json::Array ids(first.begin(), first.end());
    ids.emplace_back(old.id());
    server.Control(
        "write-note",
        Json::Object{{"kind", "fight records"}, {"key", std::to_string(side.Id())}, {"value", Json(std::move(ids))}});
  }
  EXPECT_EQ(bob.Ask<network::GetFightHistoryResponse>(cmd::GetFightHistory, Replay(old.id()))
                .history()
                .defensivedata()
                .only_id(),
            before.only_id() + 7);
  EXPECT_EQ(RecordIdsOf(ann).back(), old.id());

  bob.Edit([](SavedGame& game) { game.mutable_defensive()->set_only_id(game.defensive().only_id() + 1); });
  constexpr int kListed = 40;
  for (int fight = 0; fight < kListed - 1; ++fight) {
    BeginAttack(ann, bob.Id());
    EndAttack(ann, 0);
  }
  // The first two have left both lists; the old one is the oldest left.
  EXPECT_EQ(RecordIdsOf(bob).front(), old.id());
  for (const std::string& id : first) {
    EXPECT_EQ(bob.Try(cmd::GetFightHistory, Replay(id)), network::StatusIdNotExist) << id;
    EXPECT_EQ(server.Read<data::FightHistoryItem>(id).ByteSizeLong(), 0U) << id;
  }
  EXPECT_EQ(server.Read<data::DefensiveData>(firstMap).ByteSizeLong(), 0U) << "gone with its last record";
  const auto latest = bob.Ask<network::GetFightHistoryResponse>(cmd::GetFightHistory, Replay(RecordIdsOf(bob).back()));
  EXPECT_EQ(latest.history().defensivedata().only_id(), before.only_id() + 1);
  BeginAttack(ann, bob.Id());
  EndAttack(ann, 0);
  EXPECT_EQ(server.Read<data::FightHistoryItem>(old.id()).ByteSizeLong(), 0U);
}

/// A full list of 40 lets go of the oldest record of the player who has most in it: an attacker who raids one
/// defender again and again, each raid given up at once, pushes out his own records, and another's raid stays listed
/// with its revenge, before the bound and past it, as does the next player's.
TEST(Matches, RaidAfterRaidOfOneAttackerPushesOutHisOwnRecordsAndNobodyElses) {
  constexpr int kListed = 40;
  TestServer server;
  const TestUser victim = server.AddUser(Raider()), raider = server.AddUser(), next = server.AddUser();
  const TestUser flooder = server.AddUser(Account::PastTutorial().With(data::VariableLightning, 3 * 45));
  BeginAttack(raider, victim.Id());
  EndAttack(raider, 1);
  WireClient victimOnGame(server, victim);
  const auto listed = [&] {
    std::map<uint32_t, std::vector<std::string>> bySide;
    const auto list = victimOnGame.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory);
    for (const auto& item : list.history()) bySide[item.attacker().userid()].push_back(item.id());
    return bySide;
  };
  const std::string real = listed().at(raider.Id()).at(0);
  std::vector<std::string> flooded;
  const auto flood = [&](int raids) {
    for (int raid = 0; raid < raids; ++raid) {
      BeginAttack(flooder, victim.Id());
      EndAttack(flooder, 0);
      server.Advance(33ms);  // the records asked for at the pace of the screen's taps
      flooded.push_back(RecordIdsOf(flooder).back());
    }
  };
  flood(kListed - 1);
  auto sides = listed();
  EXPECT_EQ(sides.at(flooder.Id()), flooded) << "at the bound";
  EXPECT_EQ(sides.at(raider.Id()), std::vector<std::string>{real});
  flood(2);
  sides = listed();
  EXPECT_EQ(sides.at(flooder.Id()), std::vector<std::string>(flooded.begin() + 2, flooded.end())) << "past it";
  EXPECT_EQ(sides.at(raider.Id()), std::vector<std::string>{real});
  EXPECT_EQ(RecordIdsOf(flooder).size(), static_cast<size_t>(kListed)) << "his own list holds his latest";
  BeginAttack(next, victim.Id());
  EndAttack(next, 1);
  sides = listed();
  EXPECT_EQ(sides.at(flooder.Id()).size(), static_cast<size_t>(kListed - 2));
  EXPECT_EQ(sides.at(raider.Id()), std::vector<std::string>{real});
  EXPECT_EQ(sides.at(next.Id()).size(), 1U);
  network::RevengeEvent revenge;
  revenge.set_id(real);
  EXPECT_EQ(victimOnGame.Ask(cmd::Revenge, revenge), 0) << "his revenge stands";
}

TEST(Matches, StarsEarnOneRewardAndFreeMatchesComeBackNextDay) {
  TestServer server;
  const TestUser ann = server.AddUser();
  network::UpdatePVPStarRewardEvent chance;
  chance.mutable_data()->set_count(1);
  config::Item& chest = *chance.mutable_data()->add_reward();
  chest.set_id(data::VariableMoney);
  chest.set_count(120);
  ann.Try(cmd::UpdatePVPStarReward, chance);
  const config::Item ranks = ann.Login().defensive().starreward().reward(0);
  EXPECT_EQ(ranks.id(), data::VariableMoney);
  EXPECT_NE(ranks.count(), 120u) << "the rank's, not the client's";
  const uint32_t allowance = ann.Login().defensive().freematch().remainingcount();
  for (int attack = 0; attack < 2; ++attack) {
    EXPECT_NE(ann.Try(cmd::ObtainPVPStarReward), 0);
    FindMatch(ann);
    EndAttack(ann, 3);
  }
  EXPECT_EQ(ann.Ask<network::ObtainPVPStarRewardResponse>(cmd::ObtainPVPStarReward)
                .reward()
                .materialmap()
                .at(data::VariableMoney),
            ranks.count());
  EXPECT_NE(ann.Try(cmd::ObtainPVPStarReward), 0);

  EXPECT_LT(ann.Login().defensive().freematch().remainingcount(), allowance);
  server.Advance(24h);
  EXPECT_EQ(ann.Login().defensive().freematch().remainingcount(), allowance);
}

/// A raid found the action points that it costs when it was matched, and takes them when it is settled: meanwhile they
/// are its own. Spent on a chapter before its first unit lands, the raid may not begin; spent after, on a chapter, a
/// fight level or a guild mate's reinforcement, the spend is refused, where the raid was won for nothing (100 gold
/// and 3 stars, and the chapter entered with the same points). An honest raid spends its points at its settlement; one
/// paid by a free match leaves them to spend.
TEST(Matches, ARaidsActionPointsAreItsOwnUntilItIsSettled) {
  constexpr int kRaidsPrice = 3, kChapterPrice = 3;
  TestServer server;
  const TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(12));
  const auto raiderWith = [&](int actionPoints, int freeMatches) {
    return server.AddUser(Raider(Account::PastTutorial().AtLevel(10))
                              .With(data::VariableLightning, actionPoints)
                              .Edited([freeMatches](SavedGame& game) {
                                data::FreeMatchData& free = *game.mutable_defensive()->mutable_freematch();
                                free.set_remainingcount(freeMatches);
                                free.set_starttimeofday(Backend::kStartUnixMs / 1000);
                              }));
  };
  const auto actionPoints = [](const TestUser& user) {
    return static_cast<int>(user.Saved().game().currencymaterial().lightning().count());
  };
  const auto firstUnit = [](const TestUser& raider) {
    network::ReportFightProcessEvent report;
    data::PVPItem& item = *report.add_list();
    item.set_flow(1);
    item.set_event(data::PVPJoinBattle);
    item.mutable_process()->set_id(OpenFight(raider).attackerbattlearray().list(0).monsterlist(0).monsterid());
    *item.mutable_process()->mutable_position() = NearTheBaseCamp(raider);
    return report;
  };
  network::EnterLevelEvent chapter;
  chapter.set_id(1);
  chapter.set_needlightning(kChapterPrice);

  // Spent before the first unit lands.
  const TestUser early = raiderWith(kRaidsPrice, 0);
  FindMatch(early);
  ASSERT_EQ(early.Try(cmd::EnterNormalLevel, chapter), 0);
  EXPECT_EQ(early.Try(cmd::ReportFightProcess, firstUnit(early)), network::StatusLightningError);
  EXPECT_TRUE(OpenFight(early).process().empty());

  // Spent once it has begun.
  const TestUser late = raiderWith(kRaidsPrice, 0);
  FindMatch(late);
  late.Ask(cmd::ReportFightProcess, firstUnit(late));
  EXPECT_EQ(late.Try(cmd::EnterNormalLevel, chapter), network::StatusLightningError);
  EXPECT_EQ(actionPoints(late), kRaidsPrice);
  EndAttack(late, 3);
  EXPECT_EQ(actionPoints(late), 0) << "the raid paid for itself";

  // Honest: the points of a raid and of a chapter, and a free match.
  const TestUser honest = raiderWith(kRaidsPrice + kChapterPrice, 0);
  FindMatch(honest);
  honest.Ask(cmd::ReportFightProcess, firstUnit(honest));
  EXPECT_EQ(honest.Try(cmd::EnterNormalLevel, chapter), 0) << "what the raid does not need";
  EndAttack(honest, 3);
  EXPECT_EQ(actionPoints(honest), 0);
  const TestUser free = raiderWith(kChapterPrice, 1);
  FindMatch(free);
  free.Ask(cmd::ReportFightProcess, firstUnit(free));
  EXPECT_EQ(free.Try(cmd::EnterNormalLevel, chapter), 0) << "a free match pays for the raid";
  EndAttack(free, 3);
  EXPECT_EQ(free.Login().defensive().freematch().remainingcount(), 0u);
}

TEST(Matches, AnInvitationIsTakenOnceByAGuildMateAndPaysNothing) {
  TestServer server;
  const Account member = Raider().Edited([](SavedGame& game) { game.mutable_base()->set_guildid("1"); });
  const TestUser ann = server.AddUser(member), bob = server.AddUser(member), stranger = server.AddUser();
  ASSERT_EQ(ann.Try(cmd::FriendMatchEvent, network::FriendMatchEvent()), 0);
  network::FriendMatchFightEvent fight;
  fight.set_id("friendly-1");
  EXPECT_EQ(stranger.Try(cmd::FriendMatchFight, fight), network::StatusGuildUserNotInGuild);
  EXPECT_EQ(bob.Try(cmd::FriendMatchFight, fight), 0);
  EXPECT_EQ(bob.Try(cmd::FriendMatchFight, fight), network::StatusFriendMatchAttacked);

  EndFriendlyMatch(bob, 2);
  network::GetFightHistoryEvent replay;
  replay.set_historyid(fight.id());
  EXPECT_EQ(ann.Ask<network::GetFightHistoryResponse>(cmd::GetFriendMatchHistory, replay).history().stars(), 2);
  EXPECT_TRUE(bob.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history().empty());
  // The guild's chat keeps the result.
  const auto lines = ann.Ask<network::GetGuildChatResponse>(cmd::GetGuildChat).list();
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines[0].type(), data::ChatMessageTypeFriendlyMatchResult);
  EXPECT_EQ(lines[0].userid(), bob.Id());
  EXPECT_EQ(lines[0].result().defensiveid(), ann.Id());
  EXPECT_EQ(lines[0].result().stars(), 2);
}

/// The terrain view lays out a friendly match before it is taken up: the battle is fought, and judged, on that map,
/// whatever the inviter changes meanwhile.
TEST(Matches, AFriendlyMatchTakenUpFromTheTerrainIsFoughtOnTheMapThatWasShown) {
  TestServer server;
  const Account member = Raider().Edited([](SavedGame& game) { game.mutable_base()->set_guildid("1"); });
  const TestUser ann = server.AddUser(member), bob = server.AddUser(member);
  ASSERT_EQ(ann.Try(cmd::FriendMatchEvent, network::FriendMatchEvent()), 0);
  network::GetFriendFightTerrainEvent look;
  look.set_matchid("friendly-1");
  const auto shown = bob.Ask<network::GetFriendFightTerrainResponse>(cmd::GetFriendFightTerrain, look);
  ann.Edit<SavedGame>([](SavedGame& game) { game.mutable_defensive()->mutable_gridmap()->clear(); });

  network::FriendMatchFightEvent take;
  take.set_id("friendly-1");
  const auto match = bob.Ask<network::MatchCommonResponse>(cmd::FriendMatchFight, take);
  EXPECT_EQ(match.defensive().gridmap_size(), shown.defensive().gridmap_size());
  EXPECT_GT(match.defensive().gridmap_size(), 0);
  EndFriendlyMatch(bob, 3);
}

}  // namespace
