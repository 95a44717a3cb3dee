// What one account can pile up for the others, or for the server, beyond what its client would: fields that the
// schema lacks, reports, lists that a login asks for, names made to slow a search, sign-ups and the store's memory.
// Each bound is played on the sockets.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

#include "base/format.h"
#include "base/strings.h"
#include "support/server/attacks.h"
#include "support/server/raw_clients.h"
#include "support/server/test_server.h"
#include "support/server/wire_client.h"

namespace {

using namespace std::chrono_literals;

/// The bytes of fields that the schema lacks, at any depth.
size_t UnknownBytes(const Schema::Record& record) {
  std::unique_ptr<Schema::Record> known(record.New());
  known->CopyFrom(record);
  known->DiscardUnknownFields();
  return record.ByteSizeLong() - known->ByteSizeLong();
}

/// The message with a field that the schema lacks, of that many bytes.
template <class Record>
Record WithUnknown(Record record, size_t bytes) {
  record.GetReflection()->MutableUnknownFields(&record)->AddLengthDelimited(999, std::string(bytes, 'u'));
  return record;
}

template <class Reply>
Reply Parsed(const std::string& body) {
  return Schema::Parse<Reply>(body).value();
}

// 1. Fields that the schema lacks

TEST(PilesMore, NothingThatAClientSendsIsKeptBeyondTheSchema) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(10).With(data::VariableDiamond, 120));
  const TestUser bob = server.AddUser();
  constexpr size_t kField = 20'000;  // three of them in a frame of the shortest limit

  // The events of a fight, which its record keeps and the defender's list shows at each login.
  BeginAttack(ann, bob.Id());
  WireClient annOnGame(server, ann);
  // The first card's other units, where and when its first one landed.
  const data::PVPItem landed = ann.Read<network::ReconnectResponse>().process(0);
  network::ReportFightProcessEvent report;
  for (uint32_t flow = 2; flow <= 4; ++flow) {
    data::PVPItem item = landed;
    item.set_flow(flow);
    *item.mutable_process() = WithUnknown(item.process(), kField);
    *report.add_list() = WithUnknown(item, kField);
  }
  ASSERT_EQ(annOnGame.Ask(cmd::ReportFightProcess, WithUnknown(report, kField)), 0);
  EndAttack(ann, 0);
  WireClient bobOnGame(server, bob);
  const auto list = bobOnGame.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory);
  ASSERT_EQ(list.history_size(), 1);
  EXPECT_GE(list.history(0).process_size(), 4) << "the items sent, and the rest of the raid";
  EXPECT_EQ(UnknownBytes(list), 0U);
  EXPECT_EQ(UnknownBytes(server.Read<data::FightHistoryItem>(list.history(0).id())), 0U) << "the stored record";

  // A guild's join condition, which every member is shown.
  network::CreateGuildEvent founding;
  founding.mutable_data()->set_name("Acorns");
  founding.mutable_data()->set_language(102);
  founding.mutable_data()->set_icon(4);
  *founding.mutable_data()->mutable_condition() = WithUnknown(data::GuildJoinCondition(), kField);
  *founding.mutable_data() = WithUnknown(founding.data(), kField);
  const auto guild = annOnGame.Ask<network::GuildDataResponse>(cmd::CreateGuild, WithUnknown(founding, kField));
  EXPECT_EQ(UnknownBytes(guild), 0U);
  EXPECT_EQ(UnknownBytes(server.Read<server::GuildSaveData>(guild.data().id())), 0U) << "the stored guild";
  network::UpdateGuildEvent edit;
  *edit.mutable_data() = guild.data().basedata();
  edit.mutable_data()->mutable_condition()->set_join(data::GuildJoinByLevel);
  edit.mutable_data()->mutable_condition()->set_level(12);
  *edit.mutable_data()->mutable_condition() = WithUnknown(edit.data().condition(), kField);
  ASSERT_EQ(annOnGame.Ask(cmd::UpdateGuildData, WithUnknown(edit, kField)), 0);
  const auto edited = server.Read<server::GuildSaveData>(guild.data().id());
  EXPECT_EQ(edited.basedata().condition().level(), 12U);
  EXPECT_EQ(UnknownBytes(edited), 0U) << "the edited guild";

  // A feedback form, which the server keeps.
  network::FeedbackRequest feedback;
  feedback.set_userid(ann.Id());
  feedback.mutable_data()->set_content("More ferns");
  *feedback.mutable_data() = WithUnknown(feedback.data(), kField);
  EXPECT_EQ(server.CallWeb("/api/v1/tool/feedback", WithUnknown(feedback, kField).SerializeAsString())["code"].AsInt(),
            0);
  const auto kept = ann.Read<server::FeedbackSaveData>();
  ASSERT_EQ(kept.list_size(), 1);
  EXPECT_EQ(UnknownBytes(kept), 0U) << "the stored form";
}

// 2. The records list that each login asks for

TEST(PilesMore, TheRecordsListOfALoginFitsInItsConnection) {
  constexpr size_t kConnection = 1 << 20;
  TestServer server({}, {"--connection-bytes", std::to_string(kConnection)});
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(10));
  const TestUser bob = server.AddUser();
  constexpr int kFights = 10;
  for (int i = 0; i < kFights; ++i) {
    BeginAttack(ann, bob.Id());
    EndAttack(ann, 0);
  }
  WireClient bobOnGame(server, bob);
  const auto small = bobOnGame.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory);
  ASSERT_EQ(small.history_size(), kFights);
  // Records as a server before this one kept them whole, together longer than the connection takes: of the latest,
  // those that fit in a quarter of it are listed, the older ones that fit too, and the longest never.
  std::vector<std::string> ids;
  for (const data::FightHistoryItem& item : small.history()) ids.push_back(item.id());
  const auto bloat = [&](int at, size_t bytes) {
    auto record = server.Read<data::FightHistoryItem>(ids[at]);
    record.mutable_attacker()->set_nickname(std::string(bytes, 'n'));
    server.Write(ids[at], record);
  };
  for (int i = 1; i < kFights; ++i) bloat(i, kConnection / 10);
  bloat(kFights - 2, kConnection);
  std::string body;
  ASSERT_EQ(bobOnGame.Ask(cmd::ExhibitFightHistory, data::NullData(), &body), 0) << "the connection was cut";
  EXPECT_LE(body.size(), kConnection / 4);
  const auto list = Parsed<network::ExhibitFightHistoryResponse>(body);
  std::vector<std::string> listed;
  for (const data::FightHistoryItem& item : list.history()) listed.push_back(item.id());
  EXPECT_EQ(listed, (std::vector<std::string>{ids[0], ids[kFights - 3], ids[kFights - 1]}));
}

// 3. Chat reports

TEST(PilesMore, AChatReportKeepsOneReportOfEachReporterAtTheDialogsPace) {
  TestServer server;
  const TestUser victim = server.AddUser();
  const auto reports = [&] { return server.Control("chat-reports", Json::Object{{"userId", victim.Id()}}).AsArray(); };
  network::ChatReportEvent report;
  report.set_userid(victim.Id());
  report.set_type(data::ReportTypeFraud);
  const TestUser first = server.AddUser();
  WireClient chat(server, first, "chat_address");
  for (int i = 0; i < 20; ++i) ASSERT_EQ(chat.Ask(cmd::ChatReport, report), 0) << "the same report, tap after tap";
  ASSERT_EQ(reports().size(), 1U);
  const Json firstTime = reports()[0]["time"];
  // Another reason replaces it, a second after the last report that changed the pile.
  report.set_type(data::ReportTypeAd);
  server.Advance(999ms);
  EXPECT_EQ(chat.Ask(cmd::ChatReport, report), 0) << "answered as the client's are";
  EXPECT_EQ(reports()[0]["type"], Json(1)) << "but kept nowhere within the second";
  server.Advance(1ms);
  EXPECT_EQ(chat.Ask(cmd::ChatReport, report), 0) << "a second later";
  ASSERT_EQ(reports().size(), 1U) << "a reporter's reports";
  EXPECT_EQ(reports()[0]["type"], Json(2)) << "his latest";
  EXPECT_NE(reports()[0]["time"], firstTime);
  // The latest 50 reporters are kept; the 51st takes the oldest's place.
  for (int i = 1; i < 50; ++i)
    ASSERT_EQ(WireClient(server, server.AddUser(), "chat_address").Ask(cmd::ChatReport, report), 0);
  ASSERT_EQ(reports().size(), 50U);
  EXPECT_EQ(reports().front()["by"], Json(first.Id())) << "at the bound";
  ASSERT_EQ(WireClient(server, server.AddUser(), "chat_address").Ask(cmd::ChatReport, report), 0);
  ASSERT_EQ(reports().size(), 50U) << "past the bound";
  EXPECT_NE(reports().front()["by"], Json(first.Id()));
}

// 4. Friend search

TEST(PilesMore, NamesMadeToHoldASearchsPiecesNeitherCostMoreNorHideAPlayer) {
  TestServer server;
  const TestUser searcher = server.AddUser();
  WireClient game(server, searcher);
  network::SearchUserEvent search;
  const auto found = [&](const std::string& text) {
    search.set_nickname(text);
    const auto reply = game.Ask<network::SearchUserResponse>(cmd::SearchFriend, search);
    std::vector<int> ids;
    for (const data::PlayerData& card : reply.list()) {
      EXPECT_NE(Strings::ToLower(card.nickname()).find(Strings::ToLower(text)), std::string::npos) << card.nickname();
      ids.push_back(static_cast<int>(card.userid()));
    }
    return ids;
  };
  const auto rowsOf = [&](const std::function<void()>& searches) {
    const int64_t before = server.Control("rows-read").AsInt64();
    searches();
    return server.Control("rows-read").AsInt64() - before;
  };
  const auto named = [&](const std::string& nickname, int count = 1) {
    server.Control("crowd", Json::Object{{"count", count}, {"nickname", nickname}});
  };
  found("x");  // a first search, before those that are counted
  const int thornfield = found("Rosa Thornfield").at(0);
  const int rosa = server.Control("create-user", Json::Object{{"nickname", "Rosa"}})["userId"].AsInt();
  // Names that hold each piece of three letters of the search, but not the search, and holders after them.
  named("rosxosa", 500);
  named("PRIMROSA");
  named("Rosalind");
  const auto [primrosa, rosalind] = std::pair(found("primrosa").at(0), found("rosalind").at(0));
  std::vector<int> holders{thornfield, rosa, primrosa, rosalind};
  std::vector<int> seen;
  const int64_t few = rowsOf([&] { seen = found("Rosa"); });
  EXPECT_EQ(seen, holders);
  named("rosxosa", 1000);
  EXPECT_EQ(rowsOf([&] { seen = found("Rosa"); }), few) << "with 500 made names and with 1,500";
  EXPECT_EQ(seen, holders);
  EXPECT_EQ(found("osxo").size(), 20U) << "the made names hold what they hold";

  // As many holders as the search asks for, one more than it shows, are read alone and found in the order of ids.
  named("Rosa x", 17);
  const std::vector<int> later = found("rosa x");
  ASSERT_EQ(later.size(), 17U);
  holders.insert(holders.end(), later.begin(), later.end() - 1);
  EXPECT_EQ(found("Rosa"), holders) << "at the bound";
  // One more: the search leaps among the pieces in the order of ids, for as long as it may among the made names, and
  // the first names in their own order fill up the rest.
  named("Rosa x");
  const int64_t past = rowsOf([&] { seen = found("Rosa"); });
  ASSERT_EQ(seen.size(), 20U) << "past the bound";
  EXPECT_TRUE(std::ranges::is_sorted(seen));
  EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 3), (std::vector<int>{thornfield, rosa, primrosa}));
  named("rosxosa", 1000);
  EXPECT_EQ(rowsOf([&] { seen = found("Rosa"); }), past) << "with 1,500 made names and with 2,500";
  EXPECT_EQ(seen.size(), 20U);
}

// 5. Sign-ups

/// On the shipped limits: addresses that flood the sign-up share the server's 30 a minute, a part each of those that
/// made accounts in the minute, while an address that has made none today signs up at once, whatever the others made.
TEST(PilesMore, AddressesShareTheMinutesSignUpsAndANewcomerSignsUpWhateverOthersMade) {
  TestServer server;
  int device = 0;
  const auto signUp = [&](const std::string& address) {
    return SignUpFrom(server, address, Format("phone {0}", device++));
  };
  constexpr int kRefused = network::StatusRequestError;
  // Round after round from each address, as the flood's addresses ask together.
  const auto flood = [&](const std::vector<std::string>& addresses, int rounds) {
    std::map<std::string, std::vector<int>> codes;
    for (int round = 0; round < rounds; ++round) {
      for (const std::string& address : addresses) codes[address].push_back(signUp(address));
    }
    return codes;
  };
  const auto addresses = [](const char* prefix, int first, int count) {
    std::vector<std::string> all;
    for (int i = first; i < first + count; ++i) all.push_back(Format("{0}{1}", prefix, i));
    return all;
  };

  // Eight addresses: each its first of the day, then its part of 30 among eight, 3; the fourth is refused.
  const auto flooders = addresses("127.0.0.", 2, 8);
  for (const auto& [address, codes] : flood(flooders, 5)) {
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0, kRefused, kRefused})) << address;
  }
  EXPECT_EQ(signUp("127.0.0.10"), 0) << "a newcomer beside the flood";
  for (const std::string& address : addresses("127.0.1.", 1, 10)) {
    EXPECT_EQ(signUp(address), 0) << "the first of the day of " << address << ", past the minute's 30";
  }
  EXPECT_EQ(signUp("127.0.0.10"), kRefused) << "the newcomer's second, in a minute of 35";

  // The next minute: ten addresses that have made accounts today take 3 each, the whole 30, and nobody more but a
  // newcomer.
  server.Advance(61s);
  auto again = flooders;
  again.insert(again.end(), {"127.0.0.10", "127.0.1.1"});
  for (const auto& [address, codes] : flood(again, 4)) {
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0, kRefused})) << address;
  }
  EXPECT_EQ(signUp("127.0.1.2"), kRefused) << "the minute's 31st, of an address that made one today";
  EXPECT_EQ(signUp("127.0.2.1"), 0) << "a newcomer in a full minute";

  // Four addresses that come first take no more than a quarter each, and leave the rest to the others.
  server.Advance(61s);
  const auto first = addresses("127.0.0.", 2, 4);
  for (const auto& [address, codes] : flood(first, 8)) {
    EXPECT_EQ(std::ranges::count(codes, 0), 7) << address;
  }
  EXPECT_EQ(signUp("127.0.0.6"), 0);
  EXPECT_EQ(signUp("127.0.0.7"), 0);
  EXPECT_EQ(signUp("127.0.0.8"), kRefused) << "the minute's 31st";
}

// 6. The store's memory

TEST(PilesMore, TheStoreKeepsNoMoreParsedRecordsThanItsBytesAllow) {
  TestServer server;
  const server::PrivateChatSaveData history = FullPrivateHistory(1, 2);
  // Records of a megabyte each, which a cache of 512 records would all keep.
  int64_t one = 0;
  for (int key = 0; key < 20; ++key) {
    server.Write(Format("{0}", 5000000 + key), history);
    server.Read<server::PrivateChatSaveData>(Format("{0}", 5000000 + key));
    const int64_t held = server.Control("store-cache-bytes").AsInt64();
    EXPECT_LE(held, 32 << 20) << key;
    // Only the least lately used go, as many as make room: the others stay parsed for the next request.
    if (key == 0) one = held;
    EXPECT_GE(held, std::min<int64_t>(one * (key + 1), (32 << 20) - one)) << key;
  }
}

/// The saved game of a player at play is kept beside the records that the store's bytes hold while he plays, once
/// whatever connections he has played on, and goes with the others once he has gone offline: what the server holds
/// at rest grows with the records read, not with the players who have signed in.
TEST(PilesMore, ASavedGameKeptWhileItsPlayerPlaysGoesOnceHeHasGoneOffline) {
  TestServer server;
  const auto kept = [&] { return server.Control("store-kept-bytes").AsInt64(); };
  std::vector<TestUser> users;
  for (int i = 0; i < 3; ++i) users.push_back(server.AddUser());
  {
    std::vector<std::unique_ptr<WireClient>> players;
    std::vector<int64_t> held;
    for (const TestUser& user : users) {
      players.push_back(std::make_unique<WireClient>(server, user));
      ASSERT_EQ(players.back()->Ask(cmd::HeartRequest), 0);
      held.push_back(kept());
    }
    const int64_t one = held.front();
    ASSERT_GT(one, 0);
    for (size_t at = 1; at < held.size(); ++at) EXPECT_GT(held[at] - held[at - 1], one / 2) << at;
    // The first signs in again elsewhere, which takes the place of his first connection.
    players.push_back(std::make_unique<WireClient>(server, users.front(), "game_address", "127.0.0.2"));
    ASSERT_EQ(players.back()->Ask(cmd::HeartRequest), 0);
    EXPECT_GT(kept(), held.back() - one / 2);
    EXPECT_LT(kept(), held.back() + one / 2);
  }
  for (const auto deadline = std::chrono::steady_clock::now() + 10s;
       kept() > 0 && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(kept(), 0);
}

}  // namespace
