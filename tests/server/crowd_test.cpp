// The server with many accounts: what one request reads does not grow with their number.
#include <gtest/gtest.h>

#include "support/server/attacks.h"

using namespace std::chrono_literals;

namespace {

constexpr int kEnglish = 102;

/// Records and rows of indexes that the request reads on the server, the fewer of two runs: the first of a day does
/// more.
int64_t RowsOf(TestServer& server, const std::function<void()>& request) {
  int64_t fewest = INT64_MAX;
  for (int run = 0; run < 2; ++run) {
    const int64_t before = server.Control("rows-read").AsInt64();
    request();
    fewest = std::min(fewest, server.Control("rows-read").AsInt64() - before);
  }
  return fewest;
}

/// One in two founds a guild, so that the lists are full already with few.
void GrowTo(TestServer& server, int accounts) {
  for (int made = 0; made < accounts;) {
    made = server.Control("crowd", Json::Object{{"count", std::min(500, accounts - made)}, {"guildEvery", 2}}).AsInt();
  }
}

network::CreateGuildEvent Founding(const std::string& name) {
  network::CreateGuildEvent event;
  event.mutable_data()->set_name(name);
  event.mutable_data()->set_language(kEnglish);
  event.mutable_data()->set_icon(4);
  return event;
}

TEST(Crowd, NoRequestReadsMoreWithTenTimesTheAccounts) {
  TestServer server;
  const TestUser ann = server.AddUser(
      Account::PastTutorial().AtLevel(12).With(data::VariablePVPPoints, 700).With(data::VariableDiamond, 90000));
  const TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(12));
  int founded = 0;
  const auto search = [&](const char* text) {
    network::SearchUserEvent event;
    event.set_nickname(text);
    ann.Ask<network::SearchUserResponse>(cmd::SearchFriend, event);
  };
  const auto searchGuild = [&](const char* text) {
    network::SearchGuildEvent event;
    event.set_name(text);
    ann.Ask<network::GuildDataListResponse>(cmd::SearchGuild, event);
  };
  network::TokenLoginEvent login;
  const std::vector<std::pair<std::string, std::function<void()>>> requests = {
      {"match", [&] { FindMatch(ann); }},
      {"login", [&] { ann.Ask<network::TokenLoginResponse>(cmd::TokenLoginRequest, login), ann.Login(); }},
      {"leaderboards", [&] { ann.Ask<network::GetRankResponse>(cmd::GetRank); }},
      {"friend search by a letter", [&] { search("e"); }},
      {"friend search by a name that nobody has", [&] { search("qqqqqzzzz"); }},
      {"friend search by a part of a name", [&] { search("crowd"); }},
      {"recommended guilds",
       [&] {
         network::RecommendGuildEvent event;
         event.set_language(kEnglish);
         ann.Ask<network::GuildDataListResponse>(cmd::RecommendGuild, event);
       }},
      {"guild search by a name that none has", [&] { searchGuild("qqqqqzzzz"); }},
      {"guild search by a part of a name", [&] { searchGuild("rowd"); }},
      {"guild search by a part of a seeded name", [&] { searchGuild("sprout"); }},
      {"a new guild and its name",
       [&] {
         server.Advance(25h);
         ann.Ask<network::GuildDataResponse>(cmd::CreateGuild, Founding("Acorns " + std::to_string(++founded)));
         ann.Ask(cmd::QuitGuild);
       }},
      {"joining, which withdraws the applications",
       [&] {
         server.Advance(25h);
         network::JoinGuildEvent event;
         event.set_guildid("1");
         bob.Ask<network::JoinGuildResponse>(cmd::JoinGuild, event);
         bob.Ask(cmd::QuitGuild);
       }},
  };

  std::map<std::string, int64_t> few;
  GrowTo(server, 100);
  for (const auto& [name, request] : requests) {
    request();  // seeds what the world makes on first need
    few[name] = RowsOf(server, request);
  }
  GrowTo(server, 1000);
  for (const auto& [name, request] : requests) {
    const int64_t many = RowsOf(server, request);
    EXPECT_LE(many, few[name] + few[name] / 4 + 10) << name << " read " << few[name] << " rows with 100 accounts";
  }
}

TEST(Crowd, ASignInWritesTheSavedGameOutOnlyForTheLoginDataAndOnceForItsReplyAndItsSaving) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(12));
  const int64_t saved = static_cast<int64_t>(ann.Saved().ByteSizeLong());
  const auto writtenOut = [&](const std::function<void()>& request) {
    const int64_t before = server.Control("bytes-written-out").AsInt64();
    request();
    return server.Control("bytes-written-out").AsInt64() - before;
  };
  EXPECT_LT(writtenOut([&] { ann.Ask<network::TokenLoginResponse>(cmd::TokenLoginRequest); }), saved / 2)
      << "the token's sign-in only reads the saved game";
  const int64_t loginData = writtenOut([&] { ann.Login(); });
  EXPECT_GE(loginData, saved);
  EXPECT_LT(loginData, saved * 3 / 2);
}

/// Two players who have just begun find each other before the ladder that stands in when nobody is near.
TEST(Crowd, TwoNewPlayersFindEachOther) {
  TestServer server;
  const TestUser ann = server.AddUser(), bob = server.AddUser();
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(FindMatch(ann).defender().userid(), static_cast<uint32_t>(bob.Id()));
    EXPECT_EQ(FindMatch(bob).defender().userid(), static_cast<uint32_t>(ann.Id()));
    // Next finds another, if only the ladder, and then the other player again.
    EXPECT_NE(FindMatch(ann).defender().userid(), static_cast<uint32_t>(bob.Id()));
    EXPECT_NE(FindMatch(bob).defender().userid(), static_cast<uint32_t>(ann.Id()));
  }
}

}  // namespace
