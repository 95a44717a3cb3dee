// Private and guild lines, bans and reports on the chat connection.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "support/server/raw_clients.h"
#include "support/server/test_server.h"
#include "support/server/wire_client.h"

namespace {

network::ChatMessageEvent Line(data::ChatChannel channel, std::string text, uint32_t to = 0) {
  network::ChatMessageEvent event;
  event.set_channel(channel);
  event.set_type(data::ChatMessageTypeText);
  event.set_content(std::move(text));
  event.set_destuserid(to);
  event.set_timestamp(1000);
  return event;
}

std::vector<data::FriendChatItem> PrivateLines(const TestUser& user) {
  const auto reply = user.Ask<network::GetPrivateChatDataResponse>(cmd::GetPrivateChatData);
  std::vector<data::FriendChatItem> lines;
  for (const auto& conversation : reply.data().list())
    lines.insert(lines.end(), conversation.chat().begin(), conversation.chat().end());
  return lines;
}

/// Whether the reader, whose heartbeat's reply follows the lines pushed before it, is pushed the world line that the
/// sender says.
bool Heard(WireClient& sender, WireClient& reader, const std::string& text) {
  EXPECT_EQ(sender.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, text)), 0);
  EXPECT_EQ(reader.Ask(cmd::ChatHeartEvent), 0);
  data::ChatBroadcastData pushed;
  return pushed.ParseFromString(reader.LastPush(cmd::ChatNotification)) && pushed.content() == text;
}

TEST(Chat, PrivateLinesAreKeptForBothPartnersOverARestart) {
  TestServer server;
  const TestUser ann = server.AddUser(), bob = server.AddUser();
  Befriend(ann, bob);
  ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, "hi bob", bob.Id()));
  auto said = Line(data::ChatChannelPrivateChat, "hi ann", ann.Id());
  const int64_t saidAt = server.UnixMs() - 1000;
  said.set_timestamp(saidAt);
  bob.Ask(cmd::ChatSendEvent, said);
  for (const char* blank : {"", "   ", " \t "}) {
    EXPECT_EQ(ann.Try(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, blank, bob.Id())),
              network::StatusRequestError)
        << "\"" << blank << "\"";
  }
  server.Restart();
  const auto lines = PrivateLines(bob);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].messages(), "hi bob");
  EXPECT_FALSE(lines[0].request());
  EXPECT_TRUE(lines[1].request());
  EXPECT_EQ(lines[1].time(), saidAt);
  EXPECT_EQ(PrivateLines(ann).size(), 2);
}

/// A client that names any partner it likes: only a friend, on both sides of the friendship, is sent the line, and a
/// line to anybody else is refused before it is kept or pushed, however often it comes.
TEST(Chat, APrivateLineGoesToAFriendAloneAndAnyOtherReachesNobody) {
  TestServer server({}, {"--chat-burst", "1000"});
  const TestUser ann = server.AddUser(), friendly = server.AddUser(), stranger = server.AddUser(),
                 asked = server.AddUser(), droppedByAnn = server.AddUser(), droppedAnn = server.AddUser(),
                 halfway = server.AddUser();
  Befriend(ann, friendly);
  network::FriendRequestEvent application;
  application.set_destuserid(asked.Id());
  ann.Ask(cmd::AddFriend, application);  // waits for an answer that never comes
  network::FriendDeleteEvent deletion;
  Befriend(ann, droppedByAnn);
  deletion.set_destuserid(droppedByAnn.Id());
  ann.Ask(cmd::DeleteFriend, deletion);
  Befriend(droppedAnn, ann);
  deletion.set_destuserid(ann.Id());
  droppedAnn.Ask(cmd::DeleteFriend, deletion);
  // One side of a friendship alone, which Ann's record still names.
  Befriend(ann, halfway);
  halfway.Edit<server::FriendSaveData>([](auto& record) { record.clear_friendlist(); });

  WireClient annChat(server, ann, "chat_address");
  // Each reader online, as a player is pushed a line, with the pushes of his sign-in to chat (the world's kept lines)
  // behind him.
  std::vector<std::unique_ptr<WireClient>> readers, playing;
  std::vector<int> signedIn;
  for (const TestUser& reader : {friendly, stranger, asked, droppedByAnn, droppedAnn, halfway}) {
    playing.push_back(std::make_unique<WireClient>(server, reader));
    readers.push_back(std::make_unique<WireClient>(server, reader, "chat_address"));
    EXPECT_EQ(readers.back()->Ask(cmd::ChatHeartEvent), 0);
    signedIn.push_back(readers.back()->Pushes(cmd::ChatNotification));
  }
  const std::pair<const char*, int> refused[] = {
      {"a stranger", stranger.Id()},
      {"one who was asked", asked.Id()},
      {"one whom she deleted", droppedByAnn.Id()},
      {"one who deleted her", droppedAnn.Id()},
      {"one whose side is gone", halfway.Id()},
      {"nobody", 999999},
      {"herself", ann.Id()},
      {"no partner", 0},
  };
  for (int round = 0; round < 3; ++round) {
    for (const auto& [who, id] : refused) {
      EXPECT_EQ(annChat.Ask(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, "psst", id)),
                network::StatusFriendUserNotInList)
          << who;
    }
  }
  EXPECT_EQ(annChat.Ask(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, "hi friend", friendly.Id())), 0);

  // The friend is pushed the line; each reply of the others follows what was pushed to him before it.
  while (readers.front()->Pushes(cmd::ChatNotification) == signedIn.front()) readers.front()->Ask(cmd::ChatHeartEvent);
  data::ChatBroadcastData pushed;
  ASSERT_TRUE(pushed.ParseFromString(readers.front()->LastPush(cmd::ChatNotification)));
  EXPECT_EQ(pushed.channel(), data::ChatChannelPrivateChat);
  EXPECT_EQ(pushed.content(), "hi friend");
  for (size_t i = 1; i < readers.size(); ++i) {
    EXPECT_EQ(readers[i]->Ask(cmd::ChatHeartEvent), 0);
    EXPECT_EQ(readers[i]->Pushes(cmd::ChatNotification), signedIn[i]) << "reader " << i;
  }
  for (const TestUser& other : {stranger, asked, droppedByAnn, droppedAnn, halfway}) {
    EXPECT_TRUE(PrivateLines(other).empty()) << other.Id();
  }
  const auto kept = ann.Ask<network::GetPrivateChatDataResponse>(cmd::GetPrivateChatData).data();
  ASSERT_EQ(kept.list_size(), 1);
  EXPECT_EQ(kept.list(0).userid(), static_cast<uint32_t>(friendly.Id()));
  ASSERT_EQ(kept.list(0).chat_size(), 1);
  EXPECT_EQ(kept.list(0).chat(0).messages(), "hi friend");
  ASSERT_EQ(PrivateLines(friendly).size(), 1);
  EXPECT_FALSE(PrivateLines(friendly)[0].request());
}

/// The client asks for the history once each time that it has its friend list: a repeat reads nothing until a line or a
/// friendship changes it, and a friendship that ends takes its conversation along, on both sides.
TEST(Chat, AHistoryAgainIsTheLastReplyUntilItChangesAndAnEndedFriendshipKeepsNoLines) {
  TestServer server;
  const TestUser ann = server.AddUser(), bob = server.AddUser(), cid = server.AddUser();
  Befriend(ann, bob);
  Befriend(ann, cid);
  WireClient annChat(server, ann, "chat_address");
  for (const char* text : {"one", "two", "three"}) {
    ASSERT_EQ(annChat.Ask(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, text, bob.Id())), 0);
  }
  ASSERT_EQ(annChat.Ask(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, "hi cid", cid.Id())), 0);
  const auto history = [&](int64_t* rows = nullptr) {
    const int64_t before = server.Control("rows-read").AsInt64();
    std::string bytes;
    EXPECT_EQ(annChat.Ask(cmd::GetPrivateChatData, data::NullData(), &bytes), 0);
    if (rows) *rows = server.Control("rows-read").AsInt64() - before;
    std::map<int64_t, std::vector<std::string>> lines;
    const auto reply = Schema::Parse<network::GetPrivateChatDataResponse>(bytes);
    EXPECT_TRUE(reply && reply->has_data());
    for (const auto& conversation : reply->data().list()) {
      for (const auto& line : conversation.chat()) lines[conversation.userid()].push_back(line.messages());
    }
    return lines;
  };
  using Lines = std::map<int64_t, std::vector<std::string>>;
  int64_t first = 0, again = 0;
  const Lines both = {{bob.Id(), {"one", "two", "three"}}, {cid.Id(), {"hi cid"}}};
  EXPECT_EQ(history(&first), both);
  EXPECT_EQ(history(&again), both);
  EXPECT_EQ(again, 0) << "the first read " << first << " rows";

  // A line to her, from either side, is in the next.
  ASSERT_EQ(bob.Try(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, "four", ann.Id())), 0);
  EXPECT_EQ(history()[bob.Id()], (std::vector<std::string>{"one", "two", "three", "four"}));
  ASSERT_EQ(annChat.Ask(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, "five", bob.Id())), 0);
  EXPECT_EQ(history()[bob.Id()].size(), 5u);

  // Cid ends it: neither keeps their lines, and a new friendship begins with none.
  network::FriendDeleteEvent deletion;
  deletion.set_destuserid(ann.Id());
  cid.Ask(cmd::DeleteFriend, deletion);
  EXPECT_EQ(history().count(cid.Id()), 0u);
  EXPECT_TRUE(PrivateLines(cid).empty());
  Befriend(cid, ann);
  EXPECT_EQ(history().count(cid.Id()), 0u);
  EXPECT_TRUE(PrivateLines(cid).empty());
  ASSERT_EQ(annChat.Ask(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, "again", cid.Id())), 0);
  EXPECT_EQ(history()[cid.Id()], std::vector<std::string>{"again"});
}

/// A history at its bound, 100 lines of each of 50 friends, some 565 KB: a friend's line into his full conversation
/// takes its oldest line's place, and the next ask reads that conversation again and not the others; two friends' lines
/// read two. Whatever has changed, the reply is byte for byte the one that the whole history makes once nothing is
/// kept, as after a restart.
TEST(Chat, ALineIntoAFullHistoryReadsOnlyItsConversationAgainAndTheReplyIsAsIfMadeWhole) {
  constexpr int kFriends = 50, kLinesKept = 100;
  TestServer server;
  const TestUser ann = server.AddUser();
  std::vector<TestUser> friends;
  for (int made = 0; made < kFriends; ++made) {
    friends.push_back(server.AddUser());
    Befriend(ann, friends.back());
  }
  ASSERT_EQ(friends.back().Id(), ann.Id() + kFriends) << "the friends are the history's first partners";
  // As an older server kept it, with as many partners again who are no friends of hers.
  server.Write(std::to_string(ann.Id()), FullPrivateHistory(ann.Id(), ann.Id() + 1));
  auto chat = std::make_unique<WireClient>(server, ann, "chat_address");
  const auto history = [&](int64_t* rows = nullptr) {
    const int64_t before = server.Control("rows-read").AsInt64();
    std::string bytes;
    EXPECT_EQ(chat->Ask(cmd::GetPrivateChatData, data::NullData(), &bytes), 0);
    if (rows) *rows = server.Control("rows-read").AsInt64() - before;
    return bytes;
  };
  // Each a second apart, within the pace.
  const auto asMadeWhole = [&](const std::string& bytes, const std::string& after) {
    server.Restart();
    chat = std::make_unique<WireClient>(server, ann, "chat_address");
    EXPECT_TRUE(history() == bytes) << "after " << after;
    server.Advance(std::chrono::seconds(1));
  };
  const auto say = [&](const TestUser& from, const std::string& text) {
    ASSERT_EQ(from.Try(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, text, ann.Id())), 0);
  };

  int64_t whole = 0, again = 0, one = 0, two = 0;
  const std::string first = history(&whole);
  const auto reply = Schema::Parse<network::GetPrivateChatDataResponse>(first).value();
  ASSERT_EQ(reply.data().list_size(), kFriends);
  EXPECT_EQ(reply.data().list(0).chat_size(), kLinesKept);
  EXPECT_GT(first.size(), 500'000u);
  EXPECT_TRUE(history(&again) == first);
  EXPECT_EQ(again, 0);

  say(friends[7], "one more");
  const std::string afterOne = history(&one);
  const auto seven = Schema::Parse<network::GetPrivateChatDataResponse>(afterOne).value().data().list(7);
  ASSERT_EQ(seven.chat_size(), kLinesKept);
  EXPECT_EQ(seven.chat(kLinesKept - 1).messages(), "one more");
  EXPECT_EQ(seven.chat(0).messages(), reply.data().list(7).chat(1).messages()) << "the oldest line went";
  EXPECT_LT(one, 2 * kLinesKept) << "the whole history read " << whole << " rows";
  asMadeWhole(afterOne, "a line");

  say(friends[3], "from three");
  say(friends[40], "from forty");
  const std::string afterTwo = history(&two);
  EXPECT_GT(two, kLinesKept);
  EXPECT_LT(two, 3 * kLinesKept);
  asMadeWhole(afterTwo, "two friends' lines");

  // A friendship that ends takes its conversation out; a new friend's first line comes last.
  network::FriendDeleteEvent deletion;
  deletion.set_destuserid(ann.Id());
  friends[0].Ask(cmd::DeleteFriend, deletion);
  const TestUser newcomer = server.AddUser();
  Befriend(ann, newcomer);
  say(newcomer, "hello");
  const std::string afterFriends = history();
  const auto changed = Schema::Parse<network::GetPrivateChatDataResponse>(afterFriends).value().data();
  ASSERT_EQ(changed.list_size(), kFriends);
  EXPECT_EQ(changed.list(0).userid(), static_cast<uint32_t>(friends[1].Id()));
  EXPECT_EQ(changed.list(kFriends - 1).userid(), static_cast<uint32_t>(newcomer.Id()));
  asMadeWhole(afterFriends, "a friendship ended and another begun");
}

TEST(Chat, GuildLinesNeedAGuildAndABannedPlayerSaysNothing) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(10).With(data::VariableDiamond, 100));
  const TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(10));
  EXPECT_EQ(bob.Try(cmd::ChatSendEvent, Line(data::ChatChannelGuild, "anyone?")), network::StatusRequestError);
  network::CreateGuildEvent guild;
  guild.mutable_data()->set_name("Acorns");
  guild.mutable_data()->set_language(102);
  guild.mutable_data()->set_icon(3);
  ann.Ask<network::GuildDataResponse>(cmd::CreateGuild, guild);
  // A clock a day ahead of the server's dates its line no later than the server's now.
  auto ahead = Line(data::ChatChannelGuild, "welcome");
  ahead.set_timestamp(server.UnixMs() + 24 * 3600 * 1000);
  ann.Ask(cmd::ChatSendEvent, ahead);
  const auto lines = ann.Ask<network::GetGuildChatResponse>(cmd::GetGuildChat);
  ASSERT_EQ(lines.list_size(), 1);
  EXPECT_LE(lines.list(0).time(), server.UnixMs());
  EXPECT_EQ(bob.Ask<network::GetGuildChatResponse>(cmd::GetGuildChat).list_size(), 0);

  ann.Control("chat-ban", Json::Object{{"type", 2}, {"endTime", int64_t{4'102'444'800}}});
  ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelGuild, "buy gems"));
  EXPECT_EQ(ann.Ask<network::GetGuildChatResponse>(cmd::GetGuildChat).list_size(), 1);
  const auto login = ann.Ask<network::ChatLoginResponse>(cmd::ChatLoginEvent);
  EXPECT_TRUE(login.banned());
  EXPECT_EQ(login.type(), data::ReportTypeAd);
}

/// A line is dated as its sender claims when that lies within a minute before the server's now, as the client's
/// clock, kept to the server's, dates it, and otherwise by the server's now: a claim of 0 or of a clock far behind
/// showed it to its readers as said "20241 d ago", and one ahead as said after all that follow it.
TEST(Chat, ALineIsDatedAsClaimedOnlyWithinAMomentBeforeTheServersNow) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(10).With(data::VariableDiamond, 100));
  const TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(10));
  Befriend(ann, bob);
  network::CreateGuildEvent guild;
  guild.mutable_data()->set_name("Acorns");
  guild.mutable_data()->set_language(102);
  guild.mutable_data()->set_icon(3);
  ann.Ask<network::GuildDataResponse>(cmd::CreateGuild, guild);
  const int64_t now = server.UnixMs();
  const struct {
    const char* what;
    int64_t claimed, dated;
  } claims[] = {
      {"a moment before", now - 20'000, now - 20'000}, {"the server's now", now, now},         {"none", 0, now},
      {"an hour before", now - 3'600'000, now},        {"a day ahead", now + 86'400'000, now},
  };
  for (const auto& claim : claims) {
    for (const data::ChatChannel channel : {data::ChatChannelPrivateChat, data::ChatChannelGuild}) {
      auto said = Line(channel, claim.what, channel == data::ChatChannelPrivateChat ? bob.Id() : 0);
      said.set_timestamp(claim.claimed);
      ASSERT_EQ(ann.Try(cmd::ChatSendEvent, said), 0) << claim.what;
    }
    EXPECT_EQ(PrivateLines(bob).back().time(), claim.dated) << claim.what;
    const auto guildLines = ann.Ask<network::GetGuildChatResponse>(cmd::GetGuildChat);
    ASSERT_GT(guildLines.list_size(), 0);
    EXPECT_EQ(guildLines.list(guildLines.list_size() - 1).content(), claim.what);
    EXPECT_EQ(guildLines.list(guildLines.list_size() - 1).time(), claim.dated) << claim.what;
  }
}

/// Her sign-in to chat reads her bans and then answers for her lines; a ban taken for a change is read again.
TEST(Chat, ABanThatBeginsBeforeTheSignInOrBetweenTwoWorldLinesRefusesTheNextUntilItEnds) {
  for (const bool beforeSignIn : {false, true}) {
    SCOPED_TRACE(beforeSignIn ? "before the sign-in" : "between two lines");
    TestServer server;
    const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(10));
    const TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(10));
    const auto ban = [&] {
      ann.Control("chat-ban", Json::Object{{"type", 2}, {"endTime", server.UnixMs() / 1000 + 3600}});
    };
    if (beforeSignIn) ban();
    WireClient annChat(server, ann, "chat_address"), bobChat(server, bob, "chat_address");
    const auto heard = [&](const std::string& text) { return Heard(annChat, bobChat, text); };
    if (!beforeSignIn) {
      EXPECT_TRUE(heard("hello"));
      ban();
    }
    EXPECT_FALSE(heard("buy gems"));
    EXPECT_FALSE(heard("cheap gems"));
    server.Advance(std::chrono::seconds(3599));
    EXPECT_FALSE(heard("a second before its end"));
    server.Advance(std::chrono::seconds(1));
    EXPECT_TRUE(heard("back again"));
  }
}

TEST(Chat, AWorldLineReachesItsReadersAsItWasSaidSignedByItsSender) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(10).Named("Ann"));
  const TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(10));
  WireClient annChat(server, ann, "chat_address"), bobChat(server, bob, "chat_address");
  std::string longest;
  for (int i = 0; i < 80; ++i) longest += "语";  // 240 bytes, whose length takes two bytes on the wire
  const std::pair<data::ChatMessageType, std::string> lines[] = {
      {data::ChatMessageTypeText, "hello"},
      {data::ChatMessageTypeText, longest},
      {data::ChatMessageTypeText, "  blanks around  "},
      {data::ChatMessageTypeImg, "7"},
      {data::ChatMessageTypeImg, ""},
  };
  // After the kept lines that his sign-in showed him.
  const int shown = bobChat.Pushes(cmd::ChatNotification);
  for (const auto& [type, text] : lines) {
    network::ChatMessageEvent said = Line(data::ChatChannelWorld, text);
    said.set_type(type);
    ASSERT_EQ(annChat.Ask(cmd::ChatSendEvent, said), 0) << text;
    // His heartbeat's reply follows the line, which was answered before it was sent.
    ASSERT_EQ(bobChat.Ask(cmd::ChatHeartEvent), 0);
    data::ChatBroadcastData pushed;
    ASSERT_TRUE(pushed.ParseFromString(bobChat.LastPush(cmd::ChatNotification))) << text;
    EXPECT_EQ(pushed.channel(), data::ChatChannelWorld);
    EXPECT_EQ(pushed.type(), type);
    EXPECT_EQ(pushed.content(), text);
    EXPECT_EQ(pushed.playerdata().userid(), ann.Id());
    EXPECT_EQ(pushed.playerdata().nickname(), "Ann");
    EXPECT_TRUE(pushed.GetReflection()->GetUnknownFields(pushed).empty()) << text;
  }
  EXPECT_EQ(bobChat.Pushes(cmd::ChatNotification) - shown, static_cast<int>(std::size(lines)));
}

/// A sender's card is made once and kept from one of his lines to the next while nothing that it shows changes, through
/// the changes of his saved game and of his guild that it does not show, and made again, for the next line that goes
/// out, as soon as something that it shows has changed.
TEST(Chat, AWorldLineShowsItsSenderAsHeIsWhenItGoesThoughHisCardIsKeptFromLineToLine) {
  using namespace std::chrono_literals;
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(10).Named("Ann")), bob = server.AddUser();
  const auto editGuild = [&](const std::function<void(server::GuildSaveData&)>& change) {
    server.Edit<server::GuildSaveData>("oaks", change);
  };
  server::GuildSaveData oaks;
  oaks.set_id("oaks");
  oaks.mutable_basedata()->set_name("Oaks");
  oaks.mutable_basedata()->set_icon(3);
  server.Write("oaks", oaks);
  ann.Edit<SavedGame>([](SavedGame& game) { game.mutable_base()->set_guildid("oaks"); });
  WireClient annChat(server, ann, "chat_address"), bobChat(server, bob, "chat_address");
  std::unique_ptr<WireClient> annGame;
  int64_t superCardEnds = 0;
  int said = 0;
  const auto shown = [&] {
    // Past the channel's cooling, so that no line is refused for its pace.
    server.Advance(1min);
    const std::string text = "line " + std::to_string(++said);
    EXPECT_EQ(annChat.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, text)), 0);
    EXPECT_EQ(bobChat.Ask(cmd::ChatHeartEvent), 0);
    data::ChatBroadcastData pushed;
    EXPECT_TRUE(pushed.ParseFromString(bobChat.LastPush(cmd::ChatNotification)));
    EXPECT_EQ(pushed.content(), text);
    return pushed.playerdata();
  };
  const auto madeSoFar = [&] { return server.Control("line-signatures-made").AsInt64(); };
  struct Change {
    const char* what;
    std::function<void()> make;
    std::function<bool(const data::PlayerData&)> shows;
    bool madeAgain;
  };
  const Change changes[] = {
      {"none since his sign-in to chat", [] {},
       [](const data::PlayerData& card) {
         return card.nickname() == "Ann" && card.level() == 10 && card.guildname() == "Oaks" && card.guildicon() == 3 &&
                !card.isonline();
       },
       false},
      {"of his saved game, that his card does not show",
       [&] {
         ann.Edit<SavedGame>(
             [](SavedGame& game) { game.mutable_game()->mutable_extend()->set_cumulativeonlinetime(77); });
       },
       [](const data::PlayerData& card) { return card.nickname() == "Ann"; }, false},
      {"of his guild, that his card does not show",
       [&] { editGuild([](server::GuildSaveData& guild) { guild.mutable_basedata()->set_announcement("Hello"); }); },
       [](const data::PlayerData& card) { return card.guildname() == "Oaks"; }, false},
      {"a rename", [&] { ann.Edit<SavedGame>([](SavedGame& game) { game.mutable_base()->set_nickname("Fernwood"); }); },
       [](const data::PlayerData& card) { return card.nickname() == "Fernwood"; }, true},
      {"a level", [&] { ann.Edit<SavedGame>([](SavedGame& game) { game.mutable_base()->set_level(11); }); },
       [](const data::PlayerData& card) { return card.level() == 11; }, true},
      {"a trophy", [&] { ann.Edit<SavedGame>([](SavedGame& game) { game.set_trophy(345); }); },
       [](const data::PlayerData& card) { return card.trophy() == 345; }, true},
      {"his guild's icon",
       [&] { editGuild([](server::GuildSaveData& guild) { guild.mutable_basedata()->set_icon(4); }); },
       [](const data::PlayerData& card) { return card.guildicon() == 4 && card.guildname() == "Oaks"; }, true},
      {"his guild's end", [&] { editGuild([](server::GuildSaveData& guild) { guild.Clear(); }); },
       [](const data::PlayerData& card) { return card.guildid().empty() && card.guildname().empty(); }, true},
      {"a super month card",
       [&] {
         const int64_t end = superCardEnds = server.UnixMs() / 1000 + 3600;
         ann.Edit<SavedGame>([end](SavedGame& game) {
           data::MonthCardItem& card = *game.mutable_base()->mutable_monthcard()->add_list();
           card.set_type(config::MonthCardTypeSuper);
           card.set_endtimestamp(end);
         });
       },
       [](const data::PlayerData& card) { return card.supermonthcardflag(); }, true},
      // Its line goes as it ends.
      {"the end of his super month card",
       [&] { server.Advance(std::chrono::seconds(superCardEnds - server.UnixMs() / 1000) - 1min); },
       [](const data::PlayerData& card) { return !card.supermonthcardflag(); }, true},
      {"his sign-in to the game", [&] { annGame = std::make_unique<WireClient>(server, ann); },
       [](const data::PlayerData& card) { return card.isonline(); }, true},
      {"his sign-out of the game", [&] { EXPECT_EQ(annGame->Ask(cmd::LogoutRequest), 0); },
       [](const data::PlayerData& card) { return !card.isonline(); }, true},
  };
  for (const Change& change : changes) {
    change.make();
    const int64_t before = madeSoFar();
    const data::PlayerData card = shown();
    EXPECT_TRUE(change.shows(card)) << change.what << ": " << card.ShortDebugString();
    EXPECT_EQ(card.userid(), ann.Id()) << change.what;
    EXPECT_EQ(madeSoFar() - before, change.madeAgain ? 1 : 0) << change.what;
    // Kept, once made again, for the line that follows.
    const int64_t again = madeSoFar();
    EXPECT_EQ(shown().SerializeAsString(), card.SerializeAsString()) << change.what;
    EXPECT_EQ(madeSoFar(), again) << change.what;
  }
}

network::ChatLoginEvent From(const std::string& country) {
  network::ChatLoginEvent login;
  login.set_country(country);
  return login;
}

TEST(Chat, ACountryLineReachesItsCountrysReadersAloneThroughItsBurstAndReadsNoMoreWithMoreOfThem) {
  TestServer server;
  const TestUser ann = server.AddUser();
  WireClient annChat(server, ann, From("DE"));
  std::vector<std::unique_ptr<WireClient>> germans, french;
  const auto addReaders = [&](int count) {
    for (int i = 0; i < count; ++i) {
      germans.push_back(std::make_unique<WireClient>(server, server.AddUser(), From("DE")));
      french.push_back(std::make_unique<WireClient>(server, server.AddUser(), From("FR")));
    }
  };
  // A reader who signs in to chat again, while his first connection is still open, reads on the new one; one who
  // signs in again from another country reads that country's.
  const TestUser bea = server.AddUser(), cid = server.AddUser();
  const WireClient beaFirst(server, bea, From("DE")), cidFirst(server, cid, From("DE"));
  WireClient beaChat(server, bea, From("DE")), cidChat(server, cid, From("FR"));
  const auto heard = [](WireClient& reader) {
    EXPECT_EQ(reader.Ask(cmd::ChatHeartEvent), 0);
    return reader.Pushes(cmd::ChatNotification);
  };
  const int beaBefore = heard(beaChat), cidBefore = heard(cidChat);
  const auto rowsOfALine = [&](const std::string& text) {
    const int64_t before = server.Control("rows-read").AsInt64();
    EXPECT_EQ(annChat.Ask(cmd::ChatSendEvent, Line(data::ChatChannelCountry, text)), 0) << text;
    return server.Control("rows-read").AsInt64() - before;
  };
  addReaders(3);
  const int64_t few = rowsOfALine("hallo");
  addReaders(27);
  std::vector<int> before;
  for (auto& reader : germans) before.push_back(heard(*reader));
  for (auto& reader : french) before.push_back(heard(*reader));
  const int64_t many = rowsOfALine("hallo alle");
  EXPECT_LE(many, few + 5) << "a line read " << few << " rows with 3 readers of its country";
  // Through the rest of his burst each line reaches each reader of his country; the next, past it, nobody.
  for (int line = 2; line < 10; ++line) rowsOfALine("noch eine");
  EXPECT_EQ(annChat.Ask(cmd::ChatSendEvent, Line(data::ChatChannelCountry, "zu viel")), network::StatusRequestError);
  for (size_t i = 0; i < germans.size(); ++i) {
    EXPECT_EQ(heard(*germans[i]) - before[i], 9) << "German " << i;
  }
  for (size_t i = 0; i < french.size(); ++i) {
    EXPECT_EQ(heard(*french[i]) - before[germans.size() + i], 0) << "French " << i;
  }
  EXPECT_EQ(heard(beaChat) - beaBefore, 10);
  EXPECT_EQ(heard(cidChat) - cidBefore, 0);
  data::ChatBroadcastData pushed;
  ASSERT_TRUE(pushed.ParseFromString(beaChat.LastPush(cmd::ChatNotification)));
  EXPECT_EQ(pushed.channel(), data::ChatChannelCountry);
  EXPECT_EQ(pushed.content(), "noch eine");
  EXPECT_EQ(pushed.playerdata().userid(), ann.Id());
}

/// What a line shows of its sender's country is kept in memory between his lines: it is his account's as it is when
/// the line goes, after a change of it while he is on chat as after his next sign-in to chat from elsewhere.
TEST(Chat, ALineShowsTheCountryOfItsSendersAccountAsItIsWhenItGoes) {
  TestServer server;
  const TestUser ann = server.AddUser(), bob = server.AddUser();
  WireClient bobChat(server, bob, From("DE"));
  const auto heardFrom = [&](WireClient& annChat, data::ChatChannel channel, const std::string& text) {
    EXPECT_EQ(annChat.Ask(cmd::ChatSendEvent, Line(channel, text)), 0) << text;
    EXPECT_EQ(bobChat.Ask(cmd::ChatHeartEvent), 0);
    data::ChatBroadcastData pushed;
    EXPECT_TRUE(pushed.ParseFromString(bobChat.LastPush(cmd::ChatNotification))) << text;
    EXPECT_EQ(pushed.content(), text);
    return pushed.country();
  };
  {
    WireClient annChat(server, ann, From("DE"));
    EXPECT_EQ(heardFrom(annChat, data::ChatChannelWorld, "guten Tag"), "DE");
    EXPECT_EQ(heardFrom(annChat, data::ChatChannelCountry, "hallo"), "DE");
    ann.Edit<server::AccountData>([](server::AccountData& account) { account.set_country("AT"); });
    for (const char* text : {"servus", "servus noch einmal"}) {
      EXPECT_EQ(heardFrom(annChat, data::ChatChannelWorld, text), "AT");
    }
  }
  ann.Edit<server::AccountData>([](server::AccountData& account) { account.set_country("DE"); });
  WireClient annChat(server, ann, From("FR"));
  EXPECT_EQ(heardFrom(annChat, data::ChatChannelWorld, "bonjour"), "FR");
  EXPECT_EQ(heardFrom(annChat, data::ChatChannelWorld, "bonjour encore"), "FR");
}

TEST(Chat, AReportNamesSomebodyElse) {
  TestServer server;
  const TestUser ann = server.AddUser(), bob = server.AddUser();
  network::ChatReportEvent report;
  report.set_userid(bob.Id());
  report.set_type(data::ReportTypeRude);
  EXPECT_EQ(ann.Try(cmd::ChatReport, report), network::StatusSuccess);
  report.set_userid(ann.Id());
  EXPECT_EQ(ann.Try(cmd::ChatReport, report), network::StatusRequestError);
}

}  // namespace
