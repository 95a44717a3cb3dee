// What the whole server bounds, however many connections and addresses an attack takes: each attack runs beside an
// honest player, whose heartbeat must be answered within 100 ms and whose web login within a second.

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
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

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kMostHeartbeatWait = 100ms;
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif
constexpr auto kMostLoginWait = 1s;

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

/// The reply code of that flow; nothing when the socket closes first or the time is up.
std::optional<int> AwaitReply(int socket, int flow, Clock::duration patience = 20s) {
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
/// connection, as the client does every 30 s, and keeps the longest wait; he may also sign in on the web.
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
        const auto start = Clock::now();
        SendAll(socket_, Frame(cmd::HeartRequest, flow));
        if (AwaitReply(socket_, flow) != 0) {
          lost_ = true;
          return;
        }
        const Clock::duration waited = Clock::now() - start;
        {
          const std::scoped_lock lock(mutex_);
          secondLongest_ = std::max(secondLongest_, std::min(longest_, waited));
          longest_ = std::max(longest_, waited);
        }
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

  /// How long his web login takes, on a connection of its own.
  Clock::duration WebLogin() {
    const Json form = Json::Object{{"user_id", userId_}, {"equipment_identity", "honest phone"}, {"nickname", "Ann"}};
    const auto start = Clock::now();
    const Json answer = server_.CallWeb("/api/v1/auth/login", form.Dump());
    EXPECT_EQ(answer["code"].AsInt(), 0) << "the honest player's web login";
    return Clock::now() - start;
  }

  /// The longest wait since the last call; a lost connection waits for ever.
  Clock::duration TakeLongestWait() { return TakeWaits().first; }

  /// The longest and the second longest waits since the last call. On a machine that others share, the player's own
  /// thread may once lose the processor for longer than the server takes: the second longest is the server's.
  std::pair<Clock::duration, Clock::duration> TakeWaits() {
    const std::scoped_lock lock(mutex_);
    if (lost_) return {Clock::duration::max(), Clock::duration::max()};
    return {std::exchange(longest_, Clock::duration{}), std::exchange(secondLongest_, Clock::duration{})};
  }

  int Id() const { return userId_; }
  const std::string& Token() const { return token_; }

 private:
  TestServer& server_;
  int userId_ = 0;
  std::string token_;
  int socket_ = -1;
  std::thread thread_;
  std::atomic<bool> stopping_ = false, lost_ = false;
  std::mutex mutex_;
  Clock::duration longest_{}, secondLongest_{};
};

#define EXPECT_HONEST_PLAYER_SERVED(player, what)                                               \
  do {                                                                                          \
    const auto [longest, secondLongest] = (player).TakeWaits();                                 \
    EXPECT_LT(secondLongest, kMostHeartbeatWait) << "the heartbeat waited during " << (what);   \
    EXPECT_LT(longest, 1s) << "the heartbeat waited once during " << (what);                    \
    EXPECT_LT((player).WebLogin(), kMostLoginWait) << "the web login waited during " << (what); \
  } while (false)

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
  TestServer server;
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
    ann.TakeLongestWait();  // what the sign-in cost
    // Each frame but the longest is sent eight times, as fast as the socket takes it.
    const int times = row.body.size() > 4 * kReceipt ? 1 : 8;
    std::string frames;
    for (int i = 0; i < times; ++i) frames += Frame(row.command, 3 + 2 * i, row.body);
    std::thread sender([&] { SendAll(socket, frames); });
    const bool cut = !AwaitReply(socket, 3 + 2 * (times - 1), 60s);
    sender.join();
    EXPECT_EQ(cut, row.cut) << row.attack;
    // A frame that is read costs what its bytes cost, as the longest honest one does; the longer ones cost nothing.
    if (row.cut) EXPECT_HONEST_PLAYER_SERVED(ann, row.attack);
    // The heartbeat that waited behind the last frame has its answer.
    std::this_thread::sleep_for(300ms);
    ann.TakeLongestWait();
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
    TestServer server;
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
    ann.TakeLongestWait();  // what the sign-ins cost
    std::this_thread::sleep_for(3s);
    // Frames that are read cost the server what their entries cost to parse, which the sanitizers of the test build
    // make several times as long as the optimised server takes (`./dev bench server` times that one).
    const auto [longest, secondLongest] = ann.TakeWaits();
    EXPECT_LT(secondLongest, kSanitized ? 4 * kMostHeartbeatWait : kMostHeartbeatWait)
        << "the heartbeat waited during four senders of " << row.attack;
    EXPECT_LT(longest, 1s) << "the heartbeat waited once during four senders of " << row.attack;
    EXPECT_LT(ann.WebLogin(), kMostLoginWait) << "the web login waited during four senders of " << row.attack;
    stop = true;
    for (std::thread& sender : senders) sender.join();
  }
}

TEST(Budgets, AFrameMustComeWholeInItsTimeOnceBegun) {
  TestServer server({}, {"--frame-seconds", "1"});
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
      {"one that ends its frame late", true, {{0s, rename.substr(0, 20)}, {1600ms, rename.substr(20)}}, true},
      {"one that ends a frame in time, and the next late",
       true,
       {{0s, rename.substr(0, 20)}, {600ms, rename.substr(20) + heartbeat.substr(0, 5)}, {1200ms, heartbeat.substr(5)}},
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
  for (const Row& row : rows) {
    sockets.push_back(ConnectFrom("127.0.0.2", game.port));
    if (row.signIn) {
      // An account plays in one place at a time.
      const TestUser player = server.AddUser();
      SendAll(sockets.back(), SignInFrame(player.Id(), player.Token()));
      ASSERT_EQ(AwaitReply(sockets.back(), 1), 0) << row.behaviour;
    }
  }
  ann.TakeLongestWait();  // what making the accounts cost
  for (size_t i = 0; i < std::size(rows); ++i) {
    clients.emplace_back([&, i] {
      for (const auto& [pause, piece] : rows[i].pieces) {
        std::this_thread::sleep_for(pause);
        SendAll(sockets[i], piece);
      }
    });
  }
  for (std::thread& client : clients) client.join();
  std::this_thread::sleep_for(1500ms);
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(IsClosedByPeer(sockets[i]), rows[i].cut) << rows[i].behaviour;
    ::close(sockets[i]);
  }
  EXPECT_HONEST_PLAYER_SERVED(ann, "frames that never end");
}

// 2. Sign-ins

TEST(Budgets, AConnectionMustSignInInItsTimeWhateverItSends) {
  TestServer server({}, {"--sign-in-seconds", "2", "--login-seconds", "1"});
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
      {"one that signs in just before its time", "game_address", 5, -1, false},
      {"one that signs in late", "game_address", 8, -1, true},
      {"one that signs in, logs out and sends heartbeats", "game_address", 1, 3, true},
  };
  std::vector<int> sockets;
  std::vector<TestUser> players;
  for (const Row& row : rows) {
    sockets.push_back(ConnectFrom("127.0.0.2", AddressOf(server, row.service).port));
    players.push_back(server.AddUser());
  }
  ann.TakeLongestWait();  // what making the accounts cost
  // 5.4 s: past the time of each that should be cut, counting its time again after the logout.
  for (int beat = 0; beat < 18; ++beat) {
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
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(IsClosedByPeer(sockets[i]), rows[i].cut) << rows[i].behaviour;
    ::close(sockets[i]);
  }
  EXPECT_HONEST_PLAYER_SERVED(ann, "connections that do not sign in");
}

// 3. The whole server

TEST(Budgets, ConnectionsOfManyAddressesStayWithinTheServersBudget) {
  constexpr int kUnsigned = 40, kAddresses = 10, kEach = 12;
  TestServer server({}, {"--unsigned-connections", std::to_string(kUnsigned)});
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
  ann.TakeLongestWait();  // what making the accounts cost
  // Again and again, as an attacker opens new ones for those that have been cut.
  for (int round = 0; round < 3; ++round) {
    open();
    std::this_thread::sleep_for(300ms);
    const auto held = std::ranges::count_if(sockets, [](int socket) { return !IsClosedByPeer(socket); });
    EXPECT_LE(held, kUnsigned) << "round " << round;
    EXPECT_GE(held, kUnsigned - 2) << "round " << round;
    // A new player still signs in, from another address.
    const int player = ConnectFrom("127.0.0.1", game.port);
    SendAll(player, SignInFrame(players[round].Id(), players[round].Token(), 1));
    EXPECT_EQ(AwaitReply(player, 1), 0) << "round " << round;
    ::close(player);
    EXPECT_HONEST_PLAYER_SERVED(ann, Format("round {0} of unsigned connections", round));
  }
  for (const int socket : sockets) ::close(socket);
}

TEST(Budgets, NoMoreConnectionsAreHeldThanTheServersBudget) {
  constexpr int kMost = 30;
  TestServer server({}, {"--connections", std::to_string(kMost)});
  HonestPlayer ann(server);
  const EndPoint game = AddressOf(server, "game_address");
  std::vector<int> sockets;
  for (int i = 0; i < kMost + 10; ++i) sockets.push_back(ConnectFrom(Format("127.0.0.{0}", 2 + i % 4), game.port));
  std::this_thread::sleep_for(500ms);
  const auto held = std::ranges::count_if(sockets, [](int socket) { return !IsClosedByPeer(socket); });
  EXPECT_EQ(held, kMost - 1) << "beside the honest player's";
  EXPECT_HONEST_PLAYER_SERVED(ann, "a full server");
  for (const int socket : sockets) ::close(socket);
}

TEST(Budgets, BegunFramesOfManyConnectionsHoldNoMoreThanTheServersBudgetAndTheMemoryComesBack) {
  constexpr size_t kBudget = 16 << 20, kFrame = 64 * 64 * 64;
  // So that the sanitizer's allocator, as the system's does, gives back what is freed.
  ::setenv("ASAN_OPTIONS", "quarantine_size_mb=0:allocator_release_to_os_interval_ms=100", 1);
  TestServer server({}, {"--client-bytes", std::to_string(kBudget)});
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
    std::this_thread::sleep_for(1s);
    const auto held = std::ranges::count_if(sockets, [](int socket) { return !IsClosedByPeer(socket); });
    EXPECT_LE(static_cast<size_t>(held) * kFrame, kBudget) << "round " << round;
    EXPECT_GE(static_cast<size_t>(held + 4) * kFrame, kBudget) << "round " << round;
    EXPECT_LT(ServerResidentBytes(server), before + 2 * kBudget) << "round " << round;
    EXPECT_HONEST_PLAYER_SERVED(ann, Format("round {0} of begun frames", round));
  }
  for (const int socket : sockets) ::close(socket);
  std::this_thread::sleep_for(2s);
  EXPECT_LT(ServerResidentBytes(server), before + kBudget / 2) << "the memory stayed with the server";
}

TEST(Budgets, NewAccountsOfManyAddressesComeNoFasterThanTheServersRate) {
  TestServer server({}, {"--accounts-per-minute", "5"});
  HonestPlayer ann(server);  // one of the minute's five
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
  std::vector<int> codes;
  for (int address = 0; address < 10; ++address) codes.push_back(signUp(address));
  EXPECT_THAT(codes, testing::ElementsAre(0, 0, 0, 0, network::StatusRequestError, network::StatusRequestError,
                                          network::StatusRequestError, network::StatusRequestError,
                                          network::StatusRequestError, network::StatusRequestError));
  // What each account costs to make, the server spends on no more of them.
  ann.TakeLongestWait();
  for (int address = 0; address < 40; ++address) EXPECT_EQ(signUp(address % 10), network::StatusRequestError);
  EXPECT_EQ(server.NewestUser().Id(), newest + 4) << "a refused sign-up made an account";
  EXPECT_HONEST_PLAYER_SERVED(ann, "a flood of new accounts");
  // The server sees the test's clock at its next web call.
  const auto advance = [&](std::chrono::seconds time) {
    server.Advance(time);
    server.CallWeb("/api/v1/tool/check-version/");
  };
  advance(59s);
  EXPECT_EQ(signUp(10), network::StatusRequestError) << "within the minute";
  advance(2s);
  for (int address = 11; address < 16; ++address) EXPECT_EQ(signUp(address), 0) << "a minute later";
  EXPECT_EQ(signUp(16), network::StatusRequestError) << "the next minute's sixth";
}

}  // namespace
