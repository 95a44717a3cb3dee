// Players of the server's measurements: one who speaks on a socket as the client does, and one who sends heartbeats on
// a thread of his own and notes how long each waits; and the clock that they play by.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "groups/groups.h"
#include "net/codec/msg_tool.h"
#include "support/server/test_server.h"

/// The "host:port" of a service that the version answer names: "game_address" or "chat_address".
std::string AddressOf(TestServer& server, const std::string& service);

/// A blocking socket from that loopback address to "host:port", which sends each frame as it is written: a player's
/// phone has an address of its own. Its reads and writes wait `kLongestWait` at most.
int ConnectAt(const std::string& source, const std::string& at);

/// A player on the game socket, who speaks as the client does and waits for each reply, `kLongestWait` at most.
class WirePlayer {
 public:
  /// On the game socket, or on the chat socket with `service` "chat_address", from that loopback address.
  WirePlayer(TestServer& server, const TestUser& user, const std::string& service = "game_address",
             const std::string& from = "127.0.0.1")
      : WirePlayer(AddressOf(server, service), user, service, from) {}
  /// At that address, "host:port", of the service.
  WirePlayer(const std::string& at, const TestUser& user, const std::string& service,
             const std::string& from = "127.0.0.1");
  WirePlayer(const WirePlayer&) = delete;
  ~WirePlayer();

  /// Sends without waiting for the reply, and gives its flow.
  int Send(int command, const Schema::Record& request);
  /// Reads and drops what has come.
  void Drain();
  /// Throws unless the reply's code is 0.
  void Ask(int command, const Schema::Record& request, const char* what);
  /// The reply's code, and its body into `body`.
  int Try(int command, const Schema::Record& request = data::NullData(), std::string* body = nullptr);

 private:
  int socket_ = -1;
  int nextFlow_ = 1;
  MsgTool codec_;
};

/// Another player, who sends a heartbeat every few milliseconds, on a thread of his own, on the game socket or with
/// `service` "chat_address" on the chat socket. A heartbeat refused, or a socket closed, fails the group at the next
/// look at his waits.
class Heartbeats {
 public:
  Heartbeats(TestServer& server, const TestUser& user, const std::string& service = "game_address");

  /// The longest wait since the last call.
  double TakeLongest();
  /// Every wait since the last call.
  std::vector<double> TakeWaits();

 private:
  WirePlayer player_;
  std::mutex mutex_;
  double longest_ = 0;
  std::vector<double> waits_;
  /// Last, so that it stops before what it notes goes.
  GroupThread thread_;
};

/// The server's clock is the bench's, which stands still unless it is moved. While it lives, a thread of its own moves
/// it with the time that passes and tells the server every few milliseconds, whatever the other calls wait for, so that
/// the channels cool down for the crowd as they do for players: with the clock moved only between the honest player's
/// logins, it stood still until the first of them, as long as the burst held the server, and lagged a login and a pause
/// behind, so that a sender who had said his burst and waited a cooling after its answer was refused his next lines.
/// Nothing else may call the server meanwhile, for each call tells it the time too.
class MovingClock {
 public:
  explicit MovingClock(TestServer& server)
      : server_(server), thread_([this](const std::stop_token& stop) { Move(stop); }) {}
  MovingClock(const MovingClock&) = delete;

  /// Throws what has failed to move the clock, if anything has.
  void ThrowIfFailed() const { thread_.ThrowIfFailed(); }

 private:
  void Move(const std::stop_token& stop);

  TestServer& server_;
  GroupThread thread_;
};
