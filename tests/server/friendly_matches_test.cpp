// Friendly matches in a real guild: who hears of them, how often one may be offered, and what the server keeps of them.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "support/server/attacks.h"
#include "support/server/wire_client.h"

using namespace std::chrono_literals;

namespace {

constexpr int kEnglish = 102;
/// How long an offer runs, as the server tells the client in its `expire`.
constexpr auto kOfferLife = 60s;
/// How much sooner a client whose clock runs ahead may offer again.
constexpr auto kClockSlack = 5s;

Account Member() { return Raider(Account::PastTutorial().AtLevel(10).With(data::VariableDiamond, 120)); }

/// The founder's guild, which the others join.
void FoundGuild(const std::string& name, const TestUser& founder, const std::vector<TestUser>& members) {
  network::CreateGuildEvent founding;
  founding.mutable_data()->set_name(name);
  founding.mutable_data()->set_language(kEnglish);
  founding.mutable_data()->set_icon(4);
  const auto guild = founder.Ask<network::GuildDataResponse>(cmd::CreateGuild, founding).data();
  network::JoinGuildEvent joining;
  joining.set_guildid(guild.id());
  for (const TestUser& member : members) member.Ask<network::JoinGuildResponse>(cmd::JoinGuild, joining);
}

network::FriendMatchEvent Offer() {
  network::FriendMatchEvent offer;
  offer.set_content("Who dares?");
  return offer;
}

/// The id of the poster's latest invitation, as his guild's data lists it.
std::string LatestInvitation(const TestUser& poster) {
  const auto guild = poster.Ask<network::GuildDataResponse>(cmd::GetGuildData).data();
  return guild.match().at(static_cast<uint32_t>(poster.Id())).matchid();
}

network::FriendMatchFightEvent TakingUp(const std::string& matchId) {
  network::FriendMatchFightEvent event;
  event.set_id(matchId);
  return event;
}

int Replay(const TestUser& user, const std::string& matchId) {
  network::GetFightHistoryEvent event;
  event.set_historyid(matchId);
  return user.Try(cmd::GetFriendMatchHistory, event);
}

/// Whatever the server stores of the invitation and of the record of its fight.
bool IsKept(TestServer& server, const std::string& matchId) {
  return server.Read<data::GuildFriendMatchBroadcastData>(matchId).ByteSizeLong() > 0 ||
         server.Read<data::FightHistoryItem>(matchId).ByteSizeLong() > 0;
}

/// An offer, its taking up and its result are told to each member of the poster's guild who is online, and to nobody
/// else: members of another guild and players of none hear nothing, and an offer costs the server as much with ten
/// times the players online.
TEST(FriendlyMatches, TheNoticesGoToTheGuildsMembersAloneAndCostTheSameWithMoreOnline) {
  TestServer server;
  const TestUser ann = server.AddUser(Member()), bob = server.AddUser(Member());
  const TestUser carl = server.AddUser(Member()), dora = server.AddUser(Member());
  FoundGuild("Acorns", ann, {bob});
  FoundGuild("Oaks", carl, {});
  // Each plays on both sockets, as the client does.
  WireClient annGame(server, ann), bobGame(server, bob), carlGame(server, carl), doraGame(server, dora);
  WireClient annChat(server, ann, "chat_address"), bobChat(server, bob, "chat_address");
  WireClient carlChat(server, carl, "chat_address"), doraChat(server, dora, "chat_address");

  // A sign-in brings the world's latest lines first.
  std::map<const WireClient*, int> heard;
  for (WireClient* reader : {&annChat, &bobChat, &carlChat, &doraChat}) {
    ASSERT_EQ(reader->Ask(cmd::ChatHeartEvent), 0);
    heard[reader] = reader->Pushes(cmd::ChatNotification);
  }
  const auto awaitNotice = [&](WireClient& reader) {
    while (reader.Pushes(cmd::ChatNotification) == heard[&reader]) reader.Ask(cmd::ChatHeartEvent);
    EXPECT_EQ(reader.Pushes(cmd::ChatNotification), ++heard[&reader]);
    return Schema::Parse<data::ChatBroadcastData>(reader.LastPush(cmd::ChatNotification)).value();
  };
  ann.Ask(cmd::FriendMatchEvent, Offer());
  const std::string matchId = LatestInvitation(ann);
  EXPECT_EQ(awaitNotice(annChat).type(), data::ChatMessageTypeStartFriendlyMatch);
  const data::ChatBroadcastData offered = awaitNotice(bobChat);
  EXPECT_EQ(offered.type(), data::ChatMessageTypeStartFriendlyMatch);
  EXPECT_EQ(offered.friendmatch().match().matchid(), matchId);
  EXPECT_EQ(offered.playerdata().userid(), static_cast<uint32_t>(ann.Id()));

  bob.Ask<network::MatchCommonResponse>(cmd::FriendMatchFight, TakingUp(matchId));
  EXPECT_EQ(awaitNotice(annChat).type(), data::ChatMessageTypeReceiveFriendlyMatch);
  EXPECT_EQ(awaitNotice(bobChat).friendmatch().attackid(), static_cast<uint32_t>(bob.Id()));
  EndFriendlyMatch(bob, 2);
  const data::ChatBroadcastData result = awaitNotice(annChat);
  EXPECT_EQ(result.type(), data::ChatMessageTypeFriendlyMatchResult);
  EXPECT_EQ(result.friendmatch().stars(), 2);
  EXPECT_EQ(awaitNotice(bobChat).type(), data::ChatMessageTypeFriendlyMatchResult);
  // Their pushes would have come before these answers.
  for (WireClient* stranger : {&carlChat, &doraChat}) {
    ASSERT_EQ(stranger->Ask(cmd::ChatHeartEvent), 0);
    EXPECT_EQ(stranger->Pushes(cmd::ChatNotification), heard[stranger]);
  }

  // The fewer of two offers: the first after others came online, or after a fight, does more.
  const auto rowsOfAnOffer = [&] {
    int64_t fewest = INT64_MAX;
    for (int run = 0; run < 2; ++run) {
      server.Advance(kOfferLife);
      const int64_t before = server.Control("rows-read").AsInt64();
      ann.Ask(cmd::FriendMatchEvent, Offer());
      fewest = std::min(fewest, server.Control("rows-read").AsInt64() - before);
    }
    return fewest;
  };
  std::vector<std::unique_ptr<WireClient>> online;
  const auto bringOnline = [&](size_t count) {
    while (online.size() < count) online.push_back(std::make_unique<WireClient>(server, server.AddUser()));
  };
  bringOnline(3);
  const int64_t few = rowsOfAnOffer();
  bringOnline(30);
  EXPECT_EQ(rowsOfAnOffer(), few) << "an offer read " << few << " rows with 3 others online";
}

/// A member offers again once his offer has expired, or up to `kClockSlack` before by a clock that runs ahead, and not
/// a second sooner; each offer takes the place of the one before, which goes with the record of its fight, so that the
/// server keeps one invitation for each player however often he offers.
TEST(FriendlyMatches, AnOfferWaitsForTheLastToExpireAndTakesItsPlaceWithItsRecord) {
  TestServer server;
  const TestUser ann = server.AddUser(Member()), bob = server.AddUser(Member());
  FoundGuild("Acorns", ann, {bob});
  ann.Ask(cmd::FriendMatchEvent, Offer());
  const std::string first = LatestInvitation(ann);
  bob.Ask<network::MatchCommonResponse>(cmd::FriendMatchFight, TakingUp(first));
  EndFriendlyMatch(bob, 1);
  EXPECT_EQ(Replay(bob, first), 0);

  server.Advance(kOfferLife - kClockSlack - 1s);
  EXPECT_EQ(ann.Try(cmd::FriendMatchEvent, Offer()), network::StatusTimeError);
  EXPECT_EQ(LatestInvitation(ann), first);
  EXPECT_TRUE(IsKept(server, first));
  server.Advance(1s);
  ASSERT_EQ(ann.Try(cmd::FriendMatchEvent, Offer()), 0);
  const std::string second = LatestInvitation(ann);
  EXPECT_NE(second, first);
  EXPECT_FALSE(IsKept(server, first));
  EXPECT_EQ(Replay(bob, first), network::StatusIdNotExist);

  // Many more, each as soon as it may be: only the latest stays.
  std::vector<std::string> offered{second};
  for (int more = 0; more < 5; ++more) {
    server.Advance(kOfferLife);
    ASSERT_EQ(ann.Try(cmd::FriendMatchEvent, Offer()), 0);
    offered.push_back(LatestInvitation(ann));
  }
  for (size_t i = 0; i + 1 < offered.size(); ++i) EXPECT_FALSE(IsKept(server, offered[i])) << offered[i];
  EXPECT_TRUE(IsKept(server, offered.back()));
}

/// An invitation whose fight is still going on when its poster offers again stays for that fight, which ends with its
/// record and its notice as any other; it goes with the poster's first offer after that.
TEST(FriendlyMatches, AnInvitationBeingFoughtOutlivesTheNextOfferUntilItsFightHasEnded) {
  TestServer server;
  const TestUser ann = server.AddUser(Member()), bob = server.AddUser(Member());
  FoundGuild("Acorns", ann, {bob});
  ann.Ask(cmd::FriendMatchEvent, Offer());
  const std::string fought = LatestInvitation(ann);
  bob.Ask<network::MatchCommonResponse>(cmd::FriendMatchFight, TakingUp(fought));
  server.Advance(kOfferLife);
  ann.Ask(cmd::FriendMatchEvent, Offer());
  const std::string next = LatestInvitation(ann);
  EXPECT_TRUE(IsKept(server, fought));

  EndFriendlyMatch(bob, 3);
  network::GetFightHistoryEvent replay;
  replay.set_historyid(fought);
  EXPECT_EQ(bob.Ask<network::GetFightHistoryResponse>(cmd::GetFriendMatchHistory, replay).history().stars(), 3);
  server.Advance(kOfferLife);
  ann.Ask(cmd::FriendMatchEvent, Offer());
  EXPECT_FALSE(IsKept(server, fought));
  EXPECT_FALSE(IsKept(server, next));
  EXPECT_TRUE(IsKept(server, LatestInvitation(ann)));
}

}  // namespace
