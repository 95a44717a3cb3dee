// What the whole server bounds, however many connections and addresses an attack takes: each attack runs beside an
// honest player, whose heartbeats and web logins must all be answered, while the server spends no longer on one turn
// of a connection's frames than a turn may take. How long he waits is measured in `./dev bench server`.

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "base/format.h"
#include "base/strings.h"
#include "net/codec/msg_tool.h"
#include "platform/files.h"
#include "platform/tcp.h"
#include "support/server/raw_clients.h"
#include "support/server/test_server.h"
#include "support/server/wire_client.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Only a server that hangs takes this long.
constexpr auto kHanging = 10min;

EndPoint AddressOf(TestServer& server, const std::string& service) {
  const Json version = server.CallWeb("/api/v1/tool/check-version/");
  const auto address = Strings::Split(version["data"]["connect"]["server"][service].AsString(), ':');
  return {address[0], std::stoi(address[1])};
}

int WebPort(TestServer& server) { return std::stoi(server.Address().substr(server.Address().rfind(':') + 1)); }

std::string Frame(int command, int flow, std::string_view body = {}) {
  return MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow), body);
}

std::string SignInFrame(int userId, const std::string& token, int flow = 1) {
  network::TokenLoginEvent login;
  login.set_userid(userId);
  login.set_token(token);
  return Frame(cmd::TokenLoginRequest, flow, login.SerializeAsString());
}

void SendAll(int socket, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
}

/// Whether the peer has closed the socket; what it sent is read and dropped.
bool IsClosedByPeer(int socket) {
  std::array<char, 4096> bytes{};
  for (;;) {
    const ssize_t count = ::recv(socket, bytes.data(), bytes.size(), MSG_DONTWAIT);
    if (count > 0) continue;
    return count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
  }
}

/// The reply code of that flow; nothing when the socket closes first or the server hangs.
std::optional<int> AwaitReply(int socket, int flow, Clock::duration patience = kHanging) {
  MsgTool codec;
  const auto deadline = Clock::now() + patience;
  std::array<char, 65536> bytes{};
  while (Clock::now() < deadline) {
    pollfd ready{.fd = socket, .events = POLLIN, .revents = 0};
    if (::poll(&ready, 1, 20) <= 0) continue;
    const ssize_t count = ::recv(socket, bytes.data(), bytes.size(), 0);
    if (count <= 0) return std::nullopt;
    for (const MsgData& reply : codec.Decode({bytes.data(), static_cast<size_t>(count)})) {
      if (reply.flow == flow) return reply.responseCode;
    }
  }
  return std::nullopt;
}

/// An honest player beside the attack. On a thread of his own he sends a heartbeat every 20 ms on his signed-in game
/// connection, as the client does every 30 s, and counts the answers; he may also sign in on the web.
class HonestPlayer {
 public:
  explicit HonestPlayer(TestServer& server) : server_(server) {
    const Json form = Json::Object{{"user_id", 0}, {"equipment_identity", "honest phone"}, {"nickname", "Ann"}};
    const Json answer = server.CallWeb("/api/v1/auth/login", form.Dump());
    userId_ = answer["data"]["user_id"].AsInt();
    token_ = answer["data"]["auth_token"].AsString();
    socket_ = ConnectFrom("127.0.0.1", AddressOf(server, "game_address").port);
    SendAll(socket_, SignInFrame(userId_, token_));
    EXPECT_EQ(AwaitReply(socket_, 1), 0) << "the honest player's sign-in";
    thread_ = std::thread([this] {
      for (int flow = 3; !stopping_; flow += 2) {
        SendAll(socket_, Frame(cmd::HeartRequest, flow));
        const bool answered = AwaitReply(socket_, flow) == 0;
        {
          const std::scoped_lock lock(mutex_);
          if (answered) {
            ++answeredBeats_;
          } else {
            lost_ = true;
          }
        }
        changed_.notify_all();
        if (!answered) return;
        std::this_thread::sleep_for(20ms);
      }
    });
  }
  HonestPlayer(const HonestPlayer&) = delete;
  ~HonestPlayer() {
    stopping_ = true;
    thread_.join();
    ::close(socket_);
  }

  /// Signs in on the web, on a connection of its own, and gives the code of the answer.
  int WebLogin() {
    const Json form = Json::Object{{"user_id", userId_}, {"equipment_identity", "honest phone"}, {"nickname", "Ann"}};
    return server_.CallWeb("/api/v1/auth/login", form.Dump())["code"].AsInt();
  }

  /// Waits until that many more heartbeats have been answered, and gives whether all were.
  bool AwaitBeats(int count = 1) {
    std::unique_lock lock(mutex_);
    const int until = answeredBeats_ + count;
    changed_.wait_for(lock, kHanging, [&] { return lost_ || answeredBeats_ >= until; });
    return !lost_ && answeredBeats_ >= until;
  }

  int Id() const { return userId_; }
  const std::string& Token() const { return token_; }

 private:
  TestServer& server_;
  int userId_ = 0;
  std::string token_;
  int socket_ = -1;
  std::thread thread_;
  std::atomic<bool> stopping_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  int answeredBeats_ = 0;
  bool lost_ = false;
};

/// The honest player is answered beside the attack, his heartbeat and his web login, and the server has spent no
/// longer on a turn than it may since it was last asked.
#define EXPECT_HONEST_PLAYER_SERVED(server, player, what)                                     \
  do {                                                                                        \
    EXPECT_TRUE((player).AwaitBeats()) << "the heartbeat was not answered during " << (what); \
    EXPECT_EQ((player).WebLogin(), 0) << "the web login during " << (what);                   \
    const ServerTurns turns = TakeServerTurns(server);                                        \
    EXPECT_LT(turns.longestMs, kLongestTurnMs) << "the longest turn during " << (what);       \
    EXPECT_LT(turns.longestChoreMs, kLongestTurnMs) << "the longest chore during " << (what); \
  } while (false)

/// Waits until the server has taken in each of the sockets or closed it, and gives how many it holds.
int AwaitTakenIn(TestServer& server, const std::vector<int>& sockets) {
  const auto deadline = Clock::now() + kHanging;
  for (;;) {
    const auto connections = ServerConnections(server);
    int held = 0, closed = 0;
    // The server lists one that it has just cut off for a moment, whose end the socket has seen by now.
    for (const int socket : sockets) {
      if (IsClosedByPeer(socket)) {
        ++closed;
      } else if (connections.contains(LocalPortOf(socket))) {
        ++held;
      }
    }
    if (held + closed == std::ssize(sockets) || Clock::now() > deadline) return held;
    std::this_thread::sleep_for(10ms);
  }
}

/// Waits until the server has read all those bytes of each socket or closed it, and gives how many it holds.
int AwaitRead(TestServer& server, const std::vector<int>& sockets, size_t bytes) {
  const auto deadline = Clock::now() + kHanging;
  for (;;) {
    const auto connections = ServerConnections(server);
    int held = 0, settled = 0;
    for (const int socket : sockets) {
      const auto connection = connections.find(LocalPortOf(socket));
      if (IsClosedByPeer(socket)) {
        ++settled;
      } else if (connection != connections.end()) {
        ++held;
        if (connection->second >= static_cast<int64_t>(bytes)) ++settled;
      }
    }
    if (settled == std::ssize(sockets) || Clock::now() > deadline) return held;
    std::this_thread::sleep_for(10ms);
  }
}

/// A body of that many bytes of empty entries of the message's first list.
std::string EmptyEntries(size_t bytes) {
  std::string body;
  body.reserve(bytes);
  while (body.size() + 2 <= bytes) body += std::string("\x0a\x00", 2);
  if (body.size() < bytes) body += std::string(bytes - body.size(), '\0');
  return body;
}

/// A body of that many entries of the message's first list, each of that many bytes (2 at least), which hold a field
/// that the message does not know.
std::string Entries(size_t count, size_t entryBytes) {
  std::string entry("\x0a", 1);
  entry += static_cast<char>(entryBytes - 2);
  if (entryBytes > 2) entry += std::string("\xc2\x3e", 2) + static_cast<char>(entryBytes - 5);
  entry.resize(entryBytes, 'x');
  std::string body;
  body.reserve(count * entryBytes);
  for (size_t i = 0; i < count; ++i) body += entry;
  return body;
}

/// A merge whose ball, which is no list, holds that many empty entries of its own list.
std::string BallOfEmptyEntries(size_t count) {
  const std::string inner = EmptyEntries(2 * count);
  std::string body("\x22", 1);  // the merge's ball
  for (size_t length = inner.size();; length >>= 7) {
    body += static_cast<char>((length & 0x7f) | (length >= 0x80 ? 0x80 : 0));
    if (length < 0x80) break;
  }
  return body + inner;
}

// 1. Frames

TEST(Budgets, AFrameLongerThanItsCommandsLongestRequestIsCutOffBeforeItIsRead) {
  TestServer server({}, {}, TestServer::StoreChecks::kOff);
  HonestPlayer ann(server);
  const TestUser bob = server.AddUser();
  // A request that holds lists names at most every cell of a map of 64 by 64, each in 64 bytes; one that holds none
  // carries some texts, and the store's proof of a purchase is the longest of them.
  // Its lists hold at most an entry for each cell.
  constexpr size_t kList = 64 * 64 * 64, kPlain = 64 << 10, kReceipt = 256 << 10, kEntries = 64 * 64;
  struct Row {
    const char* attack;
    int command;
    std::string body;
    bool cut;
  };
  const Row rows[] = {
      {"a merge of entries as long as a merge may be", cmd::MergeObject, Entries(kList / 64, 64), false},
      {"a merge of entries a byte longer", cmd::MergeObject, Entries(kList / 64, 64) + '\0', true},
      {"a merge of 8,000,000 empty entries", cmd::MergeObject, EmptyEntries(16'000'000), true},
      {"a merge of as many empty entries as may be", cmd::MergeObject, EmptyEntries(2 * kEntries), false},
      {"a merge of an empty entry more", cmd::MergeObject, EmptyEntries(2 * kEntries + 2), true},
      {"a merge of empty entries as long as a merge may be", cmd::MergeObject, EmptyEntries(kList), true},
      {"a merge whose ball holds as many empty entries as may be", cmd::MergeObject, BallOfEmptyEntries(kEntries),
       false},
      {"a merge whose ball holds an empty entry more", cmd::MergeObject, BallOfEmptyEntries(kEntries + 1), true},
      {"a move of entries as long as a move may be", cmd::MoveObject, Entries(kList / 64, 64), false},
      {"a move of entries a byte longer", cmd::MoveObject, Entries(kList / 64, 64) + '\0', true},
      {"a move of an empty entry more than may be", cmd::MoveObject, EmptyEntries(2 * kEntries + 2), true},
      {"a rename as long as a request without lists may be", cmd::UpdateNickname, EmptyEntries(kPlain), false},
      {"a rename a byte longer", cmd::UpdateNickname, EmptyEntries(kPlain + 1), true},
      {"a heartbeat a byte longer than a request without lists", cmd::HeartRequest, EmptyEntries(kPlain + 1), true},
      {"a purchase's proof as long as may be", cmd::PurchaseVerifyOrder, EmptyEntries(kReceipt), false},
      {"a purchase's proof a byte longer", cmd::PurchaseVerifyOrder, EmptyEntries(kReceipt + 1), true},
  };
  const EndPoint game = AddressOf(server, "game_address");
  for (const Row& row : rows) {
    const int socket = ConnectFrom("127.0.0.2", game.port);
    SendAll(socket, SignInFrame(bob.Id(), bob.Token()));
    ASSERT_EQ(AwaitReply(socket, 1), 0) << row.attack;
    TakeServerTurns(server);  // what the sign-in cost
    // Each frame but the longest is sent eight times, as fast as the socket takes it.
    const int times = row.body.size() > 4 * kReceipt ? 1 : 8;
    std::string frames;
    for (int i = 0; i < times; ++i) frames += Frame(row.command, 3 + 2 * i, row.body);
    std::thread sender([&] { SendAll(socket, frames); });
    const bool cut = !AwaitReply(socket, 3 + 2 * (times - 1));
    sender.join();
    EXPECT_EQ(cut, row.cut) << row.attack;
    // A frame that is read costs what its bytes cost, as the longest honest one does; the longer ones cost nothing.
    if (row.cut) EXPECT_HONEST_PLAYER_SERVED(server, ann, row.attack);
    TakeServerTurns(server);
    ::close(socket);
  }
}

TEST(Budgets, ConnectionsThatSendFramesAsFastAsTheyCanHoldNoHeartbeatBack) {
  // Each sender's frames are served in turns, between which the others' are; beside the longest merge of empty
  // entries, which is cut off, the costliest that is read holds the most entries.
  struct Row {
    const char* attack;
    std::string frame;
  };
  const Row rows[] = {
      {"merges of an empty entry, each refused", Frame(cmd::MergeObject, 3, EmptyEntries(2))},
      {"merges of the most empty entries", Frame(cmd::MergeObject, 3, EmptyEntries(2 * 64 * 64))},
      {"merges of entries as long as a merge may be", Frame(cmd::MergeObject, 3, Entries(64 * 64, 64))},
      {"the longest merges of empty entries", Frame(cmd::MergeObject, 3, EmptyEntries(64 * 64 * 64))},
  };
  for (const Row& row : rows) {
    TestServer server({}, {}, TestServer::StoreChecks::kOff);
    HonestPlayer ann(server);
    const EndPoint game = AddressOf(server, "game_address");
    std::atomic<bool> stop = false;
    std::vector<std::thread> senders;
    for (int i = 0; i < 4; ++i) {
      const TestUser bob = server.AddUser();
      const int socket = ConnectFrom("127.0.0.2", game.port);
      SendAll(socket, SignInFrame(bob.Id(), bob.Token()));
      ASSERT_EQ(AwaitReply(socket, 1), 0) << row.attack;
      senders.emplace_back([&, socket] {
        // Its replies are read, so that it is never cut off for what it has not read.
        std::thread reader([socket] {
          std::array<char, 65536> bytes{};
          while (::recv(socket, bytes.data(), bytes.size(), 0) > 0) {
          }
        });
        while (!stop) SendAll(socket, row.frame);
        ::shutdown(socket, SHUT_RD);
        reader.join();
        // Reset, so that the server drops what it has not read yet.
        const linger reset{.l_onoff = 1, .l_linger = 0};
        ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(socket);
      });
    }
    TakeServerTurns(server);  // what the sign-ins cost
    // Frames that are read cost the server what their entries cost to parse, a turn's worth at most at a time;
    // `./dev bench server` times what the heartbeat waits beside them.
    EXPECT_TRUE(ann.AwaitBeats(50)) << "the heartbeat during four senders of " << row.attack;
    EXPECT_HONEST_PLAYER_SERVED(server, ann, Format("four senders of {0}", row.attack));
    const ServerTurns turns = TakeServerTurns(server);
    EXPECT_LE(turns.mostWaited, 1) << "the honest player's address waited behind more than the senders' address";
    stop = true;
    for (std::thread& sender : senders) sender.join();
  }
}

/// A signed-in player of that address, on a thread of his own, who sends heartbeats, as many at once as he is made
/// with, each time the ones before have been answered, and counts the answers. One at a time on the game connection is
/// the client's way; some tens on the chat connection, where a heartbeat costs less, make a backlog of a few turns, and
/// two such players of one address keep it waiting nearly all the time, since each connection is read again only once
/// it is served.
class Sender {
 public:
  Sender(TestServer& server, const TestUser& user, const std::string& address, int atOnce) {
    const bool chat = atOnce > 1;
    socket_ = ConnectFrom(address, AddressOf(server, chat ? "chat_address" : "game_address").port);
    if (chat) {
      network::ChatLoginEvent login;
      login.set_userid(user.Id());
      login.set_token(user.Token());
      SendAll(socket_, Frame(cmd::ChatLoginEvent, 1, login.SerializeAsString()));
    } else {
      SendAll(socket_, SignInFrame(user.Id(), user.Token()));
    }
    EXPECT_EQ(AwaitReply(socket_, 1), 0) << "the sign-in of " << address;
    const int heartbeat = chat ? int{cmd::ChatHeartEvent} : int{cmd::HeartRequest};
    thread_ = std::thread([this, atOnce, heartbeat] {
      for (int flow = 3; !stopping_;) {
        std::string frames;
        for (int i = 0; i < atOnce; ++i, flow += 2) frames += Frame(heartbeat, flow);
        SendAll(socket_, frames);
        if (AwaitReply(socket_, flow - 2) != 0) return;
        answers_ += atOnce;
      }
    });
  }
  Sender(const Sender&) = delete;
  ~Sender() {
    Stop();
    thread_.join();
    ::close(socket_);
  }

  /// Sends no more once the frames under way have been answered, for which its end waits: senders stopped together
  /// wait for one answer together, not each for his own while the others send on.
  void Stop() { stopping_ = true; }

  /// Waits until that many more of its frames have been answered.
  void AwaitAnswers(int count) {
    const int until = answers_ + count;
    for (const auto deadline = Clock::now() + kHanging; answers_ < until && Clock::now() < deadline;) {
      std::this_thread::sleep_for(5ms);
    }
    EXPECT_GE(answers_, until) << "a sender's frames were not answered";
  }

 private:
  int socket_ = -1;
  std::atomic<int> answers_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

/// Chat heartbeats that the server serves in a few turns.
constexpr int kBacklog = 64;
/// Enough to keep the saved games of a hundred players parsed, so that each heartbeat costs what it costs at play.
constexpr const char* kCacheForAll = "1073741824";

TEST(Budgets, AFrameOfAnAddressThatHadNothingWaitingIsServedAheadOfTheBacklogsOfOthers) {
  constexpr int kBacklogged = 50;
  TestServer server({}, {"--store-cache-bytes", kCacheForAll}, TestServer::StoreChecks::kOff);
  std::vector<TestUser> users;
  for (int i = 0; i < 2 * kBacklogged; ++i) users.push_back(server.AddUser());
  std::vector<std::unique_ptr<Sender>> senders;
  for (int i = 0; i < 2 * kBacklogged; ++i) {
    senders.push_back(std::make_unique<Sender>(server, users[i], Format("127.0.2.{0}", 1 + i / 2), kBacklog));
  }
  for (const auto& sender : senders) sender->AwaitAnswers(kBacklog);
  HonestPlayer ann(server);
  TakeServerTurns(server);  // what the sign-ins cost
  EXPECT_TRUE(ann.AwaitBeats(50)) << "the heartbeats beside the backlogs";
  const ServerTurns turns = TakeServerTurns(server);
  // Each of his heartbeats waited only for the round's share beside a pass of the new addresses, as long as the
  // frames that the pass served before his took (the senders come new again with each batch), never for a turn of
  // each address that has frames waiting; and these still have their turns.
  EXPECT_LT(turns.mostWaitedByNew, kBacklogged / 2);
  EXPECT_LT(turns.longestMs, kLongestTurnMs);
  for (const auto& sender : senders) sender->AwaitAnswers(kBacklog);
  for (const auto& sender : senders) sender->Stop();
}

TEST(Budgets, AnAddressThatAsksForDearThingsOneAfterTheOtherWaitsInTheRoundAndNoHeartbeatWaitsForIt) {
  // Accounts that each send the costliest merge that is read, as soon as the one before is answered, from addresses
  // of their own: each has nothing waiting when its frame comes, as a player has. Charged what each cost, they wait for
  // their turns in the round, and an honest heartbeat, which comes new, waits for one of their frames at most, however
  // many they are; each also waits as long as its last frame cost while others have frames waiting.
  struct Row {
    const char* attack;
    int addresses;
  };
  const Row rows[] = {{"one address", 1}, {"many addresses", 6}};
  const std::string dear = Frame(cmd::MergeObject, 3, Entries(64 * 64, 64));
  for (const Row& row : rows) {
    TestServer server({}, {"--store-cache-bytes", kCacheForAll}, TestServer::StoreChecks::kOff);
    const TestUser ann = server.AddUser();
    const EndPoint game = AddressOf(server, "game_address");
    std::atomic<bool> stop = false;
    std::atomic<int> asked = 0;
    std::vector<std::thread> senders;
    for (int i = 0; i < row.addresses; ++i) {
      const TestUser bob = server.AddUser();
      const int socket = ConnectFrom(Format("127.0.4.{0}", 1 + i), game.port);
      SendAll(socket, SignInFrame(bob.Id(), bob.Token()));
      ASSERT_EQ(AwaitReply(socket, 1), 0) << row.attack;
      senders.emplace_back([&, socket] {
        while (!stop) {
          SendAll(socket, dear);
          if (!AwaitReply(socket, 3)) break;
          ++asked;
        }
        ::close(socket);
      });
    }
    while (asked < 4 * row.addresses) std::this_thread::sleep_for(10ms);
    // The honest player's heartbeats, sent and read by the client's own codec.
    WireClient honest(server, ann);
    TakeServerTurns(server);
    for (int beat = 0; beat < 50; ++beat) {
      ASSERT_EQ(honest.Ask(cmd::HeartRequest), 0) << row.attack;
      std::this_thread::sleep_for(10ms);
    }
    const ServerTurns turns = TakeServerTurns(server);
    // Served in the passes over those that come new, each of their frames went ahead of a heartbeat, and the rounds
    // between waited as long as the passes: six of them held a heartbeat for five or six frames.
    EXPECT_LE(turns.mostFramesAheadOfNew, 2) << row.attack;
    // A loaded machine may stretch a sender's round past the time that keeps it in the round: a few turns at most.
    EXPECT_LE(turns.mostWaitedByNew, 4) << row.attack;
    EXPECT_LT(turns.longestMs, kLongestTurnMs) << row.attack;
    stop = true;
    for (std::thread& sender : senders) sender.join();
  }
}

TEST(Budgets, DearAsksOfManyAddressesAtOnceEachWithinItsPaceHoldAHeartbeatForOneOfThemAtMost) {
  // Accounts, each on an address of his own, that ask for a dear thing all at the same moment, a second apart, each
  // within his pace: each address has nothing waiting when its frame comes, as a player has. A pass of those that
  // come new serves a turn's worth of them, and leaves the rest to the round; what each costs is charged to its
  // address, which then waits in the round for as long as it owes more than a turn. An honest heartbeat sent right
  // after them waits for a turn's worth of them at most, from ten addresses or from fifty, rather than for all of them.
  // Each address may pad its frame with a field that the request does not have, to an order of length of its own
  // within the longest body of the command: what its frames cost is charged to the address whatever they are, so no
  // more of them are served first than of one kind.
  constexpr int kCards = 200, kMadeNames = 800, kRounds = 4, kOrders = 9;
  struct Row {
    const char* attack;
    int addresses;
    bool padded = false;
  };
  const Row rows[] = {{"from ten addresses", 10},
                      {"from fifty addresses", 50},
                      {"from nine addresses, each padding its frame to an order of length of its own", kOrders, true}};
  struct Ask {
    const char* what;
    int command;
    std::function<std::string(int firstAtRest)> body;
  };
  const Ask asks[] = {
      {"the cards of 200 players who are not playing", cmd::MGetUserBaseData,
       [](int firstAtRest) {
         network::MGetUserBaseDataEvent ask;
         for (int id = firstAtRest; id < firstAtRest + kCards; ++id) (*ask.mutable_userlist())[id] = true;
         return ask.SerializeAsString();
       }},
      {"a search among names made to hold its pieces", cmd::SearchFriend,
       [](int) {
         network::SearchUserEvent search;
         search.set_nickname("Rosa");
         return search.SerializeAsString();
       }},
  };
  // The body padded with a field of number 1000 that no request has, to the next order of length `more` times over.
  const auto padded = [](std::string body, int more) {
    if (more == 0) return body;
    const size_t least = size_t{1} << (std::bit_width(body.size()) + more - 1);
    std::string field = "\xC2\x3E";  // field 1000, bytes
    for (size_t length = least - std::min(least, body.size() + 8);; ++length) {
      std::string prefix = field;
      for (size_t rest = length;; rest >>= 7) {
        prefix += static_cast<char>(rest >= 0x80 ? (rest & 0x7F) | 0x80 : rest);
        if (rest < 0x80) break;
      }
      if (body.size() + prefix.size() + length >= least) return body + prefix + std::string(length, '\0');
    }
  };
  for (const Ask& ask : asks) {
    for (const Row& row : rows) {
      const std::string what = Format("{0} {1}", ask.what, row.attack);
      TestServer server({}, {}, TestServer::StoreChecks::kOff);
      const TestUser ann = server.AddUser();
      server.Control("crowd", Json::Object{{"count", kCards}});
      server.Control("crowd", Json::Object{{"count", kMadeNames}, {"nickname", "rosxosa"}});
      const std::string body = ask.body(ann.Id() + 1);
      std::vector<std::string> bodies;
      for (int i = 0; i < row.addresses; ++i) bodies.push_back(padded(body, row.padded ? i : 0));
      const EndPoint game = AddressOf(server, "game_address");
      std::vector<int> sockets;
      for (int i = 0; i < row.addresses; ++i) {
        const TestUser bob = server.AddUser();
        sockets.push_back(ConnectFrom(Format("127.0.6.{0}", 1 + i), game.port));
        SendAll(sockets.back(), SignInFrame(bob.Id(), bob.Token()));
        ASSERT_EQ(AwaitReply(sockets.back(), 1), 0) << what;
      }
      // What the turn of one ask costs the server's thread, alone, once what the first reads is kept.
      SendAll(sockets.front(), Frame(ask.command, 3, body));
      ASSERT_EQ(AwaitReply(sockets.front(), 3), 0) << what;
      TakeServerTurns(server);
      SendAll(sockets.front(), Frame(ask.command, 5, body));
      ASSERT_EQ(AwaitReply(sockets.front(), 5), 0) << what;
      const double askMs = TakeServerTurns(server).longestMs;
      // The honest player's heartbeats, sent and read by the client's own codec.
      WireClient honest(server, ann);
      TakeServerTurns(server);
      for (int round = 0, flow = 7; round < kRounds; ++round, flow += 2) {
        for (size_t i = 0; i < sockets.size(); ++i) SendAll(sockets[i], Frame(ask.command, flow, bodies[i]));
        EXPECT_EQ(honest.Ask(cmd::HeartRequest), 0) << what;
        for (const int socket : sockets) EXPECT_EQ(AwaitReply(socket, flow), 0) << what << ", within the pace";
        server.Advance(1s);
      }
      const ServerTurns turns = TakeServerTurns(server);
      // A turn's worth of asks in the pass under way and in the next, each with the one that passed it: an ask costs
      // among the others more or less than alone, and frames of kinds of their own are left to the round by the pass.
      const int turnsWorth = 2 * static_cast<int>(1 / askMs);
      EXPECT_LE(turns.mostFramesAheadOfNew, 3 + turnsWorth) << what << ", each ask " << askMs << " ms";
      // The round is owed what a pass took, and the frames that the pass left to it are served among it, a turn each.
      EXPECT_LE(turns.mostWaitedByNew, row.padded ? 6 : 4) << what;
      for (const int socket : sockets) ::close(socket);
    }
  }
}

/// A reply's code, and when the system received the read that held it, which the test's own turns on a busy machine
/// do not move.
struct StampedReply {
  int code = -1;
  Stamp at;
};

/// A socket from that address whose reads the system stamps.
int StampedSocketFrom(const std::string& source, int port) {
  const int socket = ConnectFrom(source, port);
  const int on = 1;
  ::setsockopt(socket, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
  return socket;
}

/// The reply of that flow on a stamped socket, read with the socket's own codec; none when the socket closes first.
std::optional<StampedReply> AwaitStampedReply(int socket, MsgTool& codec, int flow) {
  std::array<char, 65536> bytes{};
  for (;;) {
    Stamp received;
    const ssize_t read = ReceiveStamped(socket, bytes, received);
    if (read <= 0) return std::nullopt;
    for (const MsgData& reply : codec.Decode({bytes.data(), static_cast<size_t>(read)})) {
      if (reply.flow == flow) return StampedReply{.code = reply.responseCode, .at = received};
    }
  }
}

TEST(Budgets, APlayersFrameOfAKindThatManyAddressesAskForInStepWaitsForNoneOfThem) {
  // Accounts, each on an address of his own, ask for the boards all at the same moment, a second apart, each within
  // his pace. A player who opens his ranking screen just after them, from an address of his own, sends a frame of the
  // same kind, but his address has cost the server next to nothing: what their frames cost is charged to them, not to
  // him, and he is answered ahead of nearly all of them rather than in the round behind them all. His answer and
  // theirs are told apart by when the system received them, so that a busy machine's delays in the test's own reading
  // count for nothing.
  constexpr int kAskers = 100, kWarming = 8, kPlayers = 4;
  TestServer server({}, {}, TestServer::StoreChecks::kOff);
  const EndPoint game = AddressOf(server, "game_address");
  std::vector<MsgTool> codecs(kAskers + kPlayers);
  std::vector<int> sockets;
  for (int i = 0; i < kAskers + kPlayers; ++i) {
    const TestUser user = server.AddUser();
    const std::string from = i < kAskers ? Format("127.0.7.{0}", 1 + i) : Format("127.0.8.{0}", 1 + i - kAskers);
    sockets.push_back(StampedSocketFrom(from, game.port));
    SendAll(sockets.back(), SignInFrame(user.Id(), user.Token()));
    const auto signedIn = AwaitStampedReply(sockets.back(), codecs.back(), 1);
    ASSERT_TRUE(signedIn && signedIn->code == 0) << "the sign-in of " << from;
  }
  // Past the time for which a sign-in's requests wait in the round, and each round a little more than a second after
  // the one before, so that no asker asks twice within the second that marks an address dear.
  const auto start = Clock::now() + 200ms;
  for (int round = 0, flow = 3; round < kWarming + kPlayers; ++round, flow += 2) {
    std::this_thread::sleep_until(start + round * 1050ms);
    for (int i = 0; i < kAskers; ++i) SendAll(sockets[i], Frame(cmd::GetRank, flow));
    // The players ask once each, one in each round after the askers' first few.
    const int player = kAskers + round - kWarming;
    if (round >= kWarming) SendAll(sockets[player], Frame(cmd::GetRank, 3));
    std::vector<Stamp> answered;
    for (int i = 0; i < kAskers; ++i) {
      const auto reply = AwaitStampedReply(sockets[i], codecs[i], flow);
      ASSERT_TRUE(reply && reply->code == 0) << "an asker of round " << round << ", within his pace";
      answered.push_back(reply->at);
    }
    if (round >= kWarming) {
      const auto reply = AwaitStampedReply(sockets[player], codecs[player], 3);
      ASSERT_TRUE(reply && reply->code == 0) << "the player of round " << round;
      const auto ahead = std::ranges::count_if(answered, [&](auto at) { return at < reply->at; });
      EXPECT_LT(ahead, kAskers / 4) << "askers answered ahead of the player of round " << round;
    }
    server.Advance(1s);
  }
  for (const int socket : sockets) ::close(socket);
}

TEST(Budgets, ManyPlayersBehindOneAddressAreAnsweredAheadOfAddressesThatAskForDearThingsInStep) {
  // A household's, a school's or a carrier's players share one address. Each of them asks for something cheap once a
  // second, as a player does who plays, while accounts ask for the cards of 200 players all at the same moment, each
  // within his pace. Together the players behind one address cost the server more than any asker, but each of them
  // costs next to nothing: their answers come ahead of nearly all of the askers', rather than in the round behind
  // them all. Askers who share one address, for their part, are no cheaper together than on addresses of their own.
  // Answers are told apart by when the system received them.
  constexpr int kAskers = 100, kPlayers = 100, kWarming = 6, kMeasured = 3, kCards = 200;
  struct Row {
    const char* what;
    bool playersShare, askersShare;
  };
  const Row rows[] = {{"players behind one address, askers on addresses of their own", true, false},
                      {"players on addresses of their own, askers behind one address", false, true}};
  for (const Row& row : rows) {
    TestServer server({}, {}, TestServer::StoreChecks::kOff);
    const TestUser first = server.AddUser();
    server.Control("crowd", Json::Object{{"count", kCards}});
    network::MGetUserBaseDataEvent cards;
    for (int id = first.Id() + 1; id <= first.Id() + kCards; ++id) (*cards.mutable_userlist())[id] = true;
    const std::string dear = cards.SerializeAsString();
    const EndPoint game = AddressOf(server, "game_address");
    std::vector<MsgTool> codecs(kAskers + kPlayers);
    std::vector<int> sockets;
    for (int i = 0; i < kAskers + kPlayers; ++i) {
      const TestUser user = server.AddUser();
      const bool asker = i < kAskers, shares = asker ? row.askersShare : row.playersShare;
      const std::string from = Format("127.0.{0}.{1}", asker ? 10 : 11, shares ? 1 : 1 + i % 200);
      sockets.push_back(StampedSocketFrom(from, game.port));
      SendAll(sockets.back(), SignInFrame(user.Id(), user.Token()));
      const auto signedIn = AwaitStampedReply(sockets.back(), codecs.back(), 1);
      ASSERT_TRUE(signedIn && signedIn->code == 0) << row.what << ": the sign-in of " << i;
    }
    const auto start = Clock::now() + 200ms;
    for (int round = 0, flow = 3; round < kWarming + kMeasured; ++round, flow += 2) {
      std::this_thread::sleep_until(start + round * 1050ms);
      for (int i = 0; i < kAskers; ++i) SendAll(sockets[i], Frame(cmd::MGetUserBaseData, flow, dear));
      for (int i = kAskers; i < kAskers + kPlayers; ++i) SendAll(sockets[i], Frame(cmd::GetFriendData, flow));
      std::vector<Stamp> asked, played;
      for (int i = 0; i < kAskers + kPlayers; ++i) {
        const auto reply = AwaitStampedReply(sockets[i], codecs[i], flow);
        ASSERT_TRUE(reply && reply->code == 0) << row.what << ": the answer to " << i << " in round " << round;
        (i < kAskers ? asked : played).push_back(reply->at);
      }
      server.Advance(1s);
      if (round < kWarming) continue;
      const Stamp last = std::ranges::max(played);
      const auto ahead = std::ranges::count_if(asked, [&](auto at) { return at < last; });
      EXPECT_LT(ahead, kAskers / 4) << row.what << ": askers answered ahead of the last player in round " << round;
    }
    for (const int socket : sockets) ::close(socket);
  }
}

TEST(Budgets, PlayersWhoSignInAtOnceEachFromAnAddressOfHisOwnHoldNoHeartbeatOfThoseWhoHaveSignedIn) {
  // A sign-in reads the player's saved game, and many come at once as a server comes back: they have their turns in
  // the round, each address in turn, and the heartbeat of a player who has signed in, which comes new, waits for one
  // of them at most, from a few addresses or from many. So does the game's data that the client asks for next, the
  // dearest of its requests, whether it comes at once or after the 0.1 s at most that a sign-in's requests wait in
  // the round for.
  enum class GameData { kNotAsked, kAtOnce, kLater };
  struct Row {
    const char* crowd;
    int addresses;
    GameData gameData;
  };
  const Row rows[] = {
      {"from two addresses", 2, GameData::kNotAsked},
      {"each from an address of his own", 200, GameData::kNotAsked},
      {"each asking for his game's data as soon as he has signed in", 200, GameData::kAtOnce},
      {"each asking for it once his sign-in's time in the round is over", 200, GameData::kLater},
  };
  constexpr int kSigningIn = 200;
  constexpr auto kPastTheSignInsTime = 200ms;
  for (const Row& row : rows) {
    TestServer server({}, {}, TestServer::StoreChecks::kOff);
    const TestUser ann = server.AddUser();
    std::vector<TestUser> users;
    for (int i = 0; i < kSigningIn; ++i) users.push_back(server.AddUser());
    const EndPoint game = AddressOf(server, "game_address");
    WireClient honest(server, ann);
    std::atomic<bool> stop = false;
    std::thread beats([&] {
      while (!stop) {
        EXPECT_EQ(honest.Ask(cmd::HeartRequest), 0) << row.crowd;
        std::this_thread::sleep_for(5ms);
      }
    });
    TakeServerTurns(server);
    std::vector<int> sockets;
    for (int i = 0; i < kSigningIn; ++i) {
      sockets.push_back(ConnectFrom(Format("127.0.5.{0}", 1 + i % row.addresses), game.port));
    }
    for (int i = 0; i < kSigningIn; ++i) SendAll(sockets[i], SignInFrame(users[i].Id(), users[i].Token()));
    for (const int socket : sockets) {
      EXPECT_EQ(AwaitReply(socket, 1), 0) << row.crowd;
      if (row.gameData == GameData::kAtOnce) SendAll(socket, Frame(cmd::GetGameInfo, 3));
    }
    if (row.gameData == GameData::kLater) {
      std::this_thread::sleep_for(kPastTheSignInsTime);
      for (const int socket : sockets) SendAll(socket, Frame(cmd::GetGameInfo, 3));
    }
    if (row.gameData != GameData::kNotAsked) {
      for (const int socket : sockets) EXPECT_EQ(AwaitReply(socket, 3), 0) << row.crowd;
    }
    stop = true;
    beats.join();
    const ServerTurns turns = TakeServerTurns(server);
    // Served with the heartbeats in the passes over those that come new, each sign-in or game's data of those that
    // came before went ahead of a heartbeat.
    EXPECT_LE(turns.mostFramesAheadOfNew, 2) << row.crowd;
    EXPECT_LE(turns.mostWaitedByNew, 2) << row.crowd;
    for (const int socket : sockets) ::close(socket);
  }
}

TEST(Budgets, AddressesThatComeNewAgainAndAgainLeaveTheRoundItsTurns) {
  // Each sends a frame as soon as the one before has been answered, and so has nothing waiting when it comes; the one
  // backlogged address still has a turn after each pass over them.
  constexpr int kPlayers = 50;
  TestServer server({}, {"--store-cache-bytes", kCacheForAll}, TestServer::StoreChecks::kOff);
  std::vector<TestUser> users;
  for (int i = 0; i < kPlayers + 2; ++i) users.push_back(server.AddUser());
  Sender backlogged(server, users[0], "127.0.2.1", kBacklog), alongside(server, users[1], "127.0.2.1", kBacklog);
  std::vector<std::unique_ptr<Sender>> players;
  for (int i = 0; i < kPlayers; ++i) {
    players.push_back(std::make_unique<Sender>(server, users[2 + i], Format("127.0.3.{0}", 1 + i), 1));
  }
  for (const auto& player : players) player->AwaitAnswers(1);
  TakeServerTurns(server);  // what the sign-ins cost
  backlogged.AwaitAnswers(20 * kBacklog);
  for (const auto& player : players) player->AwaitAnswers(10);
  for (const auto& player : players) player->Stop();
}

/// Waits until the server has closed the socket, and gives whether it has.
bool AwaitClosedByPeer(int socket) {
  const auto deadline = Clock::now() + kHanging;
  while (!IsClosedByPeer(socket)) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

TEST(Budgets, AFrameMustComeWholeInItsTimeOnceBegun) {
  // A frame's time, and a pause past it, with room for a busy machine's server to take each piece in its time.
  constexpr auto kFrameTime = 4s, kLate = kFrameTime + 2s;
  TestServer server({}, {"--frame-seconds", std::to_string(kFrameTime.count())}, TestServer::StoreChecks::kOff);
  HonestPlayer ann(server);
  const std::string rename = [] {
    network::UpdateNicknameEvent event;
    event.set_nickname("Bob");
    return Frame(cmd::UpdateNickname, 3, event.SerializeAsString());
  }();
  struct Row {
    const char* behaviour;
    bool signIn;
    std::vector<std::pair<Clock::duration, std::string>> pieces;  ///< Each after its pause.
    bool cut;
  };
  const std::string heartbeat = Frame(cmd::HeartRequest, 5);
  const Row rows[] = {
      {"a signed-in connection that begins a frame and stops", true, {{0s, rename.substr(0, 20)}}, true},
      {"one that stops inside the header", true, {{0s, rename.substr(0, 9)}}, true},
      {"one that has not signed in", false, {{0s, rename.substr(0, 20)}}, true},
      {"one that ends its frame in time", true, {{0s, rename.substr(0, 20)}, {600ms, rename.substr(20)}}, false},
      {"one that ends its frame late", true, {{0s, rename.substr(0, 20)}, {kLate, rename.substr(20)}}, true},
      {"one that ends a frame in time, and the next late",
       true,
       {{0s, rename.substr(0, 20)}, {600ms, rename.substr(20) + heartbeat.substr(0, 5)}, {kLate, heartbeat.substr(5)}},
       true},
      {"one that sends whole frames now and then",
       true,
       {{0s, heartbeat}, {700ms, heartbeat}, {700ms, heartbeat}, {700ms, heartbeat}},
       false},
      {"one that ends each of its frames in time, again and again",
       true,
       {{0s, heartbeat.substr(0, 9)},
        {700ms, heartbeat.substr(9) + heartbeat.substr(0, 9)},
        {700ms, heartbeat.substr(9) + heartbeat.substr(0, 9)},
        {700ms, heartbeat.substr(9)}},
       false},
  };
  const EndPoint game = AddressOf(server, "game_address");
  std::vector<std::thread> clients;
  std::vector<int> sockets;
  std::vector<size_t> sent;
  for (const Row& row : rows) {
    sockets.push_back(ConnectFrom("127.0.0.2", game.port));
    sent.push_back(0);
    if (row.signIn) {
      // An account plays in one place at a time.
      const TestUser player = server.AddUser();
      const std::string signIn = SignInFrame(player.Id(), player.Token());
      SendAll(sockets.back(), signIn);
      sent.back() = signIn.size();
      ASSERT_EQ(AwaitReply(sockets.back(), 1), 0) << row.behaviour;
    }
  }
  TakeServerTurns(server);  // what making the accounts cost
  // Each pause begins once the server has read what came before it, and a late one once it has also answered the frames
  // that it ended, from when it counts the time of the frame that follows them at the latest: on a busy machine it may
  // read a piece, or serve the frames before, a second or more after they were sent, and a late piece would then reach
  // it in time. The clients ask one at a time.
  std::mutex asking;
  const auto awaitServed = [&](int socket, size_t bytes, int frames, MsgTool& replies, int& answered) {
    for (std::array<char, 4096> read{};;) {
      const ssize_t count = ::recv(socket, read.data(), read.size(), MSG_DONTWAIT);
      if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return;  // cut off
      if (count > 0) {
        for (const MsgData& reply : replies.Decode({read.data(), static_cast<size_t>(count)})) {
          answered += reply.flow != 0 ? 1 : 0;
        }
        continue;
      }
      if (answered >= frames) {
        const std::scoped_lock lock(asking);
        const auto connections = ServerConnections(server);
        const auto connection = connections.find(LocalPortOf(socket));
        if (connection != connections.end() && connection->second >= static_cast<int64_t>(bytes)) return;
      }
      std::this_thread::sleep_for(10ms);
    }
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    clients.emplace_back([&, i] {
      MsgTool sentFrames, replies;
      int frames = 0, answered = 0;
      for (const auto& [pause, piece] : rows[i].pieces) {
        awaitServed(sockets[i], sent[i], pause >= kFrameTime ? frames : 0, replies, answered);
        std::this_thread::sleep_for(pause);
        SendAll(sockets[i], piece);
        sent[i] += piece.size();
        frames += static_cast<int>(sentFrames.Decode(piece).size());
      }
    });
  }
  for (std::thread& client : clients) client.join();
  // Once those that are to be cut off are, the others have no frame under way whose time could run out.
  for (size_t i = 0; i < std::size(rows); ++i) {
    if (rows[i].cut) EXPECT_TRUE(AwaitClosedByPeer(sockets[i])) << rows[i].behaviour;
  }
  for (size_t i = 0; i < std::size(rows); ++i) {
    if (!rows[i].cut) EXPECT_FALSE(IsClosedByPeer(sockets[i])) << rows[i].behaviour;
    ::close(sockets[i]);
  }
  EXPECT_HONEST_PLAYER_SERVED(server, ann, "frames that never end");
}

TEST(Budgets, AFrameWhoseBytesWaitForTheTurnsOfTheFramesBeforeItHasItsTimeFromWhenTheServerReadsOn) {
  // Without the store's checks, which would parse and write out the whole saved game at each of the 1,500 heartbeats:
  // under a load of 125 on the 15 cores they took the test 500 s, near a hang's time.
  TestServer server({}, {"--frame-seconds", "2"}, TestServer::StoreChecks::kOff);
  const EndPoint game = AddressOf(server, "game_address");
  const TestUser ann = server.AddUser(), bob = server.AddUser();
  const int honest = ConnectFrom("127.0.0.2", game.port), trickling = ConnectFrom("127.0.0.3", game.port);
  const std::string annIn = SignInFrame(ann.Id(), ann.Token()), bobIn = SignInFrame(bob.Id(), bob.Token());
  SendAll(honest, annIn);
  SendAll(trickling, bobIn);
  ASSERT_EQ(AwaitReply(honest, 1), 0);
  ASSERT_EQ(AwaitReply(trickling, 1), 0);
  // One begins a frame and sends no more of it, once the server has read what he sent.
  network::UpdateNicknameEvent rename;
  rename.set_nickname("Bob");
  SendAll(trickling, Frame(cmd::UpdateNickname, 3, rename.SerializeAsString()).substr(0, 20));
  while (ServerConnections(server)[LocalPortOf(trickling)] < static_cast<int64_t>(bobIn.size()) + 20) {
    std::this_thread::sleep_for(10ms);
  }
  // The other sends, as a client with a full outbox, more frames at once than the server reads at a time, so that the
  // end of each piece that it reads begins a frame whose rest waits unread while the frames before it are served. One
  // of the second piece (the first holds 481) holds the server's thread longer than a frame's time, after which the
  // server looks at the connections' times.
  constexpr int kFirstPiece = 8192 / 17;
  server.Control("stall", Json::Object{{"cmd", int{cmd::HeartRequest}}, {"times", kFirstPiece + 20}, {"ms", 0}});
  server.Control("stall", Json::Object{{"cmd", int{cmd::HeartRequest}}, {"times", 1}, {"ms", 3000}});
  constexpr int kBeats = 1500;
  std::string beats;
  for (int i = 0; i < kBeats; ++i) beats += Frame(cmd::HeartRequest, 3 + 2 * i);
  SendAll(honest, beats);
  EXPECT_EQ(AwaitReply(honest, 3 + 2 * (kBeats - 1)), 0) << "the frames of the one whose frames waited their turn";
  EXPECT_TRUE(AwaitClosedByPeer(trickling)) << "the one that began a frame and stopped";
  EXPECT_FALSE(IsClosedByPeer(honest));
  ::close(honest);
  ::close(trickling);
}

TEST(Budgets, ASignedInConnectionIsReadAheadOfItsTurnsByAFewKiBHoweverSmallItsFrames) {
  TestServer server;
  const TestUser ann = server.AddUser();
  const int player = ConnectFrom("127.0.0.2", AddressOf(server, "game_address").port);
  const std::string signIn = SignInFrame(ann.Id(), ann.Token());
  SendAll(player, signIn);
  ASSERT_EQ(AwaitReply(player, 1), 0);
  // Heartbeats, which have no body, sent far faster than they are served: each of the first holds the server's thread
  // 2 ms. What is read of them ahead of their turns must not grow with what the peer sends.
  server.Control("stall", Json::Object{{"cmd", int{cmd::HeartRequest}}, {"times", 2000}, {"ms", 2}});
  constexpr int kBeats = 100'000;
  std::string beats;
  for (int i = 0; i < kBeats; ++i) beats += Frame(cmd::HeartRequest, 3 + 2 * i);
  std::thread sender([&] { SendAll(player, beats); });
  size_t replyBytes = 0;
  {
    MsgTool codec;
    std::array<char, 65536> bytes{};
    for (bool answered = false; !answered;) {
      const ssize_t count = ::recv(player, bytes.data(), bytes.size(), 0);
      ASSERT_GT(count, 0);
      for (const MsgData& reply : codec.Decode({bytes.data(), static_cast<size_t>(count)})) {
        replyBytes = MsgTool::Encode(MsgHeader::GetMsgHeader(reply.cmd, reply.flow), reply.data).size();
        answered = reply.flow >= 3 + 2 * 300;
      }
    }
  }
  // What the server has read of them and what it has written, in one look: the frames that it has served are those
  // answered, and a few more whose answers are on their way.
  int64_t read = 0, written = 0;
  const Json settled = server.Control("settle");
  for (const Json& stream : settled["streams"].AsArray()) {
    if (stream.AsArray().at(0).AsInt() != LocalPortOf(player)) continue;
    read = stream.AsArray().at(1).AsInt64() - std::ssize(signIn);
    written = stream.AsArray().at(2).AsInt64();
  }
  const int64_t served = written / static_cast<int64_t>(replyBytes),
                frameBytes = std::ssize(Frame(cmd::HeartRequest, 3));
  EXPECT_LT(read - served * frameBytes, 256 << 10) << "read " << read << " of " << beats.size();
  ::shutdown(player, SHUT_RDWR);
  sender.join();
  ::close(player);
}

TEST(Budgets, WhatAConnectionSentBeforeItsEndIsServedThoughTheEndIsReadAheadOfItsTurns) {
  TestServer server;
  const TestUser ann = server.AddUser();
  const int player = ConnectFrom("127.0.0.2", AddressOf(server, "game_address").port);
  SendAll(player, SignInFrame(ann.Id(), ann.Token()));
  ASSERT_EQ(AwaitReply(player, 1), 0);
  // Each heartbeat holds the server's thread longer than a turn, so that the end is read while most of them wait.
  constexpr int kBeats = 40;
  server.Control("stall", Json::Object{{"cmd", int{cmd::HeartRequest}}, {"times", kBeats}, {"ms", 2}});
  std::string beats;
  for (int i = 0; i < kBeats; ++i) beats += Frame(cmd::HeartRequest, 3 + 2 * i);
  SendAll(player, beats);
  ::shutdown(player, SHUT_WR);
  std::vector<int> answered;
  MsgTool codec;
  std::array<char, 4096> bytes{};
  bool ended = false;
  for (const auto deadline = Clock::now() + kHanging; !ended && Clock::now() < deadline;) {
    pollfd ready{.fd = player, .events = POLLIN, .revents = 0};
    if (::poll(&ready, 1, 20) <= 0) continue;
    const ssize_t count = ::recv(player, bytes.data(), bytes.size(), 0);
    ended = count <= 0;
    if (count > 0) {
      for (const MsgData& reply : codec.Decode({bytes.data(), static_cast<size_t>(count)}))
        answered.push_back(reply.flow);
    }
  }
  EXPECT_TRUE(ended) << "the server keeps a connection whose peer has ended and whose frames are served";
  std::vector<int> flows;
  for (int i = 0; i < kBeats; ++i) flows.push_back(3 + 2 * i);
  EXPECT_EQ(answered, flows);
  ::close(player);
}

// 2. Sign-ins

TEST(Budgets, AConnectionMustSignInInItsTimeWhateverItSends) {
  TestServer server({}, {"--sign-in-seconds", "6", "--login-seconds", "3"}, TestServer::StoreChecks::kOff);
  HonestPlayer ann(server);
  struct Row {
    const char* behaviour;
    const char* service;
    int signInAt;  ///< In heartbeats of 300 ms; -1 for never.
    int logOutAt;  ///< The same.
    bool cut;
  };
  const Row rows[] = {
      {"a game connection that sends heartbeats and never signs in", "game_address", -1, -1, true},
      {"a chat connection that does the same", "chat_address", -1, -1, true},
      {"one that signs in in its time", "game_address", 5, -1, false},
      {"one that signs in late", "game_address", 24, -1, true},
      {"one that signs in, logs out and sends heartbeats", "game_address", 1, 3, true},
  };
  // The accounts first, so that the connections' times start together, however long a busy machine takes to make them.
  std::vector<TestUser> players;
  for (size_t i = 0; i < std::size(rows); ++i) players.push_back(server.AddUser());
  const int game = AddressOf(server, "game_address").port, chat = AddressOf(server, "chat_address").port;
  std::vector<int> sockets;
  for (const Row& row : rows) {
    sockets.push_back(ConnectFrom("127.0.0.2", std::string_view(row.service) == "chat_address" ? chat : game));
  }
  TakeServerTurns(server);  // what making the accounts cost
  // 7.8 s: past the time of the one that signs in late; the one that logs out is cut once his time, which starts
  // again, has run out.
  for (int beat = 0; beat < 26; ++beat) {
    for (size_t i = 0; i < std::size(rows); ++i) {
      const Row& row = rows[i];
      const bool chat = std::string_view(row.service) == "chat_address";
      std::string bytes = Frame(chat ? int{cmd::ChatHeartEvent} : int{cmd::HeartRequest}, 1001 + 2 * beat);
      if (beat == row.signInAt) bytes += SignInFrame(players[i].Id(), players[i].Token(), 1);
      if (beat == row.logOutAt) bytes += Frame(cmd::LogoutRequest, 3);
      SendAll(sockets[i], bytes);
    }
    std::this_thread::sleep_for(300ms);
  }
  // Once those that are to be cut off are, the others have signed in and have no time left that could run out.
  for (size_t i = 0; i < std::size(rows); ++i) {
    if (rows[i].cut) EXPECT_TRUE(AwaitClosedByPeer(sockets[i])) << rows[i].behaviour;
  }
  for (size_t i = 0; i < std::size(rows); ++i) {
    if (!rows[i].cut) EXPECT_FALSE(IsClosedByPeer(sockets[i])) << rows[i].behaviour;
    ::close(sockets[i]);
  }
  EXPECT_HONEST_PLAYER_SERVED(server, ann, "connections that do not sign in");
}

// 3. The whole server

TEST(Budgets, ConnectionsOfManyAddressesStayWithinTheServersBudget) {
  constexpr int kUnsigned = 40, kAddresses = 10, kEach = 12;
  TestServer server({}, {"--unsigned-connections", std::to_string(kUnsigned)}, TestServer::StoreChecks::kOff);
  HonestPlayer ann(server);
  const EndPoint game = AddressOf(server, "game_address"), chat = AddressOf(server, "chat_address");
  std::vector<int> sockets;
  const auto open = [&] {
    for (int i = 0; i < kAddresses * kEach; ++i) {
      sockets.push_back(ConnectFrom(Format("127.0.0.{0}", 2 + i % kAddresses), (i % 3 ? game : chat).port));
    }
  };
  std::vector<TestUser> players;
  for (int round = 0; round < 3; ++round) players.push_back(server.AddUser());
  TakeServerTurns(server);  // what making the accounts cost
  // Again and again, as an attacker opens new ones for those that have been cut.
  for (int round = 0; round < 3; ++round) {
    open();
    const int held = AwaitTakenIn(server, sockets);
    EXPECT_LE(held, kUnsigned) << "round " << round;
    EXPECT_GE(held, kUnsigned - 2) << "round " << round;
    // A new player still signs in, from another address.
    const int player = ConnectFrom("127.0.0.1", game.port);
    SendAll(player, SignInFrame(players[round].Id(), players[round].Token(), 1));
    EXPECT_EQ(AwaitReply(player, 1), 0) << "round " << round;
    ::close(player);
    EXPECT_HONEST_PLAYER_SERVED(server, ann, Format("round {0} of unsigned connections", round));
  }
  for (const int socket : sockets) ::close(socket);
}

TEST(Budgets, NoMoreConnectionsAreHeldThanTheServersBudget) {
  constexpr int kMost = 30;
  TestServer server({}, {"--connections", std::to_string(kMost)}, TestServer::StoreChecks::kOff);
  HonestPlayer ann(server);
  const EndPoint game = AddressOf(server, "game_address");
  std::vector<int> sockets;
  for (int i = 0; i < kMost + 10; ++i) sockets.push_back(ConnectFrom(Format("127.0.0.{0}", 2 + i % 4), game.port));
  EXPECT_EQ(AwaitTakenIn(server, sockets), kMost - 1) << "beside the honest player's";
  EXPECT_HONEST_PLAYER_SERVED(server, ann, "a full server");
  for (const int socket : sockets) ::close(socket);
}

TEST(Budgets, BegunFramesOfManyConnectionsHoldNoMoreThanTheServersBudgetAndTheMemoryComesBack) {
  constexpr size_t kBudget = 16 << 20, kFrame = 64 * 64 * 64;
  // So that the sanitizer's allocator, as the system's does, gives back what is freed.
  ::setenv("ASAN_OPTIONS", "quarantine_size_mb=0:allocator_release_to_os_interval_ms=100", 1);
  TestServer server({}, {"--client-bytes", std::to_string(kBudget)}, TestServer::StoreChecks::kOff);
  HonestPlayer ann(server);
  const EndPoint game = AddressOf(server, "game_address");
  const size_t before = ServerResidentBytes(server);
  // Connections from three addresses each begin the longest merge and send all of it but a byte.
  const std::string frame = Frame(cmd::MergeObject, 3, EmptyEntries(kFrame));
  std::vector<int> sockets;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 100; ++i) {
      const int socket = ConnectFrom(Format("127.0.0.{0}", 2 + i % 3), game.port);
      SendAll(socket, frame.substr(0, frame.size() - 1));
      sockets.push_back(socket);
    }
    // Once the server has read all that each sent, or cut it off.
    const int held = AwaitRead(server, sockets, frame.size() - 1);
    EXPECT_LE(static_cast<size_t>(held) * kFrame, kBudget) << "round " << round;
    EXPECT_GE(static_cast<size_t>(held + 4) * kFrame, kBudget) << "round " << round;
    EXPECT_LT(ServerResidentBytes(server), before + 2 * kBudget) << "round " << round;
    EXPECT_HONEST_PLAYER_SERVED(server, ann, Format("round {0} of begun frames", round));
  }
  for (const int socket : sockets) ::close(socket);
  // The server gives what it has freed back within a second or so of its own time.
  const auto deadline = Clock::now() + kHanging;
  while (ServerResidentBytes(server) >= before + kBudget / 2 && Clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_LT(ServerResidentBytes(server), before + kBudget / 2) << "the memory stayed with the server";
  EXPECT_LT(TakeServerTurns(server).longestChoreMs, kLongestTurnMs) << "giving the memory back";
}

TEST(Budgets, TheMemoryOfPlayersWhoHaveLeftComesBack) {
  constexpr int kPlayers = 400;
  ::setenv("ASAN_OPTIONS", "quarantine_size_mb=0:allocator_release_to_os_interval_ms=100", 1);
  // A cache of records too small to keep theirs, so that all that they held is freed as they go.
  TestServer server({}, {"--store-cache-bytes", std::to_string(1 << 20)}, TestServer::StoreChecks::kOff);
  std::vector<TestUser> users;
  for (int i = 0; i < kPlayers; ++i) users.push_back(server.AddUser(Account::PastTutorial()));
  const size_t before = ServerResidentBytes(server);
  // Each signs in from an address of his own and loads his saved game, as the client does.
  std::vector<std::unique_ptr<WireClient>> players;
  for (int i = 0; i < kPlayers; ++i) {
    players.push_back(std::make_unique<WireClient>(server, users[i], "game_address",
                                                   Format("127.8.{0}.{1}", 1 + i / 200, 1 + i % 200)));
    ASSERT_EQ(players.back()->Ask(cmd::GetGameInfo), 0);
  }
  const size_t online = ServerResidentBytes(server);
  ASSERT_GT(online, before + (32 << 20)) << "the players held too little to tell";
  players.clear();
  // Once they have gone, the server gives what they held back within a second or so of its own time.
  const auto deadline = Clock::now() + kHanging;
  while (ServerResidentBytes(server) >= before + (online - before) / 2 && Clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_LT(ServerResidentBytes(server), before + (online - before) / 2) << "the memory stayed with the server";
}

TEST(Budgets, ConnectionsThatHoldMuchAndGoAgainAndAgainHaveTheHeapGivenBackOnceInTenSeconds) {
  constexpr int kRounds = 5, kConnections = 100;
  constexpr size_t kFrame = 64 * 64 * 64;
  constexpr auto kReturnEvery = 10s;
  TestServer server({}, {"--client-bytes", std::to_string(64 << 20)}, TestServer::StoreChecks::kOff);
  const EndPoint game = AddressOf(server, "game_address");
  const std::string frame = Frame(cmd::MergeObject, 3, EmptyEntries(kFrame));
  const auto givenBack = [&] { return server.Control("heap-given-back").AsInt(); };
  const auto start = Clock::now();
  const int first = givenBack();
  int last = first;
  for (int round = 0; round < kRounds; ++round) {
    // A hundred connections each begin the longest merge, 25 MiB in all, and go once the server has read them.
    std::vector<int> sockets;
    for (int i = 0; i < kConnections; ++i) {
      sockets.push_back(ConnectFrom(Format("127.0.0.{0}", 2 + i % 3), game.port));
      SendAll(sockets.back(), frame.substr(0, frame.size() - 1));
    }
    EXPECT_EQ(AwaitRead(server, sockets, frame.size() - 1), kConnections) << "round " << round;
    last = givenBack();
    for (const int socket : sockets) ::close(socket);
    // Past the server's look at what was freed, once a second.
    std::this_thread::sleep_for(1500ms);
  }
  // Each give back walks all the heap's free blocks, which the server's thread spends for everybody.
  const int times = givenBack() - first;
  const auto spent = Clock::now() - start;
  EXPECT_LE(times, 1 + spent / kReturnEvery) << "in " << std::chrono::duration<double>(spent).count() << " s";
  // What the last of them held is given back still, once its time has come.
  const auto deadline = Clock::now() + kHanging;
  while (givenBack() == last && Clock::now() < deadline) std::this_thread::sleep_for(100ms);
  EXPECT_GT(givenBack(), last) << "the last round's memory stayed with the server";
}

// 4. Turns, sign-ins and the log

TEST(Budgets, ConnectionsThatSignInWithNobodysTokenShareTheTurnsOfTheirAddress) {
  constexpr int kAddresses = 3, kEach = 50, kTries = 20;
  const Files::TempFolder folder;
  const std::string log = folder / "server.log";
  TestServer server({}, {"--log-file", log}, TestServer::StoreChecks::kOff);
  HonestPlayer ann(server);
  const EndPoint game = AddressOf(server, "game_address");
  // Each sends a sign-in as soon as the one before has been answered, as a client that is refused would ask again.
  std::vector<std::thread> attackers;
  std::atomic<int> refused = 0, answered = 0;
  for (int address = 0; address < kAddresses; ++address) {
    attackers.emplace_back([&, address] {
      std::vector<int> sockets;
      for (int i = 0; i < kEach; ++i) {
        sockets.push_back(ConnectFrom(Format("127.0.0.{0}", 2 + address), game.port));
      }
      for (int flow = 1; flow < 2 * kTries; flow += 2) {
        for (const int socket : sockets) SendAll(socket, SignInFrame(1000000 + flow, "1000001.nobody", flow));
        for (const int socket : sockets) {
          const std::optional<int> code = AwaitReply(socket, flow);
          ++answered;
          if (code == network::StatusErrorToken) ++refused;
        }
      }
      // Gone, with the answers that it did not read: what it had sent is served to nobody.
      for (const int socket : sockets) ::close(socket);
    });
  }
  for (std::thread& attacker : attackers) attacker.join();
  EXPECT_EQ(refused, answered);
  EXPECT_EQ(answered, kAddresses * kEach * kTries);
  EXPECT_HONEST_PLAYER_SERVED(server, ann, "sign-ins with nobody's token");
  // The honest player's address waited behind a turn of each of the others at most, however many connections each.
  EXPECT_LE(TakeServerTurns(server).mostWaited, kAddresses);
  // Each connection logs a refusal of a kind once, however often it is refused.
  std::ifstream lines(log);
  int logged = 0;
  for (std::string line; std::getline(lines, line);) logged += Strings::Contains(line, "StatusErrorToken") ? 1 : 0;
  EXPECT_GE(logged, 1);
  EXPECT_LE(logged, kAddresses * kEach);
}

TEST(Budgets, AConnectionSignsInOnceAndIsRefusedASecondSignIn) {
  TestServer server;
  const TestUser bob = server.AddUser(), cy = server.AddUser();
  const EndPoint game = AddressOf(server, "game_address");
  const int socket = ConnectFrom("127.0.0.2", game.port);
  struct Step {
    const char* what;
    std::string frame;
    int code;
  };
  const Step steps[] = {
      {"a sign-in with a wrong token", SignInFrame(bob.Id(), "wrong", 1), network::StatusErrorToken},
      {"then his own, as the client signs in again with a new token", SignInFrame(bob.Id(), bob.Token(), 3), 0},
      {"his own again", SignInFrame(bob.Id(), bob.Token(), 5), network::StatusRequestError},
      {"another's", SignInFrame(cy.Id(), cy.Token(), 7), network::StatusRequestError},
      {"a heartbeat, which is still his", Frame(cmd::HeartRequest, 9), 0},
      {"a request of his", Frame(cmd::GetSaveIndex, 11), 0},
  };
  for (const Step& step : steps) {
    SendAll(socket, step.frame);
    const int flow = 1 + 2 * static_cast<int>(&step - steps);
    EXPECT_EQ(AwaitReply(socket, flow), step.code) << step.what;
  }
  // The same on a second connection of his: it signs in once, and the first connection is let go.
  const int again = ConnectFrom("127.0.0.2", game.port);
  SendAll(again, SignInFrame(bob.Id(), bob.Token(), 1));
  EXPECT_EQ(AwaitReply(again, 1), 0);
  SendAll(again, SignInFrame(bob.Id(), bob.Token(), 3));
  EXPECT_EQ(AwaitReply(again, 3), network::StatusRequestError);
  EXPECT_TRUE(AwaitClosedByPeer(socket));
  ::close(socket);
  ::close(again);
}

TEST(Budgets, AnAddressThatComesNewWithAFrameOnEachOfManyConnectionsHoldsAPassNoLongerThanAHousehold) {
  // Accounts signed in on many connections of a few addresses, each sending its own sign-in again as soon as the one
  // before is answered: each address comes new with a frame on each of its connections.
  constexpr int kAddresses = 8, kEach = 40;
  // A household's two devices, on game and chat.
  constexpr int kServedWhenNew = 4;
  TestServer server({}, {}, TestServer::StoreChecks::kOff);
  HonestPlayer ann(server);
  const EndPoint game = AddressOf(server, "game_address");
  struct SignedIn {
    int socket;
    std::string frame;
  };
  std::vector<std::vector<SignedIn>> addresses(kAddresses);
  for (int address = 0; address < kAddresses; ++address) {
    for (int i = 0; i < kEach; ++i) {
      const TestUser bob = server.AddUser();
      const int socket = ConnectFrom(Format("127.0.0.{0}", 2 + address), game.port);
      SendAll(socket, SignInFrame(bob.Id(), bob.Token()));
      ASSERT_EQ(AwaitReply(socket, 1), 0);
      addresses[address].push_back({socket, SignInFrame(bob.Id(), bob.Token(), 3)});
    }
  }
  std::atomic<bool> stop = false;
  std::atomic<int> answered = 0, refused = 0;
  std::vector<std::thread> attackers;
  for (int address = 0; address < kAddresses; ++address) {
    attackers.emplace_back([&, address] {
      while (!stop) {
        for (const SignedIn& connection : addresses[address]) SendAll(connection.socket, connection.frame);
        for (const SignedIn& connection : addresses[address]) {
          ++answered;
          if (AwaitReply(connection.socket, 3) == network::StatusRequestError) ++refused;
        }
      }
    });
  }
  while (answered < kAddresses * kEach) std::this_thread::sleep_for(10ms);
  TakeServerTurns(server);  // what the sign-ins cost
  EXPECT_TRUE(ann.AwaitBeats(50)) << "the heartbeats beside the sign-ins again";
  // Each address that came new waited for a few frames of each of those that came new before it, in the pass under
  // way and the next, not for a frame of each of their connections.
  const ServerTurns turns = TakeServerTurns(server);
  EXPECT_LE(turns.mostFramesAheadOfNew, 2 * kServedWhenNew * kAddresses);
  EXPECT_HONEST_PLAYER_SERVED(server, ann, "sign-ins again");
  stop = true;
  for (std::thread& attacker : attackers) attacker.join();
  EXPECT_EQ(refused, answered);
  for (const auto& connections : addresses) {
    for (const SignedIn& connection : connections) ::close(connection.socket);
  }
}

TEST(Budgets, TheFramesOfAConnectionThatHasGoneAreServedToNobody) {
  constexpr int kFrames = 3000;
  TestServer server;
  const TestUser bob = server.AddUser();
  const int socket = ConnectFrom("127.0.0.2", AddressOf(server, "game_address").port);
  SendAll(socket, SignInFrame(bob.Id(), bob.Token()));
  ASSERT_EQ(AwaitReply(socket, 1), 0);
  const int port = LocalPortOf(socket);
  std::string frames;
  for (int i = 0; i < kFrames; ++i) frames += Frame(cmd::GetSaveIndex, 3 + 2 * i);
  SendAll(socket, frames);
  ASSERT_EQ(AwaitReply(socket, 3), 0);
  // It goes without reading the answers, which resets the connection.
  const linger reset{.l_onoff = 1, .l_linger = 0};
  ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  ::close(socket);
  const auto deadline = Clock::now() + kHanging;
  while (ServerConnections(server).contains(port) && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
  const size_t served = server.Received(cmd::GetSaveIndex).size();
  EXPECT_LT(served, kFrames / 10) << "the server served what a connection sent before it went";
}

TEST(Budgets, FramesSplitAnywhereAreEachAnsweredOnceAndInOrder) {
  // The server reads what has come in pieces of its own length and serves a piece's frames before it reads on: a client
  // that splits its frames anywhere, within a header, in writes longer than a piece or exactly as long, or a byte at a
  // time, has each answered once and in order.
  constexpr int kFrames = 6000;
  constexpr std::array<size_t, 9> kWrites = {1, 2, 5, 13, 65536, 70000, 3, 65535, 1000};
  // Without the store's checks, which would parse and write out his whole saved game at each heartbeat: under a load of
  // 150 on the 15 cores, 6,000 of them took longer than a hang.
  TestServer server({}, {}, TestServer::StoreChecks::kOff);
  const TestUser bob = server.AddUser();
  const int socket = ConnectFrom("127.0.0.2", AddressOf(server, "game_address").port);
  SendAll(socket, SignInFrame(bob.Id(), bob.Token()));
  ASSERT_EQ(AwaitReply(socket, 1), 0);
  std::string frames;
  for (int i = 0; i < kFrames; ++i) frames += Frame(cmd::HeartRequest, 3 + 2 * i);
  ASSERT_GT(frames.size(), 65536u);
  std::thread sender([&] {
    std::string_view rest = frames;
    for (size_t write = 0; !rest.empty(); ++write) {
      const size_t length = std::min(rest.size(), kWrites[write % kWrites.size()]);
      SendAll(socket, rest.substr(0, length));
      rest.remove_prefix(length);
    }
  });
  MsgTool codec;
  std::vector<int> flows;
  std::array<char, 65536> bytes{};
  // A server that hangs answers nothing for that long; a slow one answers on.
  auto deadline = Clock::now() + kHanging;
  while (std::ssize(flows) < kFrames && Clock::now() < deadline) {
    pollfd ready{.fd = socket, .events = POLLIN, .revents = 0};
    if (::poll(&ready, 1, 20) <= 0) continue;
    const ssize_t count = ::recv(socket, bytes.data(), bytes.size(), 0);
    if (count <= 0) break;
    deadline = Clock::now() + kHanging;
    for (const MsgData& reply : codec.Decode({bytes.data(), static_cast<size_t>(count)})) {
      EXPECT_EQ(reply.responseCode, 0);
      if (reply.flow != 0) flows.push_back(reply.flow);
    }
  }
  sender.join();
  ::close(socket);
  ASSERT_EQ(std::ssize(flows), kFrames);
  for (int i = 0; i < kFrames; ++i) ASSERT_EQ(flows[i], 3 + 2 * i) << "answer " << i;
}

TEST(Budgets, DownloadsThatAreNeverReadHoldNoMoreThanAPieceEachOfTheServersMemory) {
  constexpr size_t kFileBytes = 16 << 20, kSockets = 64, kAddresses = 2;
  ::setenv("ASAN_OPTIONS", "quarantine_size_mb=0:allocator_release_to_os_interval_ms=100", 1);
  TestServer server({}, {}, TestServer::StoreChecks::kOff);
  Files::CreateFolder(server.DataFolder() / "resources");
  std::string content(kFileBytes, '\0');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 % 251);
  Files::Write(server.DataFolder() / "resources" / "long.bundle", content);
  HonestPlayer ann(server);
  const size_t before = ServerResidentBytes(server);
  const std::string request = "GET /resources/long.bundle HTTP/1.1\r\nHost: x\r\n\r\n";
  std::vector<int> silent;
  for (size_t i = 0; i < kSockets; ++i) {
    silent.push_back(ConnectFrom(Format("127.0.0.{0}", 2 + i % kAddresses), WebPort(server)));
    const int small = 4096;
    ::setsockopt(silent.back(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    SendAll(silent.back(), request);
  }
  // A player who reads gets the whole file, beside them.
  const int reader = ConnectFrom("127.0.0.1", WebPort(server));
  SendAll(reader, request);
  std::string answer;
  std::array<char, 65536> bytes{};
  for (ssize_t count; (count = ::recv(reader, bytes.data(), bytes.size(), 0)) > 0;) answer.append(bytes.data(), count);
  ::close(reader);
  ASSERT_NE(answer.find("\r\n\r\n"), std::string::npos);
  EXPECT_TRUE(answer.substr(answer.find("\r\n\r\n") + 4) == content)
      << "the file came other than it is: " << answer.size() << " " << answer.substr(0, 300);
  EXPECT_LT(ServerResidentBytes(server), before + kFileBytes) << "the downloads hold their files";
  EXPECT_HONEST_PLAYER_SERVED(server, ann, "downloads that are never read");
  for (const int socket : silent) ::close(socket);
}

TEST(Budgets, NewAccountsOfManyAddressesComeNoFasterThanTheServersRate) {
  TestServer server({}, {"--accounts-per-minute", "5"}, TestServer::StoreChecks::kOff);
  HonestPlayer ann(server);  // whose sign-up is one of the minute's
  const auto signUp = [&](int address) {
    const Json form =
        Json::Object{{"user_id", 0}, {"equipment_identity", Format("phone {0}", address)}, {"nickname", "Cy"}};
    const std::string body = form.Dump();
    const int socket = ConnectFrom(Format("127.0.0.{0}", 2 + address), WebPort(server));
    SendAll(socket, Format("POST /api/v1/auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: {0}\r\nConnection: "
                           "close\r\n\r\n{1}",
                           body.size(), body));
    std::string answer;
    std::array<char, 4096> bytes{};
    for (ssize_t count; (count = ::recv(socket, bytes.data(), bytes.size(), 0)) > 0;)
      answer.append(bytes.data(), count);
    ::close(socket);
    return Json::Parse(answer.substr(answer.find("\r\n\r\n") + 4))["code"].AsInt();
  };
  const int newest = server.NewestUser().Id();
  // Each address's first of the day, whatever the others made; then the minute's five were taken long ago.
  std::vector<int> codes;
  for (int address = 0; address < 10; ++address) codes.push_back(signUp(address));
  EXPECT_EQ(codes, std::vector<int>(10, 0));
  // What each account costs to make, the server spends on no more of them.
  TakeServerTurns(server);
  for (int address = 0; address < 40; ++address) EXPECT_EQ(signUp(address % 10), network::StatusRequestError);
  EXPECT_EQ(server.NewestUser().Id(), newest + 10) << "a refused sign-up made an account";
  EXPECT_HONEST_PLAYER_SERVED(server, ann, "a flood of new accounts");
  server.Advance(59s);
  EXPECT_EQ(signUp(0), network::StatusRequestError) << "within the minute";
  server.Advance(1s);
  for (int address = 1; address < 6; ++address) EXPECT_EQ(signUp(address), 0) << "a minute later";
  EXPECT_EQ(signUp(6), network::StatusRequestError) << "the next minute's sixth";
}

}  // namespace
