// The store's log on a server whose players never stop writing: it starts again from its beginning, and a file that
// has outgrown the limit comes back within it, while the server's thread spends none of its own time on that. A saved
// game that changes its length gives the log the pages that change, and a world of a server before this one, which
// stored each record as its value alone, opens as before.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include <google/protobuf/util/message_differencer.h>
#include <sqlite3.h>

#include "support/server/raw_clients.h"
#include "support/server/test_server.h"
#include "support/server/wire_client.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Only a server that hangs takes this long.
constexpr auto kHanging = 10min;
constexpr int kSprout = 100101;
/// What the database may have been given since it was last synced when a hold syncs it, in pages.
constexpr int64_t kMostUnsyncedPages = 256;
/// What a change of a few bytes of the length of a saved game of some 68 KB gives the log at most, in pages of 4 KiB,
/// where writing it anew gives 19 or 20.
constexpr int64_t kFewPagesOfASavedGame = 14;

std::filesystem::path LogOf(TestServer& server) { return server.DataFolder() / "world.db-wal"; }

std::uintmax_t LogBytes(TestServer& server) {
  std::error_code missing;
  const std::uintmax_t bytes = std::filesystem::file_size(LogOf(server), missing);
  return missing ? 0 : bytes;
}

/// The log's checkpoint sequence number, which its header holds big-endian at byte 12, one more at each start from its
/// beginning.
uint32_t LogStarts(TestServer& server) {
  std::ifstream log(LogOf(server), std::ios::binary);
  std::array<unsigned char, 16> header{};
  if (!log.read(reinterpret_cast<char*>(header.data()), header.size())) return 0;
  return static_cast<uint32_t>(header[12]) << 24 | static_cast<uint32_t>(header[13]) << 16 |
         static_cast<uint32_t>(header[14]) << 8 | header[15];
}

/// The sprout from (8, 8) to (9, 8), or back.
network::MoveObjectEvent Move(bool back) {
  network::MoveObjectEvent move;
  network::MoveObject& step = *move.add_movelist();
  step.mutable_before()->mutable_coordinate()->set_x(back ? 9 : 8);
  step.mutable_before()->mutable_coordinate()->set_y(8);
  step.mutable_before()->set_id(kSprout);
  step.mutable_after()->mutable_coordinate()->set_x(back ? 8 : 9);
  step.mutable_after()->mutable_coordinate()->set_y(8);
  step.mutable_after()->set_id(kSprout);
  return move;
}

/// Moves his sprout to and fro as fast as the server answers, on a thread of its own, until he is stopped, and counts
/// the moves refused.
class Mover {
 public:
  Mover(TestServer& server, const TestUser& user) : client_(server, user) {
    thread_ = std::thread([this] {
      while (!stopping_) {
        if (client_.Ask(cmd::MoveObject, Move(back_)) != 0) ++refused_;
        back_ = !back_;
        ++moves_;
      }
    });
  }
  Mover(const Mover&) = delete;
  ~Mover() { Stop(); }

  void Stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
  }
  int Moves() const { return moves_; }
  int Refused() const { return refused_; }
  /// Whether the next move, after `Stop`, takes the sprout back from where the last put it.
  bool NextIsBack() const { return back_; }

 private:
  WireClient client_;
  std::atomic<bool> stopping_ = false;
  std::atomic<int> moves_ = 0, refused_ = 0;
  bool back_ = false;
  std::thread thread_;
};

TEST(Limits, TheStoresLogStartsAgainAndComesBackWithinItsLimitWhilePlayersWriteWithoutAPause) {
  constexpr std::uintmax_t kMostLogBytes = 4 << 20;
  TestServer server({}, {"--store-log-bytes", std::to_string(kMostLogBytes)});
  const Account account = Account::PastTutorial().WithClearedCamp().With(kSprout, {{8, 8}});
  std::vector<TestUser> users;
  for (int i = 0; i < 4; ++i) users.push_back(server.AddUser(account));
  // Far past the limit at once, as by many new accounts in one request.
  server.Control("crowd", Json::Object{{"count", 1000}});
  ASSERT_GT(LogBytes(server), 4 * kMostLogBytes);
  TakeServerTurns(server);  // what the setting up cost

  std::vector<std::unique_ptr<Mover>> movers;
  for (const TestUser& user : users) movers.push_back(std::make_unique<Mover>(server, user));
  const auto start = Clock::now();
  // Cut a piece at a time, each as the log starts again: right after, the file holds the limit, until the log has
  // more again.
  while (LogBytes(server) > kMostLogBytes && Clock::now() - start < kHanging) std::this_thread::sleep_for(1ms);
  EXPECT_LE(LogBytes(server), kMostLogBytes) << "the log did not come back";
  // And it starts again and again while the writing goes on.
  const uint32_t starts = LogStarts(server);
  while (LogStarts(server) < starts + 3 && Clock::now() - start < kHanging) std::this_thread::sleep_for(1ms);
  EXPECT_GE(LogStarts(server), starts + 3) << "the log did not start again";
  // Each start held the players' transactions off, if at all, for the syncing of the last pages alone, the database
  // having been synced before, and not for all that the log had written into it since the last start, some 900 pages.
  EXPECT_LE(server.Control("store-log-holds")["mostUnsynced"].AsInt(), kMostUnsyncedPages);
  for (const auto& mover : movers) {
    const int moves = mover->Moves();
    while (mover->Moves() < moves + 10 && Clock::now() - start < kHanging) std::this_thread::sleep_for(1ms);
    mover->Stop();
    EXPECT_EQ(mover->Refused(), 0);
  }
  EXPECT_LT(TakeServerTurns(server).longestChoreMs, kLongestTurnMs) << "the server's thread wrote the log back";

  // Nothing of it was lost: each sprout stands where the last move put it.
  server.Restart();
  for (size_t i = 0; i < users.size(); ++i) {
    EXPECT_EQ(WireClient(server, users[i]).Ask(cmd::MoveObject, Move(movers[i]->NextIsBack())), 0) << "mover " << i;
  }
}

/// The first move of the sprout leaves an empty cell two bytes shorter than the cleared one that it finds, near the
/// camp's beginning; the first heartbeat after a while counts the online time, which the saved game held as nothing,
/// two bytes more near its middle. Each wrote the whole saved game anew, 19 pages and 20.
TEST(Limits, ASavedGameThatChangesItsLengthGivesTheStoresLogOnlyThePagesThatChange) {
  TestServer server;
  const TestUser user = server.AddUser(Account::PastTutorial().WithClearedCamp().With(kSprout, {{8, 8}}));
  const auto pagesOf = [&](const std::function<void()>& request) {
    const int64_t before = server.Control("store-log-pages").AsInt64();
    request();
    return server.Control("store-log-pages").AsInt64() - before;
  };
  const auto isHeld = [&] { return user.Control("saved-as-held").AsBool(); };
  const auto length = [&] { return user.Saved().ByteSizeLong(); };
  WireClient client(server, user);
  size_t before = length();
  EXPECT_LE(pagesOf([&] { EXPECT_EQ(client.Ask(cmd::MoveObject, Move(false)), 0); }), kFewPagesOfASavedGame);
  EXPECT_NE(length(), before) << "the move kept the length";
  EXPECT_TRUE(isHeld());
  server.Advance(30s);
  before = length();
  EXPECT_LE(pagesOf([&] { EXPECT_EQ(client.Ask(cmd::HeartRequest), 0); }), kFewPagesOfASavedGame);
  EXPECT_NE(length(), before) << "the heartbeat kept the length";
  EXPECT_TRUE(isHeld());

  server.Restart();
  EXPECT_TRUE(isHeld());
  EXPECT_EQ(WireClient(server, user).Ask(cmd::MoveObject, Move(true)), 0) << "the sprout is not where it went";
}

TEST(Limits, AWorldOfAServerBeforeThisOneOpensAndReadsAsBefore) {
  TestServer server;
  const TestUser user = server.AddUser(Account::PastTutorial().WithClearedCamp().With(kSprout, {{8, 8}}));
  ASSERT_EQ(WireClient(server, user).Ask(cmd::MoveObject, Move(false)), 0);
  const SavedGame saved = user.Saved();
  server.Kill();
  // As a server before this one stored them: each record as its value alone.
  {
    sqlite3* world = nullptr;
    ASSERT_EQ(sqlite3_open((server.DataFolder() / "world.db").c_str(), &world), SQLITE_OK);
    const int done =
        sqlite3_exec(world,
                     "UPDATE records SET value = substr(value, value_at + 1, value_length) "
                     "WHERE value_at IS NOT NULL;"
                     "ALTER TABLE records DROP COLUMN value_at; ALTER TABLE records DROP COLUMN value_length",
                     nullptr, nullptr, nullptr);
    sqlite3_close(world);
    ASSERT_EQ(done, SQLITE_OK);
  }

  server.Restart();
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(user.Saved(), saved));
  EXPECT_TRUE(user.Control("saved-as-held").AsBool());
  WireClient client(server, user);
  EXPECT_EQ(client.Ask(cmd::MoveObject, Move(true)), 0) << "the sprout is not where it went";
  EXPECT_EQ(client.Ask(cmd::MoveObject, Move(false)), 0);
  server.Restart();
  EXPECT_TRUE(user.Control("saved-as-held").AsBool());
  EXPECT_EQ(WireClient(server, user).Ask(cmd::MoveObject, Move(true)), 0) << "the sprout is not where it went";
}

}  // namespace
