// The server with many accounts: what one request reads does not grow with their number.
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "support/server/attacks.h"
#include "support/server/wire_client.h"

using namespace std::chrono_literals;

namespace {

constexpr int kEnglish = 102;
constexpr int kSprout = 100101;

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

TEST(Crowd, ASignInWritesOutOfTheSavedGameOnlyWhatItsLoginDataChangesOnceForItsReplyAndItsSaving) {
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
  EXPECT_LT(writtenOut([&] { ann.Ask<network::GetSaveIndexResponse>(cmd::GetSaveIndex); }), saved / 50)
      << "the save index reads one number of the game and counts the online time";
  // The first of a day renews the shops and the videos, and writes out the parts of the game that it splits once.
  EXPECT_LT(writtenOut([&] { ann.Login(); }), saved * 3 / 2) << "the first login data";
  EXPECT_LT(writtenOut([&] { ann.Login(); }), saved / 20) << "the login data again, with nothing to renew";
}

TEST(Crowd, ACardOfAGuildsMemberWritesNothingOfTheGuildOut) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(12).With(data::VariableDiamond, 1000));
  const TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(12));
  network::CreateGuildEvent found;
  found.mutable_data()->set_name("Acorns");
  found.mutable_data()->set_language(102);
  found.mutable_data()->set_icon(3);
  found.mutable_data()->set_announcement(std::string(200, 'a'));
  ann.Ask<network::GuildDataResponse>(cmd::CreateGuild, found);
  Befriend(bob, ann);
  bob.Ask<network::GetFriendDataResponse>(cmd::GetFriendData);
  // Bob's list shows Ann's card with her guild's name, which it only reads.
  const int64_t before = server.Control("bytes-written-out").AsInt64();
  const auto list = bob.Ask<network::GetFriendDataResponse>(cmd::GetFriendData).data().friendlist();
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].guildname(), "Acorns");
  // Some tens of bytes of Bob's own, and nothing of the guild, whose record holds its announcement of 200.
  EXPECT_LT(server.Control("bytes-written-out").AsInt64() - before, 200);
}

/// The sprout from one cell of the row y = 8 to another.
network::MoveObjectEvent Move(int fromX, int toX) {
  network::MoveObjectEvent event;
  network::MoveObject& move = *event.add_movelist();
  for (auto [at, x] : {std::pair(move.mutable_before(), fromX), std::pair(move.mutable_after(), toX)}) {
    at->mutable_coordinate()->set_x(x);
    at->mutable_coordinate()->set_y(8);
    at->set_id(kSprout);
  }
  return event;
}

/// A move on the camp writes out the cells that it changes and not the whole saved game, whether the saved game was
/// last written out whole or not; a request that is refused or changes nothing writes nothing out; and what is stored
/// is what the server holds, the record as written out whole, also after a restart.
TEST(Crowd, AChangeOfAPartOfTheSavedGameWritesOutThatPartAlone) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().WithClearedCamp().With(kSprout, {{8, 8}}));
  const auto saved = static_cast<int64_t>(ann.Saved().ByteSizeLong());
  const auto writtenOut = [&](const std::function<void()>& request) {
    const int64_t before = server.Control("bytes-written-out").AsInt64();
    request();
    return server.Control("bytes-written-out").AsInt64() - before;
  };
  const auto isHeld = [&] { return ann.Control("saved-as-held").AsBool(); };
  const auto sproutAt = [&] {
    const SavedGame game = ann.Saved();
    for (int x = 8; x <= 11; ++x) {
      if (game.game().camp().griddata().grid().at(x * 1000 + 8).entity().id() == kSprout) return x;
    }
    return 0;
  };
  ASSERT_EQ(ann.Try(cmd::MoveObject, Move(8, 9)), 0);
  EXPECT_TRUE(isHeld());
  int at = 9;
  for (int round = 0; round < 6; ++round, at = at == 9 ? 8 : 9) {
    // Every other round looks at the whole saved game first, which writes it out whole.
    if (round % 2 == 0) EXPECT_EQ(sproutAt(), at);
    EXPECT_LT(writtenOut([&] { EXPECT_EQ(ann.Try(cmd::MoveObject, Move(at, at == 9 ? 8 : 9)), 0); }), saved / 50)
        << "round " << round;
    EXPECT_TRUE(isHeld()) << "round " << round;
  }
  EXPECT_EQ(sproutAt(), at);

  const SavedGame before = ann.Saved();
  EXPECT_EQ(writtenOut([&] { EXPECT_NE(ann.Try(cmd::MoveObject, Move(at == 9 ? 8 : 9, 10)), 0); }), 0)
      << "a move from a cell where the sprout is not";
  EXPECT_EQ(writtenOut([&] { ann.Ask(cmd::HeartRequest); }), 0) << "a heartbeat of a player who is not online";
  EXPECT_TRUE(isHeld());
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(ann.Saved(), before));

  ASSERT_EQ(ann.Try(cmd::MoveObject, Move(at, 11)), 0);
  server.Restart();
  EXPECT_TRUE(isHeld());
  EXPECT_EQ(sproutAt(), 11);
  // Written out whole as it was read, its parts are known, and a move takes those that it does not change from there.
  EXPECT_LT(writtenOut([&] { EXPECT_EQ(ann.Try(cmd::MoveObject, Move(11, 10)), 0); }), saved);
  EXPECT_TRUE(isHeld());
  EXPECT_EQ(sproutAt(), 10);
}

/// Each heartbeat of a player online counts the seconds since the last where his time lies in the saved game, and what
/// it counts is stored: the server holds what the store does, and a restart reads it back.
TEST(Crowd, AHeartbeatStoresTheOnlineTimeThatItCounts) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(12));
  const auto onlineTime = [&] { return ann.Saved().game().extend().cumulativeonlinetime(); };
  const auto isHeld = [&] { return ann.Control("saved-as-held").AsBool(); };
  uint32_t counted = 0;
  {
    WireClient client(server, ann);
    // Answered once the sign-in has started the count.
    ASSERT_EQ(client.Ask(cmd::HeartRequest), 0);
    // The first counts from nothing, which changes the length; those that follow keep it, and then it again.
    for (const auto wait : {30s, 30s, 30s, 90s, 16000s, 30s}) {
      server.Advance(wait);
      ASSERT_EQ(client.Ask(cmd::HeartRequest), 0);
      EXPECT_EQ(onlineTime(), counted + wait.count()) << "after " << wait.count() << " s";
      counted = onlineTime();
      EXPECT_TRUE(isHeld()) << "after " << wait.count() << " s";
    }
  }
  server.Restart();
  EXPECT_TRUE(isHeld());
  EXPECT_EQ(onlineTime(), counted);
}

/// A list of moves whose last is refused rolls back the cells that the first changed, in the store and in what the
/// server holds, and the next move takes the rest of the saved game from the bytes as they were; so too when the parsed
/// saved game is let go after each request, and after a restart.
TEST(Crowd, ARefusedChangeOfPartsLeavesTheSavedGameAsItWas) {
  for (const bool keepsFew : {false, true}) {
    SCOPED_TRACE(keepsFew ? "a cache that keeps nothing" : "the cache as it is");
    TestServer server({}, keepsFew ? CommandLine{"--store-cache-bytes", "1"} : CommandLine{});
    const TestUser ann = server.AddUser(Account::PastTutorial().WithClearedCamp().With(kSprout, {{8, 8}}));
    const auto isHeld = [&] { return ann.Control("saved-as-held").AsBool(); };
    const auto twoMoves = [](network::MoveObjectEvent first, const network::MoveObjectEvent& second) {
      *first.add_movelist() = second.movelist(0);
      return first;
    };
    ASSERT_EQ(ann.Try(cmd::MoveObject, Move(8, 9)), 0);
    const SavedGame before = ann.Saved();
    // The second move is from a cell that the sprout has left: the first has changed two cells by then.
    EXPECT_NE(ann.Try(cmd::MoveObject, twoMoves(Move(9, 10), Move(9, 11))), 0);
    EXPECT_TRUE(isHeld());
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(ann.Saved(), before));
    // Once more with nothing in between that writes the saved game out whole.
    EXPECT_NE(ann.Try(cmd::MoveObject, twoMoves(Move(9, 10), Move(9, 11))), 0);
    ASSERT_EQ(ann.Try(cmd::MoveObject, Move(9, 10)), 0);
    EXPECT_TRUE(isHeld());
    EXPECT_NE(ann.Try(cmd::MoveObject, twoMoves(Move(10, 11), Move(8, 9))), 0);
    server.Restart();
    EXPECT_TRUE(isHeld());
    const SavedGame after = ann.Saved();
    for (int x = 8; x <= 11; ++x) {
      EXPECT_EQ(after.game().camp().griddata().grid().at(x * 1000 + 8).entity().id(), x == 10 ? kSprout : 0)
          << "x = " << x;
    }
  }
}

/// A match keeps of its opponent's saved game little more than its bytes, having read the parts that it needs. The
/// crowd's saved games were once stored as the bytes of its model's followed by each one's base and trophies, which no
/// server writes and which cannot be laid out in parts: each match against one of them parsed all of it, and the store
/// kept 1.4 MB of it, twenty times its bytes.
TEST(Crowd, AMatchKeepsOfItsOpponentsSavedGameLittleMoreThanItsBytes) {
  TestServer server;
  // Near the trophies of a few of the crowd, and far from those of anybody else.
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(12).With(data::VariablePVPPoints, 2000));
  server.Control("crowd", Json::Object{{"count", 30}, {"nickname", "one of many"}});
  FindMatch(ann);  // the first makes what the world makes on first need, and then each is another
  const int64_t before = server.Control("store-cache-bytes").AsInt64();
  const network::MatchCommonResponse match = FindMatch(ann);
  const int64_t kept = server.Control("store-cache-bytes").AsInt64() - before;
  ASSERT_EQ(match.defender().nickname(), "one of many");
  const auto saved =
      static_cast<int64_t>(TestUser(server, static_cast<int>(match.defender().userid())).Saved().ByteSizeLong());
  EXPECT_LT(kept, saved * 2) << "of a saved game of " << saved << " bytes";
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
