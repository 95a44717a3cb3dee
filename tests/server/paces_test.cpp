// The paces of what a client may ask again and again for nothing: its lists, a friend's application, a guild's
// application, and what a member tells his whole guild. Each is asked on the sockets as a hostile client would, at its
// bound and past it.
#include <gtest/gtest.h>

#include <functional>

#include "support/server/test_server.h"
#include "support/server/wire_client.h"

namespace {

using namespace std::chrono_literals;

constexpr int kEnglish = 102;

Account Veteran() { return Account::PastTutorial().AtLevel(10).With(data::VariableDiamond, 100000); }

network::CreateGuildEvent Founding(const std::string& name) {
  network::CreateGuildEvent event;
  event.mutable_data()->set_name(name);
  event.mutable_data()->set_language(kEnglish);
  event.mutable_data()->set_icon(4);
  event.mutable_data()->set_joinmatch(true);
  event.mutable_data()->mutable_condition()->set_apply(true);
  return event;
}

network::JoinGuildEvent Joining(const std::string& guildId) {
  network::JoinGuildEvent event;
  event.set_guildid(guildId);
  return event;
}

/// Every list that the client asks for, and the applications, at the pace that its own screens and sign-ins need:
/// what a tap asks for 30 at once then one each 33 ms, what loads for seconds or comes once a sign-in 10 at once then
/// one a second. A request refused on its merits counts as any other, and one refused by its pace counts none; the
/// connection serves on, another account and another list have paces of their own, and a new sign-in keeps the
/// account's.
TEST(Paces, EveryListAndApplicationIsTakenAtItsPaceOfEachAccount) {
  TestServer server;
  const TestUser ann = server.AddUser(Veteran()), other = server.AddUser(Veteran());
  std::vector<TestUser> strangers;
  for (int i = 0; i < 40; ++i) strangers.push_back(server.AddUser(Veteran()));
  // Both in a guild that takes part in the battle, a day into its season.
  std::string guildId;
  for (const TestUser* each : {&ann, &other}) {
    guildId = each->Ask<network::GuildDataResponse>(cmd::CreateGuild, Founding("Guild " + std::to_string(each->Id())))
                  .data()
                  .id();
    network::GuildActivitySetJoinUserEvent fighters;
    fighters.add_userlist(each->Id());
    each->Ask(cmd::GuildActivityCmdSetJoinUserEvent, fighters);
  }
  server.Advance(24h);

  struct Row {
    const char* what;
    int command;
    bool chat;
    int burst;
    std::chrono::milliseconds pace;
    /// What the ask of that number says, and what it is answered within the pace.
    std::function<std::string(int)> body = [](int) { return std::string(); };
    int answered = 0;
  };
  network::GetFightHistoryEvent replay;
  replay.set_historyid("no such record");
  const Row rows[] = {
      {"the friend list", cmd::GetFriendData, false, 30, 33ms},
      {"the guild's chat", cmd::GetGuildChat, true, 30, 33ms},
      {"the guild", cmd::GetGuildData, false, 30, 33ms},
      {"the standing in the guild", cmd::GetUserGuildPrivateData, false, 30, 33ms},
      {"the guild battle's season", cmd::GuildActivityCmdGetDataEvent, false, 30, 33ms},
      {"the guild battle's schedule", cmd::GuildActivityCmdMatchScheduleEvent, false, 30, 33ms},
      {"the records", cmd::ExhibitFightHistory, false, 30, 33ms},
      {"a friend's application, to a stranger each", cmd::AddFriend, false, 30, 33ms,
       [&](int at) {
         network::FriendRequestEvent application;
         application.set_destuserid(strangers.at(at % strangers.size()).Id());
         return application.SerializeAsString();
       }},
      {"an application to his own guild", cmd::JoinGuild, false, 30, 33ms,
       [&](int) { return Joining(guildId).SerializeAsString(); }, network::StatusGuildAlreadyInGuild},
      {"the mail", cmd::GetMailList, false, 10, 1000ms},
      {"a replay of a record that is none", cmd::GetFightHistory, false, 10, 1000ms,
       [&](int) { return replay.SerializeAsString(); }, network::StatusIdNotExist},
      {"a friendly match's replay that is none", cmd::GetFriendMatchHistory, false, 10, 1000ms,
       [&](int) { return replay.SerializeAsString(); }, network::StatusIdNotExist},
  };
  const std::string service = "chat_address";
  for (const Row& row : rows) {
    auto client = std::make_unique<WireClient>(server, ann, row.chat ? service : "game_address");
    WireClient others(server, other, row.chat ? service : "game_address");
    int asked = 0;
    const auto ask = [&](WireClient& on) { return on.AskBytes(row.command, row.body(asked++)); };
    for (int at = 0; at < row.burst; ++at) ASSERT_EQ(ask(*client), row.answered) << row.what << " " << at;
    for (int past = 0; past < 3; ++past) EXPECT_EQ(ask(*client), network::StatusRequestError) << row.what;
    EXPECT_EQ(client->Ask(row.chat ? int{cmd::ChatHeartEvent} : int{cmd::HeartRequest}), 0) << row.what;
    EXPECT_EQ(ask(others), row.answered) << row.what << " of another account";
    server.Advance(row.pace - 1ms);
    EXPECT_EQ(ask(*client), network::StatusRequestError) << row.what << " within the pace";
    server.Advance(1ms);
    EXPECT_EQ(ask(*client), row.answered) << row.what << " a pace later";
    EXPECT_EQ(ask(*client), network::StatusRequestError) << row.what;
    // The pace is the account's, on a new sign-in too.
    client = std::make_unique<WireClient>(server, ann, row.chat ? service : "game_address");
    EXPECT_EQ(ask(*client), network::StatusRequestError) << row.what << " on a new sign-in";
    server.Advance(row.pace * row.burst);
  }
  // Each list's pace is its own: with all of them spent, the boards are answered.
  EXPECT_EQ(ann.Try(cmd::GetRank), 0);

  // The applications past the pace reached nobody: as many strangers were told as were taken.
  int applied = 0;
  for (const TestUser& stranger : strangers) {
    applied += stranger.Ask<network::GetFriendDataResponse>(cmd::GetFriendData).data().applicationlist_size();
  }
  EXPECT_EQ(applied, 30 + 1 + 1);
}

}  // namespace
