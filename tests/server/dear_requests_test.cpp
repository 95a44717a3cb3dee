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
  // Each as a search by his id shows him, his guild's name too.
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
  server.Advance(999ms);
  EXPECT_EQ(AskCards(client, most), network::StatusRequestError) << "within the second";
  server.Advance(1ms);
  EXPECT_EQ(AskCards(client, most, &cards), 0);
  EXPECT_EQ(cards.result_size(), kMostCards);
  EXPECT_EQ(AskCards(client, most), network::StatusRequestError);
}

/// What others see of a player, made of his saved game and his guild as the server holds them.
data::PlayerData CardAsStored(TestServer& server, const TestUser& user, bool online) {
  const SavedGame saved = user.Saved();
  data::PlayerData card;
  card.set_userid(user.Id());
  card.set_nickname(saved.base().nickname());
  card.set_avatarurl(saved.base().avatarurl());
  card.set_level(saved.base().level());
  card.set_offlinetime(saved.base().offlinetime());
  card.set_trophy(saved.trophy());
  if (const std::string& guild = saved.base().guildid(); !guild.empty()) {
    const auto record = server.Read<server::GuildSaveData>(guild);
    card.set_guildid(guild);
    card.set_guildname(record.basedata().name());
    card.set_guildicon(record.basedata().icon());
  }
  card.set_supermonthcardflag(std::ranges::any_of(saved.base().monthcard().list(), [&](const auto& held) {
    return held.type() == config::MonthCardTypeSuper && held.endtimestamp() * 1000 > server.UnixMs();
  }));
  card.set_isonline(online);
  return card;
}

/// A search by a player's id shows his card from the cards' index, as his saved game and his guild show him, whether
/// he plays or not, without reading his saved game; a search screen sends one at each tap of its button, 30 a second
/// at most, and the server takes that, a second of them at once, and no more.
TEST(DearRequests, ASearchByAnIdShowsHisCardWithoutReadingHisSavedGameAtTheSearchScreensPace) {
  TestServer server;
  const TestUser ann = server.AddUser(), bob = server.AddUser(Account::PastTutorial().AtLevel(12));
  const TestUser cid = server.AddUser();
  server.Control("crowd", Json::Object{{"count", 4}, {"guildEvery", 2}});
  // After the one whom the others are made like: the first founds a guild, the next joins it.
  const TestUser inGuild(server, cid.Id() + 3), alone = server.AddUser();
  const int64_t cardEnds = server.UnixMs() / 1000 + 3600;
  cid.Edit<SavedGame>([&](SavedGame& game) {
    data::MonthCardItem& card = *game.mutable_base()->mutable_monthcard()->add_list();
    card.set_type(config::MonthCardTypeSuper);
    card.set_endtimestamp(cardEnds);
    game.set_trophy(321);
  });
  server.Restart();
  WireClient client(server, ann), bobPlaying(server, bob);
  network::UpdateNicknameEvent rename;
  rename.set_nickname("Bob the Builder");
  ASSERT_EQ(bobPlaying.Ask(cmd::UpdateNickname, rename), 0);
  network::CreateGuildEvent founding;
  founding.mutable_data()->set_name("Builders");
  founding.mutable_data()->set_language(102);
  founding.mutable_data()->set_icon(5);
  ASSERT_EQ(bobPlaying.Ask(cmd::CreateGuild, founding), 0);

  network::SearchUserEvent search;
  const auto found = [&](const std::string& text, Cost* cost = nullptr) {
    search.set_nickname(text);
    std::string body;
    const Cost spent = CostOf(server, [&] { EXPECT_EQ(client.Ask(cmd::SearchFriend, search, &body), 0) << text; });
    if (cost) *cost = spent;
    return Schema::Parse<network::SearchUserResponse>(body).value();
  };
  const struct {
    const char* who;
    TestUser user;
    bool online;
    std::string text;
  } players[] = {
      {"at rest in a guild", inGuild, false, std::to_string(inGuild.Id())},
      {"at rest, in no guild", alone, false, std::to_string(alone.Id())},
      {"at rest with a super month card", cid, false, std::to_string(cid.Id())},
      {"at play, renamed and in a new guild", bob, true, std::to_string(bob.Id())},
      {"herself", ann, true, std::to_string(ann.Id())},
      {"by his id with a nought before it", alone, false, "0" + std::to_string(alone.Id())},
  };
  for (const auto& player : players) {
    Cost cost;
    const auto reply = found(player.text, &cost);
    ASSERT_GE(reply.list_size(), 1) << player.who;
    const data::PlayerData expected = CardAsStored(server, player.user, player.online);
    EXPECT_TRUE(MessageDifferencer::Equals(reply.list(0), expected))
        << player.who << ": " << reply.list(0).ShortDebugString() << " for " << expected.ShortDebugString();
    if (!player.online) {
      const auto saved = static_cast<int64_t>(player.user.Saved().ByteSizeLong());
      EXPECT_LT(cost.parsed, saved / 4) << player.who << " had his saved game parsed";
      EXPECT_LT(cost.cached, saved / 4) << player.who << " had his saved game kept";
    }
  }
  EXPECT_EQ(found(std::to_string(bob.Id())).list(0).guildname(), "Builders");
  EXPECT_FALSE(found(std::to_string(inGuild.Id())).list(0).guildname().empty());
  EXPECT_TRUE(found(std::to_string(cid.Id())).list(0).supermonthcardflag());
  // An id of nobody finds nobody.
  for (const std::string& nobody : {std::string("999"), std::string("999999999"), std::string("0")})
    EXPECT_EQ(found(nobody).list_size(), 0) << nobody;

  // Thirty at once, then one each 33 ms: she has searched 12 times, and a refused search counts none.
  for (int searches = 12; searches < 30; ++searches) found(std::to_string(alone.Id()));
  search.set_nickname(std::to_string(alone.Id()));
  for (int refused = 0; refused < 3; ++refused)
    EXPECT_EQ(client.Ask(cmd::SearchFriend, search), network::StatusRequestError) << refused;
  EXPECT_EQ(client.Ask(cmd::HeartRequest), 0);
  server.Advance(33ms);
  EXPECT_EQ(found(std::to_string(alone.Id())).list_size(), 1);
  EXPECT_EQ(client.Ask(cmd::SearchFriend, search), network::StatusRequestError);
  // Searching at the screen's fastest, a search each two frames, stays within it.
  for (int frames = 0; frames < 90; ++frames) {
    server.Advance(std::chrono::nanoseconds(1s) / 30);
    EXPECT_EQ(client.Ask(cmd::SearchFriend, search), 0) << frames;
  }
  // Another account has his own.
  WireClient other(server, server.AddUser());
  for (int searches = 0; searches < 30; ++searches) EXPECT_EQ(other.Ask(cmd::SearchFriend, search), 0) << searches;
  EXPECT_EQ(other.Ask(cmd::SearchFriend, search), network::StatusRequestError);
}

/// A list of guilds shows each with the cards of all its members, 900 for 30 guilds of 30. Each guild's part is made
/// again once its record changes, and its members' cards within 5 s, and not at each list; a search screen sends one
/// at each tap, 30 a second at most, and the server takes that, a second of them at once, and no more.
TEST(DearRequests, AGuildListMakesEachGuildsCardsOnceAWhileAndTakesTheSearchScreensPace) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(10));
  // Guilds of five, each founded by the first of its five, named "Crowd" and a number, of two languages in turn.
  server.Control("crowd", Json::Object{{"count", 40}, {"guildEvery", 5}});
  WireClient client(server, ann);
  const auto made = [&] { return server.Control("listed-guilds-made").AsInt64(); };
  const auto ask = [&](int command, const Schema::Record& request) {
    std::string body;
    EXPECT_EQ(client.Ask(command, request, &body), 0);
    return body;
  };
  network::SearchGuildEvent search;
  search.set_name("crowd");
  const auto parse = [](const std::string& body) {
    return Schema::Parse<network::GuildDataListResponse>(body).value();
  };

  int64_t before = made();
  const std::string first = ask(cmd::SearchGuild, search);
  const auto found = parse(first);
  ASSERT_EQ(found.list_size(), 8);
  EXPECT_EQ(made() - before, 8);
  for (const data::GuildData& guild : found.list()) {
    ASSERT_EQ(guild.playerlist().list_size(), 5) << guild.basedata().name();
    for (const auto& member : guild.playerlist().list()) {
      EXPECT_FALSE(member.playerdata().nickname().empty());
      EXPECT_EQ(member.playerdata().guildname(), guild.basedata().name());
    }
  }
  // Again and again, and the guilds of her language among them: the same, none made again.
  before = made();
  for (int again = 0; again < 3; ++again) EXPECT_EQ(ask(cmd::SearchGuild, search), first) << again;
  network::RecommendGuildEvent recommend;
  recommend.set_language(102);
  const auto ofHerLanguage = parse(ask(cmd::RecommendGuild, recommend));
  // The neighbours' guilds are there too, whose parts are made now.
  int crowds = 0;
  for (const data::GuildData& guild : ofHerLanguage.list()) {
    const auto same = std::ranges::find(found.list(), guild.id(), &data::GuildData::id);
    if (same == found.list().end()) continue;
    ++crowds;
    EXPECT_TRUE(MessageDifferencer::Equals(guild, *same)) << guild.id();
  }
  EXPECT_EQ(crowds, 4);
  EXPECT_EQ(made() - before, ofHerLanguage.list_size() - crowds);
  before = made();

  // A member's new name is shown within 5 s.
  const TestUser member(server, static_cast<int>(found.list(0).playerlist().list(1).playerdata().userid()));
  member.Edit<SavedGame>([](SavedGame& game) { game.mutable_base()->set_nickname("Fern Renamed"); });
  const auto nameIn = [](const network::GuildDataListResponse& list) {
    return list.list(0).playerlist().list(1).playerdata().nickname();
  };
  server.Advance(4900ms);
  EXPECT_NE(nameIn(parse(ask(cmd::SearchGuild, search))), "Fern Renamed");
  EXPECT_EQ(made(), before);
  server.Advance(100ms);
  EXPECT_EQ(nameIn(parse(ask(cmd::SearchGuild, search))), "Fern Renamed");
  EXPECT_EQ(made() - before, 8);
  // A change of a guild's record is shown at once, and makes that guild's part alone again.
  network::JoinGuildEvent joining;
  joining.set_guildid(found.list(2).id());
  ASSERT_EQ(client.Ask(cmd::JoinGuild, joining), 0);
  before = made();
  const auto joined = parse(ask(cmd::SearchGuild, search));
  EXPECT_EQ(joined.list(2).playerlist().list_size(), 6);
  EXPECT_EQ(joined.list(2).playerlist().list(5).playerdata().userid(), static_cast<uint32_t>(ann.Id()));
  EXPECT_EQ(made() - before, 1);

  // Thirty searches at once, then one each 33 ms; a refused one counts none. The lists of a language have their own.
  server.Advance(1s);
  for (int at = 0; at < 30; ++at) EXPECT_EQ(client.Ask(cmd::SearchGuild, search), 0) << at;
  for (int refused = 0; refused < 3; ++refused)
    EXPECT_EQ(client.Ask(cmd::SearchGuild, search), network::StatusRequestError) << refused;
  EXPECT_EQ(client.Ask(cmd::HeartRequest), 0);
  server.Advance(33ms);
  EXPECT_EQ(client.Ask(cmd::SearchGuild, search), 0);
  EXPECT_EQ(client.Ask(cmd::SearchGuild, search), network::StatusRequestError);
  for (int at = 0; at < 30; ++at) EXPECT_EQ(client.Ask(cmd::RecommendGuild, recommend), 0) << at;
  EXPECT_EQ(client.Ask(cmd::RecommendGuild, recommend), network::StatusRequestError);
  WireClient other(server, server.AddUser());
  EXPECT_EQ(other.Ask(cmd::SearchGuild, search), 0);
}

/// Each login data is the whole saved game, which the client asks for once a launch, after it has signed in: the first
/// of each sign-in is always given, however often he signs in; more on one sign-in are 30 at once, then one a second.
TEST(DearRequests, TheLoginDataOfEachSignInAreGivenAndMoreAreTakenThirtyAtOnceThenOneASecond) {
  TestServer server;
  const TestUser ann = server.AddUser();
  {
    WireClient client(server, ann);
    for (int at = 0; at < 31; ++at) EXPECT_EQ(client.Ask(cmd::GetGameInfo), 0) << at;
    for (int refused = 0; refused < 3; ++refused) EXPECT_EQ(client.Ask(cmd::GetGameInfo), network::StatusRequestError);
    EXPECT_EQ(client.Ask(cmd::HeartRequest), 0);
    server.Advance(1s);
    server.CatchUp();
    std::string body;
    EXPECT_EQ(client.Ask(cmd::GetGameInfo, data::NullData(), &body), 0);
    EXPECT_EQ(Schema::Parse<SavedGame>(body).value().base().nickname(), ann.Saved().base().nickname());
    EXPECT_EQ(client.Ask(cmd::GetGameInfo), network::StatusRequestError);
  }
  // A network that drops him again and again, with no time between: each launch signs in and is given its login data,
  // even with the pace spent, and a second on that sign-in is not.
  for (int launch = 0; launch < 40; ++launch) {
    WireClient again(server, ann);
    EXPECT_EQ(again.Ask(cmd::GetGameInfo), 0) << launch;
    EXPECT_EQ(again.Ask(cmd::GetGameInfo), network::StatusRequestError) << launch;
  }
  WireClient other(server, server.AddUser());
  EXPECT_EQ(other.Ask(cmd::GetGameInfo), 0);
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
  server.Advance(999ms);
  EXPECT_EQ(ask(bob.Id()), network::StatusRequestError) << "within the second";
  server.Advance(1ms);
  ASSERT_EQ(ask(bob.Id(), &seen), 0);
  EXPECT_EQ(seen.base().nickname(), "Bob the Builder");
  EXPECT_EQ(ask(bob.Id()), network::StatusRequestError);
  // The pace is the account's: signing in again gives her none, and the visits refused meanwhile count none.
  WireClient again(server, ann);
  visit.set_userid(bob.Id());
  for (int refused = 0; refused < 3; ++refused)
    EXPECT_EQ(again.Ask(cmd::VisitFriend, visit), network::StatusRequestError);
  server.Advance(1s);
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
  server.Advance(999ms);
  EXPECT_EQ(chat.Ask(cmd::GetPrivateChatData), network::StatusRequestError) << "within the second";
  server.Advance(1ms);
  EXPECT_EQ(pair(), 0);
  EXPECT_EQ(lines, (std::map<uint32_t, int>{{bob.Id(), 1}, {cid.Id(), 1}}));
  EXPECT_EQ(chat.Ask(cmd::GetPrivateChatData), network::StatusRequestError);
  // Nor does signing in again on chat give her more: another second, one more.
  WireClient chatAgain(server, ann, "chat_address");
  EXPECT_EQ(chatAgain.Ask(cmd::GetPrivateChatData), network::StatusRequestError);
  server.Advance(1s);
  EXPECT_EQ(chatAgain.Ask(cmd::GetPrivateChatData), 0);
  EXPECT_EQ(chatAgain.Ask(cmd::GetPrivateChatData), network::StatusRequestError);
}

}  // namespace

TEST(DearRequests, TheBoardsAreTakenTenAtOnceThenOneASecondOfEachAccount) {
  TestServer server;
  const TestUser ann = server.AddUser();
  WireClient client(server, ann);
  for (int at = 0; at < 10; ++at) EXPECT_EQ(client.Ask(cmd::GetRank), 0) << at;
  // Past the bound, refused at once, and a refused ask counts none; the connection serves on.
  for (int refused = 0; refused < 3; ++refused) EXPECT_EQ(client.Ask(cmd::GetRank), network::StatusRequestError);
  EXPECT_EQ(client.Ask(cmd::HeartRequest), 0);
  // Another account has his own.
  WireClient other(server, server.AddUser());
  EXPECT_EQ(other.Ask(cmd::GetRank), 0);
  server.Advance(999ms);
  EXPECT_EQ(client.Ask(cmd::GetRank), network::StatusRequestError) << "within the second";
  server.Advance(1ms);
  std::string body;
  EXPECT_EQ(client.Ask(cmd::GetRank, data::NullData(), &body), 0);
  EXPECT_GE(Schema::Parse<network::GetRankResponse>(body).value().trophy().list_size(), 1);
  EXPECT_EQ(client.Ask(cmd::GetRank), network::StatusRequestError);
  // On a new sign-in too: the pace is the account's.
  WireClient again(server, ann);
  EXPECT_EQ(again.Ask(cmd::GetRank), network::StatusRequestError);
  server.Advance(1s);
  EXPECT_EQ(again.Ask(cmd::GetRank), 0);
}
