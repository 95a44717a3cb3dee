// Opponents, revenge, free matches, the star reward and friendly matches.
#include <gtest/gtest.h>

#include "support/server/attacks.h"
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
  const TestUser ann = server.AddUser(), bob = server.AddUser(), eve = server.AddUser();
  BeginAttack(ann, bob.Id());
  EndAttack(ann, 1);
  network::RevengeEvent revenge;
  revenge.set_id(bob.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history().at(0).id());
  EXPECT_EQ(eve.Try(cmd::Revenge, revenge), network::StatusFightNotInRevengeList);

  BeginAttack(eve, ann.Id());
  EXPECT_EQ(bob.Try(cmd::Revenge, revenge), network::StatusUserInProtectionPool);
  EndAttack(eve, 0);
  EXPECT_EQ(bob.Try(cmd::Revenge, revenge), 0);
  EndAttack(bob, 1);
  EXPECT_EQ(bob.Try(cmd::Revenge, revenge), network::StatusFightNotInRevengeList);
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
