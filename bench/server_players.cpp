/*
 * Signs players in to a server over raw sockets and measures how long it takes to answer them. A
 * request is encoded with a fresh flow number, and the codec's replies are searched for that
 * number, so one player's calls run one at a time. Heartbeats repeats such calls on its own thread
 * and shares the waits with its callers under a mutex. MovingClock feeds real elapsed time to the
 * server from another thread.
 */
#include "server_players.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/strings.h"
#include "figures.h"

namespace {

/// Much more often than a client, so that no wait goes unseen.
constexpr auto kHeartbeatPause = std::chrono::milliseconds(5);
/// How often the server is told the time.
constexpr auto kClockStep = std::chrono::milliseconds(5);

}  // namespace

std::string AddressOf(TestServer& server, const std::string& service) {
  return server.CallWeb("/api/v1/tool/check-version/")["data"]["connect"]["server"][service].AsString();
}

int ConnectAt(const std::string& source, const std::string& at) {
  const auto address = Strings::Split(at, ':');
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
  ::inet_pton(AF_INET, source.c_str(), &local.sin_addr);
  sockaddr_in to{
      .sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(std::stoi(address[1]))), .sin_addr = {}};
  ::inet_pton(AF_INET, address[0] == "localhost" ? "127.0.0.1" : address[0].c_str(), &to.sin_addr);
  // Binding must come before connecting, or the kernel would pick the source address itself. Port
  // 0 leaves only the port to the kernel.
  if (::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(socket, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(socket);
    throw std::runtime_error("cannot reach the server from " + source);
  }
  // Without this, a small frame could be held back until earlier data is acknowledged, which would
  // add to the measured waits.
  const int on = 1;
  ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  BoundWaits(socket);
  return socket;
}

WirePlayer::WirePlayer(const std::string& at, const TestUser& user, const std::string& service, const std::string& from)
    : socket_(ConnectAt(from, at)) {
  if (service == "chat_address") {
    network::ChatLoginEvent login;
    login.set_userid(user.Id());
    login.set_token(user.Token());
    Ask(cmd::ChatLoginEvent, login, "a sign-in");
    return;
  }
  network::TokenLoginEvent login;
  login.set_userid(user.Id());
  login.set_token(user.Token());
  login.set_equipmentidentity("bench");
  Ask(cmd::TokenLoginRequest, login, "a sign-in");
}

WirePlayer::~WirePlayer() { ::close(socket_); }

int WirePlayer::Send(int command, const Schema::Record& request) {
  // Starts from 1, so the flows run 3, 5, 7 and stay odd.
  const int flow = nextFlow_ += 2;
  const std::string frame = MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow), request.SerializeAsString());
  // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end the
  // process. A partial write counts as a failure too.
  if (::send(socket_, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) {
    throw std::runtime_error("the game socket closed");
  }
  return flow;
}

// Ends when nothing is waiting, and also, without an error, when the peer has closed. The bytes
// still pass through the codec, which Try shares.
void WirePlayer::Drain() {
  char bytes[65536];
  for (ssize_t read; (read = ::recv(socket_, bytes, sizeof bytes, MSG_DONTWAIT)) > 0;) {
    codec_.Decode({bytes, static_cast<size_t>(read)});
  }
}

void WirePlayer::Ask(int command, const Schema::Record& request, const char* what) {
  if (const int code = Try(command, request); code != 0) {
    throw std::runtime_error(fmt::format("the server refused {} with {}", what, code));
  }
}

int WirePlayer::Try(int command, const Schema::Record& request, std::string* body) {
  const int flow = Send(command, request);
  // Set once, so that unrelated messages arriving meanwhile don't extend the wait.
  const auto until = std::chrono::steady_clock::now() + kLongestWait;
  for (char bytes[65536];;) {
    const size_t read = Receive(socket_, bytes, "the game socket", until);
    for (const MsgData& reply : codec_.Decode({bytes, read})) {
      // Passes over server pushes and replies to earlier Send calls.
      if (reply.flow != flow) continue;
      if (body) *body = reply.data;
      return reply.responseCode;
    }
  }
}

Heartbeats::Heartbeats(TestServer& server, const TestUser& user, const std::string& service)
    : player_(server, user, service) {
  const int command = service == "chat_address" ? int{cmd::ChatHeartEvent} : int{cmd::HeartRequest};
  thread_ = GroupThread([this, command](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      // Timed outside the lock, so that a slow reply never blocks a caller taking the waits.
      const double waited = MillisecondsOf([&] { player_.Ask(command, data::NullData(), "a heartbeat"); });
      {
        const std::scoped_lock lock(mutex_);
        longest_ = std::max(longest_, waited);
        waits_.push_back(waited);
      }
      std::this_thread::sleep_for(kHeartbeatPause);
    }
  });
}

// Resets both records: after waits of 3, 9 and 4 this gives 9, and TakeWaits called at once gives
// none of them.
double Heartbeats::TakeLongest() {
  thread_.ThrowIfFailed();
  const std::scoped_lock lock(mutex_);
  waits_.clear();
  return std::exchange(longest_, 0);
}

std::vector<double> Heartbeats::TakeWaits() {
  thread_.ThrowIfFailed();
  const std::scoped_lock lock(mutex_);
  longest_ = 0;
  return std::exchange(waits_, {});
}

void MovingClock::Move(const std::stop_token& stop) {
  for (auto moved = std::chrono::steady_clock::now(); !stop.stop_requested(); std::this_thread::sleep_for(kClockStep)) {
    const auto now = std::chrono::steady_clock::now();
    // Advances by measured time, not by kClockStep: if a round takes 7 ms, the clock moves 7 and
    // doesn't fall behind.
    server_.Advance(now - moved);
    server_.PublishTime();
    moved = now;
  }
}
