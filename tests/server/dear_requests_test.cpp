// Requests that show one player what others hold: the cards of many at once, a visit, and the friend list with the
// private history that the client asks for after it. Each costs the server what the reply holds, not a read of all
// that the others have saved, at its bound and past it, on the sockets.

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <map>

#include "support/server/test_server.h"
#include "support/server/wire_client.h"

namespace {

using namespace std::chrono_literals;
using google::protobuf::util::MessageDifferencer;

constexpr int kMostCards = 200;

/// What the server's store has parsed, and what it keeps between requests, while the work runs.
struct Cost {
  int64_t parsed = 0, cached = 0, rows = 0;
};
Cost CostOf(TestServer& server, const std::function<void()>& work) {
  const auto look = [&] {
    return Cost{server.Control("bytes-parsed").AsInt64(), server.Control("store-cache-bytes").AsInt64(),
                server.Control("rows-read").AsInt64()};
  };
  const Cost before = look();
  work();
  const Cost after = look();
  return {after.parsed - before.parsed, after.cached - before.cached, after.rows - before.rows};
}

/// The cards of the ids, as asked on the socket; the code, and the cards into `cards`.
int AskCards(WireClient& client, const std::vector<int>& ids, network::MGetUserBaseDataResponse* cards = nullptr) {
  network::MGetUserBaseDataEvent ask;
  for (const int id : ids) (*ask.mutable_userlist())[id] = true;
  std::string body;
  const int code = client.Ask(cmd::MGetUserBaseData, ask, &body);
  if (cards) *cards = Schema::Parse<network::MGetUserBaseDataResponse>(body).value();
  return code;
}

TEST(DearRequests, TheCardsOfManyWhoAreNotPlayingComeFromTheirIndexUpToTheBound) {
  TestServer server;
  const TestUser ann = server.AddUser();
  // Accounts as the server stores them, none of them at play, in guilds of a few.
  server.Control("crowd", Json::Object{{"count", kMostCards + 1}, {"guildEvery", 4}});
  // After the one whom the others are made like.
  std::vector<int> ids;
  for (int id = ann.Id() + 2; id <= ann.Id() + 2 + kMostCards; ++id) ids.push_back(id);
  WireClient client(server, ann);

  // At the bound: each card, lowest id first, and none of their saved games read, which the store would keep.
  const std::vector<int> most(ids.begin() + 1, ids.end());
  network::MGetUserBaseDataResponse cards;
  const Cost cost = CostOf(server, [&] { ASSERT_EQ(AskCards(client, most, &cards), 0); });
  ASSERT_EQ(cards.result_size(), kMostCards);
  for (int i = 0; i < kMostCards; ++i) EXPECT_EQ(cards.result(i).userid(), static_cast<uint32_t>(most[i]));
  const auto saved = static_cast<int64_t>(TestUser(server, ids.back()).Saved().ByteSizeLong());
  EXPECT_LT(cost.cached, 2 * saved) << "the saved games of " << kMostCards << " were kept, " << saved << " bytes each";
  EXPECT_LT(cost.parsed, saved);
  // Each as his saved game shows him, which a search by his id reads, his guild's name too.
  for (const int at : {0, 1, kMostCards - 1}) {
    network::SearchUserEvent search;
    search.set_nickname(std::to_string(most[at]));
    const auto found = ann.Ask<network::SearchUserResponse>(cmd::SearchFriend, search);
    ASSERT_GE(found.list_size(), 1);
    EXPECT_TRUE(MessageDifferencer::Equals(cards.result(at), found.list(0))) << found.list(0).ShortDebugString();
  }
  EXPECT_FALSE(cards.result(1).guildname().empty());

  // An id of nobody shows no card; one more id than the bound is refused, and the connection serves on.
  EXPECT_EQ(AskCards(client, {ann.Id(), 999}, &cards), 0);
  EXPECT_EQ(cards.result_size(), 1);
  EXPECT_EQ(AskCards(client, ids), network::StatusRequestError);
  EXPECT_EQ(client.Ask(cmd::HeartRequest), 0);

  // Five asks at once, then one a second: she has asked twice, and a refused ask counts none.
  for (int ask = 2; ask < 5; ++ask) EXPECT_EQ(AskCards(client, most), 0) << ask;
  EXPECT_EQ(AskCards(client, {ann.Id()}), network::StatusRequestError);
  // Another account has his own.
  WireClient other(server, server.AddUser());
  EXPECT_EQ(AskCards(other, most), 0);
  server.Advance(1s);
  server.CatchUp();
  EXPECT_EQ(AskCards(client, most, &cards), 0);
  EXPECT_EQ(cards.result_size(), kMostCards);
  EXPECT_EQ(AskCards(client, most), network::StatusRequestError);
}

/// What a visit of that player shows, made of his saved game as the server holds it.
network::VisitFriendResponse VisitOf(const SavedGame& saved) {
  network::VisitFriendResponse visit;
  *visit.mutable_base() = saved.base();
  *visit.mutable_camp() = saved.game().camp();
  *visit.mutable_monster() = saved.game().monster();
  visit.set_exp(saved.game().currencymaterial().exp());
  *visit.mutable_defensive() = saved.defensive();
  return visit;
}

TEST(DearRequests, AVisitHandsOnTheStoredMapsWithoutParsingThem) {
  TestServer server;
  const TestUser ann = server.AddUser(), bob = server.AddUser(Account::PastTutorial().AtLevel(12));
  // As after any restart: his saved game is read as it is stored, and not kept parsed after the request.
  server.Restart();
  WireClient client(server, ann);
  network::VisitFriendEvent visit;
  const auto ask = [&](int id, network::VisitFriendResponse* reply = nullptr) {
    visit.set_userid(id);
    std::string body;
    const int code = client.Ask(cmd::VisitFriend, visit, &body);
    if (reply) *reply = Schema::Parse<network::VisitFriendResponse>(body).value();
    return code;
  };
  // Bob is not playing: each visit of him finds his saved game as stored, and parses no more of it than its numbers.
  network::VisitFriendResponse seen;
  for (int visits = 0; visits < 3; ++visits) {
    const Cost cost = CostOf(server, [&] { ASSERT_EQ(ask(bob.Id(), &seen), 0); });
    EXPECT_LT(cost.parsed, static_cast<int64_t>(seen.ByteSizeLong()) / 20) << "visit " << visits;
  }
  const SavedGame saved = bob.Saved();
  ASSERT_GT(saved.game().camp().griddata().grid_size(), 0);
  EXPECT_TRUE(MessageDifferencer::Equals(seen, VisitOf(saved))) << "as his saved game holds them";

  // A visit of a player at play shows what he has changed since his saved game was last stored.
  WireClient bobPlaying(server, bob);
  network::UpdateNicknameEvent rename;
  rename.set_nickname("Bob the Builder");
  ASSERT_EQ(bobPlaying.Ask(cmd::UpdateNickname, rename), 0);
  ASSERT_EQ(ask(bob.Id(), &seen), 0);
  EXPECT_EQ(seen.base().nickname(), "Bob the Builder");
  EXPECT_TRUE(MessageDifferencer::Equals(seen, VisitOf(bob.Saved())));
  // Her own camp, and nobody's.
  ASSERT_EQ(ask(ann.Id(), &seen), 0);
  EXPECT_TRUE(MessageDifferencer::Equals(seen, VisitOf(ann.Saved())));
  EXPECT_EQ(ask(999), network::StatusFriendDestUserNotExisted);
  EXPECT_EQ(client.Ask(cmd::HeartRequest), 0);

  // Ten visits at once, then one a second, which no player tapping through visits comes to: she has made six.
  for (int visits = 6; visits < 10; ++visits) EXPECT_EQ(ask(bob.Id()), 0) << visits;
  EXPECT_EQ(ask(bob.Id()), network::StatusRequestError);
  server.Advance(1s);
  server.CatchUp();
  ASSERT_EQ(ask(bob.Id(), &seen), 0);
  EXPECT_EQ(seen.base().nickname(), "Bob the Builder");
  EXPECT_EQ(ask(bob.Id()), network::StatusRequestError);
  // The pace is the account's: signing in again gives her none, and the visits refused meanwhile count none.
  WireClient again(server, ann);
  visit.set_userid(bob.Id());
  for (int refused = 0; refused < 3; ++refused)
    EXPECT_EQ(again.Ask(cmd::VisitFriend, visit), network::StatusRequestError);
  server.Advance(1s);
  server.CatchUp();
  EXPECT_EQ(again.Ask(cmd::VisitFriend, visit), 0);
  EXPECT_EQ(again.Ask(cmd::VisitFriend, visit), network::StatusRequestError);
  // Another account on her address has his own.
  WireClient other(server, server.AddUser());
  for (int visits = 0; visits < 10; ++visits) EXPECT_EQ(other.Ask(cmd::VisitFriend, visit), 0) << visits;
  EXPECT_EQ(other.Ask(cmd::VisitFriend, visit), network::StatusRequestError);
}

/// The client asks for its friend list, then for the private history, each time that it signs in: the history is the
/// reply kept from the last time, read anew only once the friends or the lines have changed.
TEST(DearRequests, TheFriendListLeavesTheHistoryThatTheClientAsksForNextAsItWasKept) {
  TestServer server;
  const TestUser ann = server.AddUser(), bob = server.AddUser(), cid = server.AddUser(), dan = server.AddUser();
  Befriend(ann, bob);
  Befriend(ann, cid);
  WireClient game(server, ann), chat(server, ann, "chat_address");
  network::ChatMessageEvent line;
  line.set_channel(data::ChatChannelPrivateChat);
  line.set_type(data::ChatMessageTypeText);
  line.set_content("hello");
  line.set_destuserid(bob.Id());
  ASSERT_EQ(chat.Ask(cmd::ChatSendEvent, line), 0);
  // The client's pair: the rows that the history read, and its conversations' lines by partner into `lines`.
  std::map<uint32_t, int> lines;
  const auto pair = [&] {
    EXPECT_EQ(game.Ask(cmd::GetFriendData), 0);
    std::string body;
    const Cost cost = CostOf(server, [&] { ASSERT_EQ(chat.Ask(cmd::GetPrivateChatData, data::NullData(), &body), 0); });
    lines.clear();
    const auto reply = Schema::Parse<network::GetPrivateChatDataResponse>(body).value();
    for (const auto& item : reply.data().list()) lines[item.userid()] = item.chat_size();
    return cost.rows;
  };
  EXPECT_GT(pair(), 0);
  EXPECT_EQ(lines, (std::map<uint32_t, int>{{bob.Id(), 1}}));
  // Again and again, as after each sign-in: the list only reads the friends, and the history reads nothing.
  for (int again = 0; again < 3; ++again) {
    EXPECT_EQ(pair(), 0) << again;
    EXPECT_EQ(lines, (std::map<uint32_t, int>{{bob.Id(), 1}}));
  }

  // Past it, what changes her friends or her lines makes the next anew: an application waiting for her, and a line.
  network::FriendRequestEvent application;
  application.set_destuserid(ann.Id());
  dan.Ask(cmd::AddFriend, application);
  EXPECT_GT(pair(), 0);
  EXPECT_EQ(pair(), 0);
  line.set_destuserid(cid.Id());
  ASSERT_EQ(chat.Ask(cmd::ChatSendEvent, line), 0);
  EXPECT_GT(pair(), 0);
  EXPECT_EQ(lines, (std::map<uint32_t, int>{{bob.Id(), 1}, {cid.Id(), 1}}));
  EXPECT_EQ(pair(), 0);

  // Ten histories at once, then one a second, which no client that asks once a sign-in comes to: she has asked eight.
  EXPECT_EQ(pair(), 0);
  EXPECT_EQ(pair(), 0);
  EXPECT_EQ(chat.Ask(cmd::GetPrivateChatData), network::StatusRequestError);
  server.Advance(1s);
  server.CatchUp();
  EXPECT_EQ(pair(), 0);
  EXPECT_EQ(lines, (std::map<uint32_t, int>{{bob.Id(), 1}, {cid.Id(), 1}}));
  EXPECT_EQ(chat.Ask(cmd::GetPrivateChatData), network::StatusRequestError);
  // Nor does signing in again on chat give her more: another second, one more.
  WireClient chatAgain(server, ann, "chat_address");
  EXPECT_EQ(chatAgain.Ask(cmd::GetPrivateChatData), network::StatusRequestError);
  server.Advance(1s);
  server.CatchUp();
  EXPECT_EQ(chatAgain.Ask(cmd::GetPrivateChatData), 0);
  EXPECT_EQ(chatAgain.Ask(cmd::GetPrivateChatData), network::StatusRequestError);
}

}  // namespace
