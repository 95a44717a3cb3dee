// Private and guild lines, bans and reports on the chat connection.
#include <gtest/gtest.h>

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

TEST(Chat, PrivateLinesAreKeptForBothPartnersOverARestart) {
  TestServer server;
  const TestUser ann = server.AddUser(), bob = server.AddUser();
  ann.Ask(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, "hi bob", bob.Id()));
  bob.Ask(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, "hi ann", ann.Id()));
  EXPECT_EQ(ann.Try(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, "me", ann.Id())),
            network::StatusRequestError);
  EXPECT_EQ(ann.Try(cmd::ChatSendEvent, Line(data::ChatChannelPrivateChat, "nobody", 999999)),
            network::StatusUserIdNotFind);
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
  EXPECT_EQ(lines[1].time(), 1000);
  EXPECT_EQ(PrivateLines(ann).size(), 2);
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

TEST(Chat, ABanThatBeginsBetweenTwoWorldLinesRefusesTheNextUntilItEnds) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(10));
  const TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(10));
  WireClient annChat(server, ann, "chat_address"), bobChat(server, bob, "chat_address");
  // Whether Bob, whose heartbeat's reply follows the lines pushed before it, is pushed Ann's line.
  const auto heard = [&](const std::string& text) {
    EXPECT_EQ(annChat.Ask(cmd::ChatSendEvent, Line(data::ChatChannelWorld, text)), 0);
    EXPECT_EQ(bobChat.Ask(cmd::ChatHeartEvent), 0);
    data::ChatBroadcastData pushed;
    return pushed.ParseFromString(bobChat.LastPush(cmd::ChatNotification)) && pushed.content() == text;
  };
  EXPECT_TRUE(heard("hello"));
  ann.Control("chat-ban", Json::Object{{"type", 2}, {"endTime", server.UnixMs() / 1000 + 3600}});
  EXPECT_FALSE(heard("buy gems"));
  EXPECT_FALSE(heard("cheap gems"));
  server.Advance(std::chrono::hours(2));
  server.CatchUp();
  EXPECT_TRUE(heard("back again"));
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
