// Hostile web clients on real sockets, beside an honest player who plays on and signs in again.

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "base/format.h"
#include "base/json.h"
#include "base/strings.h"
#include "cmd.pb.h"
#include "net/codec/msg_tool.h"
#include "network.pb.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "platform/process.h"
#include "support/server/raw_clients.h"

namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

/// What the web requests may hold in these tests, and the longest log archive.
constexpr size_t kWebBytes = 8 << 20, kLogBytes = 1 << 20;
constexpr int kRequestSeconds = 3;
/// Only a server that hangs takes this long.
constexpr auto kHanging = std::chrono::minutes(10);

/// A socket from that loopback address to a port of the server's machine; -1 when the server does not take it.
int TryConnectFrom(const std::string& source, int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
  ::inet_pton(AF_INET, source.c_str(), &local.sin_addr);
  ::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(socket);
    return -1;
  }
  return socket;
}

/// The server as a process of its own, whose memory the test reads.
class Server {
 public:
  explicit Server(const CommandLine& settings = {}) {
    CommandLine command = {
        Folders::Program() / "vuzi-server", "--data-dir", folder_ / "data", "--port", "0", "--developer"};
    command.insert(command.end(), settings.begin(), settings.end());
    const std::pair<std::string, std::string> defaults[] = {{"--web-bytes", std::to_string(kWebBytes)},
                                                            {"--log-file-bytes", std::to_string(kLogBytes)},
                                                            {"--web-request-seconds", std::to_string(kRequestSeconds)}};
    for (const auto& [name, value] : defaults) {
      if (std::ranges::find(settings, name) == settings.end()) command.insert(command.end(), {name, value});
    }
    // The sanitizer's allocator would keep what the server frees for a while, and hide what it gives back.
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string kept = options ? options : "";
    ::setenv("ASAN_OPTIONS", (kept + ":quarantine_size_mb=0:allocator_release_to_os_interval_ms=100").c_str(), 1);
    process_.emplace(command);
    ::setenv("ASAN_OPTIONS", kept.c_str(), 1);
    const std::string listening = process_->ReadLine(60s).value_or("");
    const size_t address = listening.find("http://");
    if (address == std::string::npos) throw std::runtime_error("the server did not start");
    address_ = listening.substr(address);
    port_ = std::stoi(address_.substr(address_.rfind(':') + 1));
    const Json version = Json::Parse(Http::Fetch({address_ + "/api/v1/tool/check-version/"}).body);
    const auto game = Strings::Split(version["data"]["connect"]["server"]["game_address"].AsString(), ':');
    gamePort_ = std::stoi(game.at(1));
  }

  const std::string& Address() const { return address_; }
  int Port() const { return port_; }
  int GamePort() const { return gamePort_; }

  /// What the server accounts of the waits of a heartbeat and a web request since it was last asked, in the time
  /// that its threads ran.
  struct Waits {
    ServerTurns turns;  ///< Of the connections' frames.
    double longestWorkMs = 0, longestReadMs = 0;
    int mostWaited = 0;  ///< Of the web's requests.
  };
  Waits TakeWaits() const {
    const auto control = [&](const std::string& name) {
      return Json::Parse(Http::Fetch({address_ + "/dev/" + name, "POST", {}, "{}", kHanging}).body)["data"];
    };
    const Json turns = control("turns"), web = control("web-turns");
    return {{turns["longestMs"].AsDouble(), turns["mostWaited"].AsInt()},
            web["longestWorkMs"].AsDouble(),
            web["longestReadMs"].AsDouble(),
            web["mostWaited"].AsInt()};
  }

  /// The web connections that it has open, the one that asks included.
  int WebConnectionsOpen() const {
    return Json::Parse(Http::Fetch({address_ + "/dev/web-open", "POST", {}, "{}", kHanging}).body)["data"].AsInt();
  }

  /// What it holds in memory now.
  size_t ResidentBytes() const {
    std::ifstream status(Format("/proc/{0}/status", process_->Id()));
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("VmRSS:")) return std::stoul(line.substr(6)) << 10;
    }
    return 0;
  }

 private:
  Files::TempFolder folder_;
  std::optional<ChildProcess> process_;
  std::string address_;
  int port_ = 0, gamePort_ = 0;
};

struct Account {
  int id = 0;
  std::string token;
};

/// A web login as the client makes it: a new account for a device, then the same account again.
std::optional<Account> SignIn(const Server& server, const std::string& device, int id = 0) {
  const Json form = Json::Object{{"user_id", id}, {"equipment_identity", device}, {"nickname", "Ann"}};
  const HttpResponse response =
      Http::Fetch({server.Address() + "/api/v1/auth/login", "POST", {}, form.Dump(), kHanging});
  const std::optional<Json> answer = Json::TryParse(response.body);
  if (!response.Ok() || !answer || (*answer)["code"].AsInt() != 0) return std::nullopt;
  return Account{(*answer)["data"]["user_id"].AsInt(), (*answer)["data"]["auth_token"].AsString()};
}

/// A game connection of a player who has signed in, and sends a heartbeat now and then.
class Player {
 public:
  Player(const Server& server, const Account& account) : socket_(TryConnectFrom("127.0.0.1", server.GamePort())) {
    network::TokenLoginEvent login;
    login.set_userid(account.id);
    login.set_token(account.token);
    signedIn_ = Ask(cmd::TokenLoginRequest, login.SerializeAsString()) == 0;
  }
  ~Player() { ::close(socket_); }

  bool SignedIn() const { return signedIn_; }

  /// How long a heartbeat waits for its answer; nothing when none comes.
  std::optional<Steady::duration> Heartbeat() {
    const auto start = Steady::now();
    if (Ask(cmd::HeartRequest) != 0) return std::nullopt;
    return Steady::now() - start;
  }

 private:
  std::optional<int> Ask(int command, const std::string& body = {}) {
    const int flow = flow_ += 2;
    const std::string frame = MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow), body);
    ::send(socket_, frame.data(), frame.size(), MSG_NOSIGNAL);
    const auto deadline = Steady::now() + kHanging;
    std::array<char, 4096> bytes{};
    while (Steady::now() < deadline) {
      pollfd watched{socket_, POLLIN, 0};
      if (::poll(&watched, 1, 100) <= 0) continue;
      const ssize_t count = ::recv(socket_, bytes.data(), bytes.size(), 0);
      if (count <= 0) return std::nullopt;
      for (const MsgData& reply : codec_.Decode({bytes.data(), static_cast<size_t>(count)})) {
        if (reply.flow == flow) return reply.responseCode;
      }
    }
    return std::nullopt;
  }

  int socket_;
  int flow_ = -1;
  bool signedIn_ = false;
  MsgTool codec_;
};

/// Sockets of the web port from other addresses, each of which sends its opening as fast as the server takes it, then
/// a piece every 50 ms; one that the server closes is opened again, and starts anew.
struct Attack {
  const char* name;
  int addresses;  ///< 127.0.0.2 and on.
  int sockets;
  std::function<std::string(const Account& attacker)> opening;
  std::string trickle = {};  ///< Sent every 50 ms.
};

class Attacker {
 public:
  Attacker(const Server& server, const Attack& attack, const Account& account)
      : server_(server), attack_(attack), opening_(attack.opening(account)) {
    thread_ = std::thread([this] { Run(); });
  }
  ~Attacker() {
    stop_ = true;
    thread_.join();
  }

  int Reopened() const { return reopened_; }
  /// Whether each of its sockets has sent its whole opening, or has been closed and opened again.
  bool Begun() const { return begun_; }

 private:
  struct Socket {
    int socket = -1;
    std::string source;
    size_t openingSent = 0;
    std::string unsent;  ///< Of the trickle.
    bool begun = false;
  };

  void Run() {
    std::vector<Socket> sockets;
    for (int i = 0; i < attack_.sockets; ++i) sockets.push_back(Open(Format("127.0.0.{0}", 2 + i % attack_.addresses)));
    auto nextTrickle = Steady::now();
    while (!stop_) {
      const bool trickle = Steady::now() >= nextTrickle;
      if (trickle) nextTrickle += 50ms;
      if (std::ranges::all_of(sockets, &Socket::begun)) begun_ = true;
      for (Socket& socket : sockets) {
        if (socket.socket < 0 || IsClosed(socket.socket)) {
          if (socket.socket >= 0) ::close(socket.socket);
          socket = Open(socket.source);
          socket.begun = true;
          ++reopened_;
          continue;
        }
        socket.begun = socket.begun || socket.openingSent == opening_.size();
        if (socket.openingSent < opening_.size()) {
          const ssize_t sent = ::send(socket.socket, opening_.data() + socket.openingSent,
                                      opening_.size() - socket.openingSent, MSG_NOSIGNAL | MSG_DONTWAIT);
          if (sent > 0) socket.openingSent += static_cast<size_t>(sent);
          continue;
        }
        if (trickle && socket.unsent.size() < (1 << 20)) socket.unsent += attack_.trickle;
        if (socket.unsent.empty()) continue;
        const ssize_t sent =
            ::send(socket.socket, socket.unsent.data(), socket.unsent.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) socket.unsent.erase(0, static_cast<size_t>(sent));
      }
      std::this_thread::sleep_for(2ms);
    }
    for (const Socket& socket : sockets) ::close(socket.socket);
  }

  Socket Open(const std::string& source) const { return {TryConnectFrom(source, server_.Port()), source}; }

  /// What the server answers is read and dropped.
  static bool IsClosed(int socket) {
    std::array<char, 4096> bytes{};
    for (;;) {
      const ssize_t count = ::recv(socket, bytes.data(), bytes.size(), MSG_DONTWAIT);
      if (count > 0) continue;
      return count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    }
  }

  const Server& server_;
  const Attack& attack_;
  std::string opening_;
  std::atomic<bool> stop_ = false;
  std::atomic<int> reopened_ = 0;
  std::atomic<bool> begun_ = false;
  std::thread thread_;
};

std::string Times(size_t count, const std::string& piece) {
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes += piece;
  return bytes;
}

std::string Post(const std::string& path, const std::string& body, const std::string& headers = {}) {
  return Format("POST {0} HTTP/1.1\r\nHost: isle\r\n{1}Content-Length: {2}\r\n\r\n{3}", path, headers, body.size(),
                body);
}

/// Header lines of some 105 bytes: 4.2 KB a second at one piece every 50 ms.
const std::string kHeaderLines = Times(2, "X-Padding: " + std::string(92, 'a') + "\r\n");
const std::string kLoginStart = "POST /api/v1/auth/login HTTP/1.1\r\nHost: isle\r\n";

/// The attack whose requests are all answered, many thousands in a round.
const Attack kVersionFlood = {
    "128 sockets from four addresses that ask for the version as fast as they are answered", 4, 128,
    [](const Account&) { return std::string("GET /api/v1/tool/check-version/ HTTP/1.1\r\nHost: isle\r\n\r\n"); }};

const Attack kAttacks[] = {
    {"64 sockets from two addresses, each sending 4.2 KB of header a second", 2, 64,
     [](const Account&) { return kLoginStart; }, kHeaderLines},
    {"128 sockets from four addresses, each sending 4.2 KB of header a second", 4, 128,
     [](const Account&) { return kLoginStart; }, kHeaderLines},
    {"64 sockets from two addresses, each sending one endless header line", 2, 64,
     [](const Account&) { return kLoginStart + "X-Padding: "; }, std::string(210, 'a')},
    {"64 sockets from two addresses, each sending many short header lines", 2, 64,
     [](const Account&) { return kLoginStart; }, Times(21, "X: 1234\r\n")},
    {"128 silent sockets from four addresses", 4, 128, [](const Account&) { return ""; }},
    {"400 silent sockets from ten addresses", 10, 400, [](const Account&) { return ""; }},
    {"100 silent sockets from one address", 1, 100, [](const Account&) { return ""; }},
    {"128 sockets from four addresses that announce a login's body and send it a byte at a time", 4, 128,
     [](const Account&) { return kLoginStart + "Content-Length: 8000\r\n\r\n"; }, " "},
    kVersionFlood,
    {"64 logins from four addresses, each a form of 64 KiB of JSON", 4, 64,
     [](const Account&) { return Post("/api/v1/auth/login", "[" + Times(32767, "1,") + "1]"); }},
    {"64 logins from four addresses, each with nearly 8 MiB of JSON", 4, 64,
     [](const Account&) { return Post("/api/v1/auth/login", "[" + Times((4 << 20) - 2, "1,") + "1]"); }},
    {"64 uploads from four addresses, each of the longest log archive, by a player into his own folder", 4, 64,
     [](const Account& attacker) {
       return Format(
           "PUT /storage/logs/vrx/log/game_log/{0}/a.zip HTTP/1.1\r\nHost: isle\r\nAuthorization: Bearer "
           "{1}\r\nContent-Length: {2}\r\n\r\n{3}",
           attacker.id, attacker.token, kLogBytes, std::string(kLogBytes, 'z'));
     }},
    {"64 uploads from four addresses, each announcing the longest log archive and sending it slowly", 4, 64,
     [](const Account& attacker) {
       return Format(
           "PUT /storage/logs/vrx/log/game_log/{0}/a.zip HTTP/1.1\r\nHost: isle\r\nAuthorization: Bearer "
           "{1}\r\nContent-Length: {2}\r\n\r\n",
           attacker.id, attacker.token, kLogBytes);
     },
     std::string(1000, 'z')},
};

/// Sends the request from that address, and gives the status of the answer; 0 when the server closes it unanswered.
int StatusOf(const Server& server, const std::string& source, const std::string& request) {
  const int socket = TryConnectFrom(source, server.Port());
  for (size_t sent = 0; sent < request.size();) {
    const ssize_t count = ::send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (count <= 0) break;
    sent += static_cast<size_t>(count);
  }
  std::string answer;
  std::array<char, 4096> bytes{};
  for (ssize_t count = 0; (count = ::recv(socket, bytes.data(), bytes.size(), 0)) > 0;)
    answer.append(bytes.data(), static_cast<size_t>(count));
  ::close(socket);
  return answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(9, 3)) : 0;
}

/// A socket that has sent a part of its request, and waits.
class Begun {
 public:
  Begun(const Server& server, const std::string& source, const std::string& part)
      : socket_(TryConnectFrom(source, server.Port())) {
    ::send(socket_, part.data(), part.size(), MSG_NOSIGNAL);
  }
  ~Begun() { ::close(socket_); }
  Begun(const Begun&) = delete;
  Begun& operator=(const Begun&) = delete;

  /// Sends the rest and gives the answer's status.
  int Finish(const std::string& rest) {
    ::send(socket_, rest.data(), rest.size(), MSG_NOSIGNAL);
    std::string answer;
    std::array<char, 4096> bytes{};
    for (ssize_t count = 0; (count = ::recv(socket_, bytes.data(), bytes.size(), 0)) > 0;)
      answer.append(bytes.data(), static_cast<size_t>(count));
    return answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(9, 3)) : 0;
  }
  /// Whether the server has closed it by now, having answered or not.
  bool IsClosed() const {
    std::array<char, 4096> bytes{};
    for (;;) {
      const ssize_t count = ::recv(socket_, bytes.data(), bytes.size(), MSG_DONTWAIT);
      if (count > 0) continue;
      return count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    }
  }
  /// Waits until the server has closed it, and gives whether it has.
  bool AwaitClosed() const {
    for (const auto deadline = Steady::now() + kHanging; Steady::now() < deadline;) {
      if (IsClosed()) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

 private:
  int socket_;
};

/// The client's version check and web login, one after the other, as at a launch; nothing when either fails.
std::optional<Steady::duration> Launch(const Server& server, const Account& account) {
  const auto start = Steady::now();
  const HttpResponse version = Http::Fetch({server.Address() + "/api/v1/tool/check-version/", "GET", {}, {}, kHanging});
  if (!version.Ok() || !SignIn(server, "ann's phone", account.id)) return std::nullopt;
  return Steady::now() - start;
}

TEST(WebLimits, WhateverOtherAddressesSendAPlayersHeartbeatAndWebLoginAreAnsweredAtOnce) {
  const Server server({"--web-connections", "256"});
  const std::optional<Account> ann = SignIn(server, "ann's phone"), mallory = SignIn(server, "mallory's phone");
  ASSERT_TRUE(ann && mallory);
  Player player(server, *ann);
  ASSERT_TRUE(player.SignedIn());
  for (int i = 0; i < 20; ++i) player.Heartbeat();
  // Under the sanitizer, the allocator's caches of each of the 64 workers and its records of where memory was taken
  // fill over the first ten thousand or so requests served, and then stay: the optimised server stays within the same
  // few MiB over a hundred times as many. The flood that is answered fastest fills them first, so that each attack is
  // measured against a server that has served as many; what is kept for each request served still grows in every
  // attack.
  {
    const Attacker warmUp(server, kVersionFlood, *mallory);
    while (warmUp.Reopened() < 10'000) std::this_thread::sleep_for(10ms);
  }
  // The same of the long bodies: each worker frees the body that it has served into the allocator's cache of its own
  // thread, which keeps a few blocks of each size for the next, and on a busy machine more of the workers serve an
  // attack at once, each keeping its blocks. The attacks that send long bodies are played once first, each socket
  // served twice over, so that those caches hold what they keep before any attack is measured.
  constexpr size_t kLongBody = 16 << 10;
  for (const Attack& attack : kAttacks) {
    if (attack.opening(*mallory).size() < kLongBody) continue;
    const Attacker warmUp(server, attack, *mallory);
    while (warmUp.Reopened() < 2 * attack.sockets) std::this_thread::sleep_for(10ms);
  }

  for (const Attack& attack : kAttacks) {
    // The requests that the attack before, or the warming up, had sent as its sockets closed are served first: a
    // request of one of its addresses handed out during this attack would count as one of another address.
    while (server.WebConnectionsOpen() > 1) std::this_thread::sleep_for(10ms);
    const size_t before = server.ResidentBytes();
    std::vector<Steady::duration> heartbeats;
    Steady::duration longestLogin{};
    size_t most = 0;
    int unanswered = 0, refused = 0, reopened = 0;
    {
      const Attacker attacker(server, attack, *mallory);
      while (!attacker.Begun()) std::this_thread::sleep_for(10ms);
      server.TakeWaits();  // what came before
      // The player plays on, at his pace, until the server has closed one of the attack's sockets and it has come
      // again: the slow ones once their time has run out.
      for (int beat = 0; beat < 60 || attacker.Reopened() == 0; ++beat) {
        const std::optional<Steady::duration> heartbeat = player.Heartbeat();
        unanswered += heartbeat ? 0 : 1;
        heartbeats.push_back(heartbeat.value_or(Steady::duration{}));
        most = std::max(most, server.ResidentBytes());
        if (beat % 5 == 0) {
          const std::optional<Steady::duration> launch = Launch(server, *ann);
          refused += launch ? 0 : 1;
          longestLogin = std::max(longestLogin, launch.value_or(Steady::duration{}));
        }
        std::this_thread::sleep_for(100ms);
      }
      reopened = attacker.Reopened();
    }
    EXPECT_EQ(unanswered, 0) << attack.name;
    EXPECT_EQ(refused, 0) << attack.name;
    // The heartbeat waits behind a turn of each address on the server's thread and the work of two web requests; the
    // login waits for the door's pass and a request of each other address, and its work for one other's.
    const Server::Waits waits = server.TakeWaits();
    EXPECT_LT(waits.turns.longestMs, kLongestTurnMs) << attack.name;
    EXPECT_LT(waits.longestWorkMs, kLongestTurnMs) << attack.name;
    EXPECT_LT(waits.longestReadMs, kLongestTurnMs) << attack.name;
    EXPECT_LE(waits.mostWaited, attack.addresses) << attack.name;
    EXPECT_LT(most, before + 3 * kWebBytes) << attack.name;
    EXPECT_GT(reopened, 0) << attack.name;
    // What the allocator keeps at hand for the workers stays, not what the attack sent, nor anything for each request.
    const auto deadline = Steady::now() + kHanging;
    while (server.ResidentBytes() >= before + 2 * kWebBytes && Steady::now() < deadline) {
      std::this_thread::sleep_for(100ms);
    }
    const size_t after = server.ResidentBytes();
    EXPECT_LT(after, before + 2 * kWebBytes) << attack.name << ": the memory did not come back";
    std::ranges::sort(heartbeats, std::greater());
    std::cout << attack.name << ": heartbeat " << heartbeats.at(1) / 1ms << " ms, launch " << longestLogin / 1ms
              << " ms; the server's longest turn " << waits.turns.longestMs << " ms, web work " << waits.longestWorkMs
              << " ms, pass of the door " << waits.longestReadMs << " ms, most waited " << waits.mostWaited << "; "
              << (most - std::min(most, before)) / 1024 << " KiB more at most, "
              << (after - std::min(after, before)) / 1024 << " KiB after, reopened " << reopened << "\n";
  }
}

TEST(WebLimits, TheClientsLongestRequestsAreTakenAndOneByteMoreIsNot) {
  const Server server;
  const std::optional<Account> ann = SignIn(server, "ann's phone");
  ASSERT_TRUE(ann);
  const std::string line = "X-Line: ";  // with its end, 10 bytes beside what follows it
  const std::string form = Json(Json::Object{{"user_id", ann->id},
                                             {"equipment_identity", "ann's phone"},
                                             {"nickname", std::string(64, 'n')},
                                             {"url", std::string(1024, 'u')}})
                               .Dump();
  const auto padded = [](std::string json, size_t bytes) {
    return json.insert(1, std::string(bytes - json.size(), ' '));
  };
  const std::string upload =
      Format("PUT /storage/logs/vrx/log/game_log/{0}/a.zip HTTP/1.1\r\nHost: isle\r\nAuthorization: Bearer {1}\r\n",
             ann->id, ann->token);
  // The request line and "Host: isle" take 46 bytes, the blank line 2.
  const std::string start = "GET /api/v1/tool/check-version/ HTTP/1.1\r\nHost: isle\r\n";
  const std::pair<std::string, int> requests[] = {
      {Post("/api/v1/auth/login", form), 200},
      {Post("/api/v1/auth/login", padded(form, 64 << 10)), 200},
      {Post("/api/v1/auth/login", padded(form, (64 << 10) + 1)), 413},
      {start + line + std::string((8 << 10) - 10, 'a') + "\r\n\r\n", 200},
      {start + line + std::string((8 << 10) - 9, 'a') + "\r\n\r\n", 431},
      {start + Times(16, line + std::string(1012, 'a') + "\r\n").substr(0, (16 << 10) - 48 - 10) + "\r\n\r\n", 200},
      {start + Times(17, line + std::string(1012, 'a') + "\r\n") + "\r\n", 431},
      {"POST /api/v1/auth/login HTTP/1.1\r\nHost: isle\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
       411},
      {Post("/api/v1/auth/login", form, "Content-Length: 3\r\n"), 400},
      {upload + Format("Content-Length: {0}\r\n\r\n", kLogBytes) + std::string(kLogBytes, 'z'), 200},
      {upload + Format("Content-Length: {0}\r\n\r\n", kLogBytes + 1) + std::string(kLogBytes + 1, 'z'), 400},
      {upload + Format("Content-Length: {0}\r\n\r\n", kLogBytes + 2), 413},
  };
  for (const auto& [request, status] : requests) {
    EXPECT_EQ(StatusOf(server, "127.0.0.1", request), status) << request.substr(0, 200) << "... of " << request.size();
  }

  // More at once than the client makes, from one address, are all answered.
  std::vector<std::thread> launches;
  std::atomic<int> answered = 0;
  for (int i = 0; i < 12; ++i) {
    launches.emplace_back([&] { answered += Launch(server, *ann) ? 1 : 0; });
  }
  for (std::thread& launch : launches) launch.join();
  EXPECT_EQ(answered, 12);
}

TEST(WebLimits, AnAddressHoldsNoMoreThanItsShareAndACrowdMakesRoomForANewcomer) {
  const Server server({"--web-connections-per-address", "4", "--web-connections", "8", "--web-request-seconds", "60"});
  const std::optional<Account> ann = SignIn(server, "ann's phone");
  ASSERT_TRUE(ann);
  const std::string upload = Format(
      "PUT /storage/logs/vrx/log/game_log/{0}/a.zip HTTP/1.1\r\nHost: isle\r\nAuthorization: Bearer {1}\r\n"
      "Content-Length: {2}\r\n\r\n",
      ann->id, ann->token, kLogBytes);
  // Of what long bodies may hold, an address holds a quarter: two archives. The server reads the headers of the
  // connections that it has taken in the order in which they came, so that those of the first two are counted before
  // that of the third.
  {
    Begun first(server, "127.0.0.1", upload), second(server, "127.0.0.1", upload);
    EXPECT_EQ(StatusOf(server, "127.0.0.1", upload), 503) << "a third archive at once";
    EXPECT_EQ(first.Finish(std::string(kLogBytes, 'z')), 200);
    EXPECT_EQ(StatusOf(server, "127.0.0.1", upload + std::string(kLogBytes, 'z')), 200) << "once the first is in";
    EXPECT_EQ(second.Finish(std::string(kLogBytes, 'z')), 200);
  }

  // The server takes connections in in the order in which they came.
  std::vector<std::unique_ptr<Begun>> crowd;
  for (const char* source : {"127.0.0.2", "127.0.0.2", "127.0.0.2", "127.0.0.2", "127.0.0.2"}) {
    crowd.push_back(std::make_unique<Begun>(server, source, ""));
  }
  EXPECT_TRUE(crowd.back()->AwaitClosed()) << "a fifth connection of an address";
  crowd.pop_back();
  for (const char* source : {"127.0.0.3", "127.0.0.3", "127.0.0.3", "127.0.0.3", "127.0.0.4"}) {
    crowd.push_back(std::make_unique<Begun>(server, source, ""));
  }
  // All eight were taken: the newcomer from 127.0.0.4 took the place of the first of 127.0.0.2, which had waited
  // longest of an address with most. Once it has, the server has taken in all before the newcomer.
  EXPECT_TRUE(crowd.front()->AwaitClosed());
  for (size_t i = 1; i < crowd.size(); ++i) EXPECT_FALSE(crowd[i]->IsClosed()) << i;
  EXPECT_TRUE(Launch(server, *ann)) << "from an address of its own";
}

}  // namespace
