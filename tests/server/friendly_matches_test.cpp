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

  // The fewer of two offers after one more: the first after others came online does more, and the first after a fight
  // has no unfought offer before it to take away.
  const auto rowsOfAnOffer = [&] {
    server.Advance(kOfferLife);
    ann.Ask(cmd::FriendMatchEvent, Offer());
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
/// a second sooner; each offer takes the place of the one before, which goes with the record of its fight unless a kept
/// guild line shows that result: the server keeps one open invitation for each player however often he offers.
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
  // The guild's chat still shows the first one's result, with its play-back button.
  EXPECT_TRUE(IsKept(server, first));
  EXPECT_EQ(Replay(bob, first), 0);
  EXPECT_EQ(Replay(ann, first), 0);

  // Many more, each as soon as it may be and none fought: only the latest of those stays.
  std::vector<std::string> offered{second};
  for (int more = 0; more < 5; ++more) {
    server.Advance(kOfferLife);
    ASSERT_EQ(ann.Try(cmd::FriendMatchEvent, Offer()), 0);
    offered.push_back(LatestInvitation(ann));
  }
  for (size_t i = 0; i + 1 < offered.size(); ++i) EXPECT_FALSE(IsKept(server, offered[i])) << offered[i];
  EXPECT_TRUE(IsKept(server, offered.back()));
  EXPECT_EQ(Replay(bob, first), 0);
}

network::ChatMessageEvent GuildLine(const std::string& text) {
  network::ChatMessageEvent event;
  event.set_channel(data::ChatChannelGuild);
  event.set_type(data::ChatMessageTypeText);
  event.set_content(text);
  event.set_timestamp(1000);
  return event;
}

/// A fought invitation lives as long as the guild's kept chat lines show its result, which every member can replay
/// from there, the poster's later offers and his leaving notwithstanding: once the line is the oldest of the 100 kept
/// it still plays, and the line after takes it away with its record.
TEST(FriendlyMatches, AResultPlaysAsLongAsTheGuildsChatShowsItAndGoesWithItsLine) {
  constexpr int kGuildLinesKept = 100;
  TestServer server;
  const TestUser ann = server.AddUser(Member()), bob = server.AddUser(Member()), cid = server.AddUser(Member());
  FoundGuild("Acorns", bob, {ann, cid});
  ann.Ask(cmd::FriendMatchEvent, Offer());
  const std::string fought = LatestInvitation(ann);
  bob.Ask<network::MatchCommonResponse>(cmd::FriendMatchFight, TakingUp(fought));
  EndFriendlyMatch(bob, 2);
  server.Advance(kOfferLife);
  ann.Ask(cmd::FriendMatchEvent, Offer());
  const std::string open = LatestInvitation(ann);
  // The poster leaves: his mates still see the result in their chat.
  ASSERT_EQ(ann.Try(cmd::QuitGuild), 0);

  const auto shown = [&] {
    const auto lines = cid.Ask<network::GetGuildChatResponse>(cmd::GetGuildChat).list();
    return std::ranges::any_of(lines, [&](const data::GuildChatItem& line) {
      return line.type() == data::ChatMessageTypeFriendlyMatchResult && line.result().matchid() == fought;
    });
  };
  for (int said = 1; said < kGuildLinesKept; ++said) {
    server.Advance(2s);
    ASSERT_EQ(cid.Try(cmd::ChatSendEvent, GuildLine("line " + std::to_string(said))), 0) << said;
  }
  ASSERT_TRUE(shown());
  EXPECT_EQ(cid.Ask<network::GetGuildChatResponse>(cmd::GetGuildChat).list_size(), kGuildLinesKept);
  EXPECT_EQ(Replay(cid, fought), 0);
  EXPECT_EQ(Replay(bob, fought), 0);
  EXPECT_TRUE(IsKept(server, fought));

  server.Advance(2s);
  ASSERT_EQ(cid.Try(cmd::ChatSendEvent, GuildLine("one more")), 0);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(IsKept(server, fought));
  EXPECT_EQ(Replay(cid, fought), network::StatusIdNotExist);
  // The poster's latest stays with him.
  EXPECT_TRUE(IsKept(server, open));
}

/// An invitation whose fight is still going on when its poster offers again stays for that fight, which ends with its
/// record, its notice and its line as any other; the offer between, which nobody fought, goes with the one after.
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
  EXPECT_TRUE(IsKept(server, fought));
  EXPECT_EQ(Replay(bob, fought), 0);
  EXPECT_FALSE(IsKept(server, next));
  EXPECT_TRUE(IsKept(server, LatestInvitation(ann)));
}

/// The results of the guild's friendly matches in its kept chat lines, by match.
std::map<std::string, int> ResultLines(const TestUser& member) {
  std::map<std::string, int> shown;
  const auto chat = member.Ask<network::GetGuildChatResponse>(cmd::GetGuildChat);
  for (const data::GuildChatItem& line : chat.list()) {
    if (line.type() == data::ChatMessageTypeFriendlyMatchResult) ++shown[line.result().matchid()];
  }
  return shown;
}

network::FriendMatchRequestEndEvent FriendlyEnd(uint32_t stars, const std::string& named = {}) {
  network::FriendMatchRequestEndEvent end;
  end.set_time(20);
  end.set_stars(stars);
  end.set_destructionrate(stars / 3.f);
  end.set_id(named);
  return end;
}

/// The neighbours of an honest friendly match, on the game socket: a taking up or a result from one who is not in the
/// match, a result sent again after the settlement or as a ranked raid's, an offer of another guild or of one's own, a
/// made-up one, and one taken already. None is taken, none settles another's match, and nothing of it is counted twice,
/// while the honest match, looked at from the terrain view and then taken up, is settled as it was fought.
TEST(FriendlyMatches, AResultSettlesOnlyTheMatchThatItsSenderFightsAndOnlyOnce) {
  TestServer server;
  const TestUser ann = server.AddUser(Member()), bob = server.AddUser(Member()), cid = server.AddUser(Member());
  const TestUser dora = server.AddUser(Member()), eve = server.AddUser(Member()), raider = server.AddUser(Raider());
  FoundGuild("Acorns", ann, {bob, cid});
  FoundGuild("Oaks", dora, {});
  ann.Ask(cmd::FriendMatchEvent, Offer());
  const std::string offer = LatestInvitation(ann);
  network::GetFriendFightTerrainEvent look;
  look.set_matchid(offer);
  const auto wealth = [](const TestUser& user) {
    const SavedGame saved = user.Saved();
    return std::tuple(saved.game().currencymaterial().money(), saved.trophy());
  };
  const auto annsBefore = wealth(ann), bobsBefore = wealth(bob);

  struct Claim {
    const char* what;
    const TestUser* who;
    int command;
    const Schema::Record* message;
    int code;
  };
  const network::FriendMatchFightEvent taking = TakingUp(offer);
  const network::FriendMatchFightEvent madeUp = TakingUp("friendly-999"), ranked = TakingUp("fight-1");
  const network::FriendMatchRequestEndEvent won = FriendlyEnd(3), wonNamingTheOffer = FriendlyEnd(3, offer);
  const network::RequestEndFightEvent rankedEnd;
  const network::FriendMatchReportProcessEvent noItems;
  const Claim beforeItIsTaken[] = {
      {"one's own offer", &ann, cmd::FriendMatchFight, &taking, network::StatusIdError},
      {"another guild's offer", &dora, cmd::FriendMatchFight, &taking, network::StatusGuildUserNotInGuild},
      {"the terrain of another guild's offer", &dora, cmd::GetFriendFightTerrain, &look,
       network::StatusGuildUserNotInGuild},
      {"an offer from no guild", &eve, cmd::FriendMatchFight, &taking, network::StatusGuildUserNotInGuild},
      {"an offer that nobody made", &cid, cmd::FriendMatchFight, &madeUp, network::StatusIdNotExist},
      {"a raid's record as an offer", &cid, cmd::FriendMatchFight, &ranked, network::StatusIdNotExist},
      {"a result from one in no match", &cid, cmd::FriendMatchRequestEnd, &wonNamingTheOffer,
       network::StatusReportFightEndReportError},
      {"reports from one in no match", &cid, cmd::FriendMatchReportProcess, &noItems,
       network::StatusReportFightEndReportError},
  };
  for (const Claim& claim : beforeItIsTaken) {
    SCOPED_TRACE(claim.what);
    EXPECT_EQ(claim.who->Try(claim.command, *claim.message), claim.code);
  }

  // The honest match, from the terrain view, as the client takes it up; the raider's raid is open meanwhile.
  bob.Ask<network::GetFriendFightTerrainResponse>(cmd::GetFriendFightTerrain, look);
  bob.Ask<network::MatchCommonResponse>(cmd::FriendMatchFight, taking);
  BeginAttack(raider, ann.Id());
  const Claim whileItIsFought[] = {
      {"an offer taken already", &cid, cmd::FriendMatchFight, &taking, network::StatusFriendMatchAttacked},
      {"a result from one who is not in it", &cid, cmd::FriendMatchRequestEnd, &wonNamingTheOffer,
       network::StatusReportFightEndReportError},
      {"a raid's result for the friendly match", &bob, cmd::RequestEndFight, &rankedEnd,
       network::StatusReportFightIllegalError},
      {"a raid's give-up for the friendly match", &bob, cmd::ActiveFinish, &data::NullData::default_instance(),
       network::StatusReportFightIllegalError},
      {"a friendly result for a raid", &raider, cmd::FriendMatchRequestEnd, &won,
       network::StatusReportFightIllegalError},
      {"friendly reports for a raid", &raider, cmd::FriendMatchReportProcess, &noItems,
       network::StatusReportFightIllegalError},
  };
  for (const Claim& claim : whileItIsFought) {
    SCOPED_TRACE(claim.what);
    EXPECT_EQ(claim.who->Try(claim.command, *claim.message), claim.code);
  }
  EXPECT_TRUE(ResultLines(ann).empty());
  EXPECT_GT(OpenFight(raider).process_size(), 0) << "the raid is still open";
  network::FriendMatchReportProcessEvent late;
  data::PVPItem& landed = *late.add_list();
  landed.set_flow(100);
  landed.set_time(40);
  landed.set_event(data::PVPJoinBattle);
  landed.mutable_process()->set_id(OpenFight(bob).attackerbattlearray().list(0).monsterlist(0).monsterid());
  *landed.mutable_process()->mutable_position() = FarFromTheBuildings(bob);
  EndFriendlyMatch(bob, 2);
  const auto record = [&] {
    network::GetFightHistoryEvent replay;
    replay.set_historyid(offer);
    return cid.Ask<network::GetFightHistoryResponse>(cmd::GetFriendMatchHistory, replay).history();
  };
  const data::FightHistoryItem settled = record();
  EXPECT_EQ(settled.stars(), 2);
  EXPECT_EQ(ResultLines(ann), (std::map<std::string, int>{{offer, 1}}));

  // Again, after the settlement and past the offer's life: the first settlement stands, told once.
  server.Advance(kOfferLife);
  EXPECT_EQ(bob.Try(cmd::FriendMatchReportProcess, late), 0) << "a report after the end changes nothing";
  EXPECT_EQ(bob.Try(cmd::FriendMatchRequestEnd, wonNamingTheOffer), 0) << "answered as it was settled";
  EXPECT_EQ(bob.Try(cmd::FriendMatchFight, taking), network::StatusFriendMatchAttacked);
  EXPECT_EQ(cid.Try(cmd::FriendMatchFight, taking), network::StatusFriendMatchAttacked);
  EXPECT_EQ(cid.Try(cmd::FriendMatchRequestEnd, wonNamingTheOffer), network::StatusReportFightEndReportError);
  const data::FightHistoryItem again = record();
  EXPECT_EQ(std::tuple(again.stars(), again.destructionrate(), again.totaltime(), again.process_size()),
            std::tuple(settled.stars(), settled.destructionrate(), settled.totaltime(), settled.process_size()));
  EXPECT_EQ(ResultLines(ann), (std::map<std::string, int>{{offer, 1}}));
  EXPECT_EQ(wealth(ann), annsBefore) << "a friendly match moves no gold and no trophies";
  EXPECT_EQ(wealth(bob), bobsBefore);
  EndAttack(raider, 1);
}

/// An invitation taken up and left with nothing deployed is free again once its look and battle are over on the
/// server's clock, with the time that a raid's first unit may come after them, and the poster's guild hears that it is
/// open, while a taker whose first unit comes as late fights it to its end; one
/// whose taker goes on to another fight is free at once. Whoever left it does not take it up again, so that nobody
/// holds it by taking it the moment that it is free. The member who takes it up next fights it to its result, which
/// stands.
TEST(FriendlyMatches, AnInvitationTakenAndLeftUnfoughtIsFreeAgainOnceItsTimeHasRunOut) {
  constexpr auto kLeft = 30s + 180s + 300s;
  TestServer server;
  const TestUser ann = server.AddUser(Member()), bob = server.AddUser(Member()), cid = server.AddUser(Member());
  const TestUser dora = server.AddUser(Member()), eve = server.AddUser(Member());
  FoundGuild("Acorns", ann, {bob, cid, eve});
  WireClient bobGame(server, bob), cidChat(server, cid, "chat_address");
  ann.Ask(cmd::FriendMatchEvent, Offer());
  const std::string offer = LatestInvitation(ann);
  const auto takenBy = [&] {
    const auto guild = ann.Ask<network::GuildDataResponse>(cmd::GetGuildData).data();
    return guild.match().at(static_cast<uint32_t>(ann.Id())).attackid();
  };
  ASSERT_EQ(bobGame.Ask(cmd::FriendMatchFight, TakingUp(offer)), 0);
  EXPECT_EQ(takenBy(), static_cast<uint32_t>(bob.Id()));
  server.Advance(kLeft - 1s);
  server.Control("settle");
  EXPECT_EQ(cid.Try(cmd::FriendMatchFight, TakingUp(offer)), network::StatusFriendMatchAttacked) << "at the bound";
  ASSERT_EQ(cidChat.Ask(cmd::ChatHeartEvent), 0);
  const int heard = cidChat.Pushes(cmd::ChatNotification);
  server.Advance(1s);
  server.Control("settle");
  // The settlement's tick pushed it before the heartbeat's answer.
  ASSERT_EQ(cidChat.Ask(cmd::ChatHeartEvent), 0);
  ASSERT_EQ(cidChat.Pushes(cmd::ChatNotification), heard + 1);
  const auto reopened = Schema::Parse<data::ChatBroadcastData>(cidChat.LastPush(cmd::ChatNotification)).value();
  EXPECT_EQ(reopened.type(), data::ChatMessageTypeStartFriendlyMatch);
  EXPECT_EQ(reopened.friendmatch().match().matchid(), offer);
  EXPECT_EQ(reopened.friendmatch().attackid(), 0U);
  EXPECT_EQ(takenBy(), 0U);
  EXPECT_EQ(bobGame.Ask(cmd::FriendMatchRequestEnd, FriendlyEnd(3)), network::StatusReportFightEndReportError)
      << "his fight is forgotten";

  EXPECT_EQ(bobGame.Ask(cmd::FriendMatchFight, TakingUp(offer)), network::StatusFriendMatchAttacked)
      << "he who left it takes it up again";

  // Taken up by another, and left for a raid.
  cid.Ask<network::MatchCommonResponse>(cmd::FriendMatchFight, TakingUp(offer));
  EXPECT_EQ(eve.Try(cmd::FriendMatchFight, TakingUp(offer)), network::StatusFriendMatchAttacked);
  BeginAttack(cid, dora.Id());
  EXPECT_EQ(takenBy(), 0U);
  EXPECT_EQ(cid.Try(cmd::FriendMatchFight, TakingUp(offer)), network::StatusFriendMatchAttacked)
      << "he who left it for a raid takes it up again";
  eve.Ask<network::MatchCommonResponse>(cmd::FriendMatchFight, TakingUp(offer));
  server.Advance(kLeft - 1s);
  server.Control("settle");
  EndFriendlyMatch(eve, 2);  // his first unit at the bound
  EXPECT_EQ(ResultLines(ann), (std::map<std::string, int>{{offer, 1}}));
  server.Advance(kLeft);
  server.Control("settle");
  EXPECT_EQ(bobGame.Ask(cmd::FriendMatchFight, TakingUp(offer)), network::StatusFriendMatchAttacked) << "fought";
  network::GetFightHistoryEvent replay;
  replay.set_historyid(offer);
  EXPECT_EQ(ann.Ask<network::GetFightHistoryResponse>(cmd::GetFriendMatchHistory, replay).history().stars(), 2);
}

/// A match that wins no star, given up at once or left at a few percent, has its result kept and told, and its offer
/// comes back to the guild's other members as an invitation of its own, with the same words and expiry: each member
/// takes an offer up once, so that mates who take each one the moment that it comes back and end at once spoil it no
/// more than once each, are answered 342 past it, and are told nothing of it again; the first star closes it. The
/// poster offers again as before, once his offer has expired.
TEST(FriendlyMatches, AnOfferThatItsTakerEndsWithoutAStarComesBackOnceForEachOfTheOthers) {
  TestServer server;
  const TestUser ann = server.AddUser(Member()), bob = server.AddUser(Member()), cid = server.AddUser(Member());
  const TestUser dora = server.AddUser(Member()), eve = server.AddUser(Member());
  FoundGuild("Acorns", ann, {bob, cid, dora, eve});
  WireClient bobChat(server, bob, "chat_address"), doraChat(server, dora, "chat_address");
  // The offers that a member has heard of and may take, as his guild's data and his chat's notices show them.
  const auto openTo = [&](const TestUser& member) {
    const auto guild = member.Ask<network::GuildDataResponse>(cmd::GetGuildData).data();
    const auto offer = guild.match().find(static_cast<uint32_t>(ann.Id()));
    return offer != guild.match().end() && offer->second.attackid() == 0 ? offer->second.matchid() : std::string();
  };
  const auto heardOffers = [](WireClient& chat) {
    EXPECT_EQ(chat.Ask(cmd::ChatHeartEvent), 0);
    std::vector<std::string> offers;
    for (const std::string& body : chat.TakePushes(cmd::ChatNotification)) {
      const auto notice = Schema::Parse<data::ChatBroadcastData>(body).value();
      if (notice.type() == data::ChatMessageTypeStartFriendlyMatch)
        offers.push_back(notice.friendmatch().match().matchid());
    }
    return offers;
  };
  bobChat.KeepPushes(cmd::ChatNotification);
  doraChat.KeepPushes(cmd::ChatNotification);
  ann.Ask(cmd::FriendMatchEvent, Offer());
  const std::string first = LatestInvitation(ann);
  const int64_t expiry = server.Read<data::GuildFriendMatchBroadcastData>(first).match().expire();
  EXPECT_EQ(heardOffers(doraChat), std::vector<std::string>{first});
  heardOffers(bobChat);

  // Bob and cid each take what comes back at once, land one unit far from the buildings, and end.
  std::string offer = first;
  std::vector<std::string> fought;
  for (const TestUser* spoiler : {&bob, &cid}) {
    ASSERT_EQ(spoiler->Try(cmd::FriendMatchFight, TakingUp(offer)), 0);
    EndFriendlyMatch(*spoiler, 0);
    fought.push_back(offer);
    EXPECT_EQ(server.Read<data::FightHistoryItem>(offer).stars(), 0U) << "its result is kept";
    offer = LatestInvitation(ann);
    ASSERT_NE(offer, fought.back()) << "offered again";
    const auto again = server.Read<data::GuildFriendMatchBroadcastData>(offer).match();
    EXPECT_EQ(again.content(), Offer().content());
    EXPECT_EQ(again.expire(), expiry);
    EXPECT_EQ(openTo(dora), offer);
    EXPECT_EQ(openTo(*spoiler), "") << "shown to him as taken";
    EXPECT_EQ(heardOffers(doraChat), std::vector<std::string>{offer});
  }
  EXPECT_EQ(heardOffers(bobChat), std::vector<std::string>{}) << "he who took it hears of it no more";
  for (const TestUser* spoiler : {&bob, &cid}) {
    for (const std::string& each : {fought[0], fought[1], offer}) {
      EXPECT_EQ(spoiler->Try(cmd::FriendMatchFight, TakingUp(each)), network::StatusFriendMatchAttacked) << each;
    }
  }
  EXPECT_EQ(ResultLines(ann), (std::map<std::string, int>{{fought[0], 1}, {fought[1], 1}}));
  EXPECT_EQ(Replay(dora, fought[0]), 0) << "each result plays";

  // Dora's star closes it.
  ASSERT_EQ(dora.Try(cmd::FriendMatchFight, TakingUp(offer)), 0);
  EndFriendlyMatch(dora, 1);
  EXPECT_EQ(LatestInvitation(ann), offer);
  EXPECT_EQ(eve.Try(cmd::FriendMatchFight, TakingUp(offer)), network::StatusFriendMatchAttacked);
  EXPECT_EQ(openTo(eve), "");

  // Its poster's pause is the first offer's, as before.
  EXPECT_EQ(ann.Try(cmd::FriendMatchEvent, Offer()), network::StatusTimeError);
  server.Advance(std::chrono::seconds(expiry - server.UnixMs() / 1000) - kClockSlack);
  EXPECT_EQ(ann.Try(cmd::FriendMatchEvent, Offer()), 0);
}

/// Each taking up tells the guild, and so does the freeing of the last offer taken when its taker takes up the next:
/// ten at once, then one each 10 s. An offer that is taken is answered so however often its attack button is pressed,
/// as the client sends it again at each press once answered, and a refusal of either changes nothing.
TEST(FriendlyMatches, TakingsUpAreTenAtOnceThenOneEach10sAndATakenOfferIsAnsweredSoHoweverOften) {
  constexpr int kAtOnce = 10;
  TestServer server;
  const TestUser ann = server.AddUser(Member()), bob = server.AddUser(Member());
  std::vector<TestUser> posters;
  for (int poster = 0; poster <= kAtOnce; ++poster) posters.push_back(server.AddUser(Member()));
  std::vector<TestUser> members = posters;
  members.push_back(bob);
  FoundGuild("Acorns", ann, members);
  std::vector<std::string> offers;
  for (const TestUser& poster : posters) {
    poster.Ask(cmd::FriendMatchEvent, Offer());
    offers.push_back(LatestInvitation(poster));
  }
  WireClient bobGame(server, bob);
  ann.Ask(cmd::FriendMatchFight, TakingUp(offers.back()));
  for (int pressed = 0; pressed < 3 * kAtOnce; ++pressed) {
    ASSERT_EQ(bobGame.Ask(cmd::FriendMatchFight, TakingUp(offers.back())), network::StatusFriendMatchAttacked)
        << pressed;
  }
  for (int taking = 0; taking < kAtOnce; ++taking)
    ASSERT_EQ(bobGame.Ask(cmd::FriendMatchFight, TakingUp(offers[taking])), 0) << taking;
  EXPECT_EQ(bobGame.Ask(cmd::FriendMatchFight, TakingUp(offers[0])), network::StatusFriendMatchAttacked)
      << "he left it for the next";
  ann.Ask(cmd::FriendMatchEvent, Offer());
  const std::string last = LatestInvitation(ann);
  EXPECT_EQ(bobGame.Ask(cmd::FriendMatchFight, TakingUp(last)), network::StatusRequestError) << "past the bound";
  const auto guild = ann.Ask<network::GuildDataResponse>(cmd::GetGuildData).data();
  EXPECT_EQ(guild.match().at(static_cast<uint32_t>(posters[kAtOnce - 1].Id())).attackid(),
            static_cast<uint32_t>(bob.Id()))
      << "the refusal left his fight as it was";
  EXPECT_EQ(guild.match().at(static_cast<uint32_t>(ann.Id())).attackid(), 0U);
  server.Advance(10s);
  EXPECT_EQ(bobGame.Ask(cmd::FriendMatchFight, TakingUp(last)), 0);
}

}  // namespace

/// A look at an offer's map keeps the map in the looker's records and reads the poster's: ten at once, then one a
/// second, which a member who goes to each map and back, a few seconds each, never comes to.
TEST(FriendlyMatches, LooksAtAnOffersMapAreTakenTenAtOnceThenOneASecond) {
  TestServer server;
  const TestUser ann = server.AddUser(Member()), bob = server.AddUser(Member()), cid = server.AddUser(Member());
  FoundGuild("Acorns", ann, {bob, cid});
  ann.Ask(cmd::FriendMatchEvent, Offer());
  network::GetFriendFightTerrainEvent look;
  look.set_matchid(LatestInvitation(ann));
  WireClient client(server, bob);
  for (int at = 0; at < 10; ++at) EXPECT_EQ(client.Ask(cmd::GetFriendFightTerrain, look), 0) << at;
  for (int refused = 0; refused < 3; ++refused)
    EXPECT_EQ(client.Ask(cmd::GetFriendFightTerrain, look), network::StatusRequestError) << refused;
  EXPECT_EQ(client.Ask(cmd::HeartRequest), 0);
  server.Advance(1s);
  EXPECT_EQ(client.Ask(cmd::GetFriendFightTerrain, look), 0);
  EXPECT_EQ(client.Ask(cmd::GetFriendFightTerrain, look), network::StatusRequestError);
  // The match is still taken up on the map that he was shown; another member has his own looks.
  EXPECT_EQ(client.Ask(cmd::FriendMatchFight, TakingUp(look.matchid())), 0);
  WireClient other(server, cid);
  for (int at = 0; at < 10; ++at) EXPECT_EQ(other.Ask(cmd::GetFriendFightTerrain, look), 0) << at;
  EXPECT_EQ(other.Ask(cmd::GetFriendFightTerrain, look), network::StatusRequestError);
}
