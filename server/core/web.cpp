#include "server/core/web.h"

#include <httplib.h>

#include <poll.h>

#include <future>
#include <mutex>
#include <set>

#include "base/debug.h"
#include "base/format.h"
#include "base/strings.h"
#include "platform/tcp.h"
#include "server/core/accounts.h"
#include "server/core/gateway.h"
#include "server/core/registry.h"

using namespace std::chrono_literals;

namespace {

constexpr int kBadRequest = 400;
constexpr int kUnavailable = 503;
/// The longest body of a request, unless a longer log archive is allowed, and the most that it may be then. Each
/// connection served at once may hold one.
constexpr size_t kLongestBody = 8 << 20, kLongestAllowedBody = 32 << 20;
constexpr int kTooLong = 413;
/// The time that a request is given beside its allowance, for each of these bytes.
constexpr size_t kSlowestBytesPerSecond = 4 << 10;
/// A client that takes longer to take a piece of the answer has gone.
constexpr auto kWriteTime = 5s;

using Deadline = std::chrono::steady_clock::time_point;

/// One connection, whose request must come whole by a deadline however slowly its bytes trickle in: the library's
/// own timeout counts from each byte, so that a client that sends a byte a second would hold its thread for ever.
class PacedStream final : public httplib::Stream {
 public:
  PacedStream(int socket, std::chrono::milliseconds allowance)
      : socket_(socket), start_(std::chrono::steady_clock::now()), allowance_(allowance) {}

  bool is_readable() const override { return begin_ < end_ || Await(POLLIN, ReadDeadline()); }
  bool is_writable() const override { return Await(POLLOUT, std::chrono::steady_clock::now() + kWriteTime); }

  ssize_t read(char* bytes, size_t size) override {
    if (begin_ == end_) {
      if (!Await(POLLIN, ReadDeadline())) return -1;
      const ssize_t count = TEMP_FAILURE_RETRY(::recv(socket_, buffer_.data(), buffer_.size(), 0));
      if (count <= 0) return count;
      received_ += static_cast<size_t>(count);
      begin_ = 0;
      end_ = static_cast<size_t>(count);
    }
    const size_t count = std::min(size, end_ - begin_);
    std::copy_n(buffer_.data() + begin_, count, bytes);
    begin_ += count;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* bytes, size_t size) override {
    if (!is_writable()) return -1;
    return TEMP_FAILURE_RETRY(::send(socket_, bytes, size, MSG_NOSIGNAL));
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Describe(Tcp::RemoteOf(socket_), ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Describe(Tcp::LocalOf(socket_), ip, port); }
  int socket() const override { return socket_; }

 private:
  Deadline ReadDeadline() const {
    const auto earned = std::chrono::milliseconds(received_ * 1000 / kSlowestBytesPerSecond);
    return start_ + allowance_ + earned;
  }

  bool Await(short event, Deadline deadline) const {
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd watched{socket_, event, 0};
      const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
      if (ready > 0) return true;
      if (ready < 0 && errno != EINTR) return false;
    }
  }

  static void Describe(const std::optional<EndPoint>& end, std::string& ip, int& port) {
    if (!end) return;
    ip = end->address;
    port = end->port;
  }

  int socket_;
  Deadline start_;
  std::chrono::milliseconds allowance_;
  size_t received_ = 0;
  std::array<char, 4096> buffer_{};
  size_t begin_ = 0, end_ = 0;
};

/// Serves one request on each connection, at its pace, and no more connections of one address at once than it may
/// have: those beyond are closed as soon as they come to a thread, so that one address cannot hold all the threads.
class PacedServer final : public httplib::Server {
 public:
  PacedServer(std::chrono::milliseconds allowance, int perAddress) : allowance_(allowance), perAddress_(perAddress) {}

  /// Ends the wait of every connection for the rest of its request, so that the server stops at once. Those that
  /// have theirs are still answered.
  void CutConnections() {
    const std::scoped_lock lock(mutex_);
    for (const int socket : open_) ::shutdown(socket, SHUT_RD);
  }

 private:
  bool process_and_close_socket(int socket) override {
    const std::string address = Tcp::RemoteOf(socket).value_or(EndPoint{}).address;
    bool admitted = false;
    WithLock([&] {
      admitted = servedFrom_[address] < perAddress_;
      if (admitted) ++servedFrom_[address];
    });
    bool served = false;
    if (admitted) {
      bool closed = false;
      PacedStream stream(socket, allowance_);
      WithLock([&] { open_.insert(socket); });
      served = process_request(stream, true, closed, nullptr);
      // Before the number can be another socket's.
      WithLock([&] {
        open_.erase(socket);
        if (--servedFrom_[address] == 0) servedFrom_.erase(address);
      });
    } else {
      Debug::LogW(Format("Closed a web connection beyond the {0} of {1}", perAddress_, address), "Server");
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    return served;
  }

  void WithLock(const std::function<void()>& action) {
    const std::scoped_lock lock(mutex_);
    action();
  }

  std::chrono::milliseconds allowance_;
  int perAddress_;
  std::mutex mutex_;
  std::set<int> open_;
  std::map<std::string, int> servedFrom_;  ///< The connections of each IP address that are being served.
};

struct Route {
  std::string method;
  std::string path;
  std::function<WebAnswer(const WebRequest&)> answer;

  bool Fits(const WebRequest& request) const {
    if (request.method != method) return false;
    return path.ends_with('*') ? request.path.starts_with(path.substr(0, path.size() - 1)) : request.path == path;
  }
};

std::vector<Route> routes;
std::map<std::string, int> failuresLeft;
std::unique_ptr<PacedServer> http;
std::future<void> listening;
int boundPort = 0;

WebAnswer AnswerTo(const WebRequest& request) {
  for (auto& [pathPart, times] : failuresLeft) {
    if (times <= 0 || !Strings::Contains(request.path, pathPart) || request.path.starts_with("/dev/")) continue;
    --times;
    return {.status = kUnavailable};
  }
  const auto route = std::ranges::find_if(routes, [&](const Route& candidate) { return candidate.Fits(request); });
  return route != routes.end() ? route->answer(request) : WebAnswer{.status = WebAnswer::kNotFound};
}

std::string HostOf(const httplib::Request& request) {
  const std::string host = request.get_header_value("Host");
  return host.ends_with(']') ? host : host.substr(0, host.rfind(':'));
}

/// Runs on one of the library's threads, and waits for the server's.
void Serve(const httplib::Request& from, httplib::Response& response) {
  const WebRequest request{from.method,     from.path,    {from.params.begin(), from.params.end()},
                           from.body,       HostOf(from), from.get_header_value("Authorization"),
                           from.remote_addr};
  const auto task = std::make_shared<std::packaged_task<WebAnswer()>>([&] { return AnswerTo(request); });
  std::future<WebAnswer> result = task->get_future();
  Tcp::Post([task] { (*task)(); });
  const WebAnswer answer = result.get();
  response.status = answer.status;
  response.set_content(answer.body, answer.contentType.c_str());
}

}  // namespace

Json WebRequest::BodyAsJson() const {
  const std::optional<Json> json = Json::TryParse(body);
  Require(json, network::StatusJsonCannotUnmarshal);
  return *json;
}

namespace {

constexpr std::string_view kBearer = "Bearer ";

}  // namespace

User WebRequest::Bearer() const {
  Require(authorization.starts_with(kBearer), network::StatusErrorToken);
  return Accounts::Authenticate(authorization.substr(kBearer.size()));
}

bool WebRequest::IsFrom(const User& user) const {
  if (authorization.starts_with(kBearer)) {
    Require(Bearer() == user, network::StatusErrorUserId);
    return true;
  }
  return Gateway::IsSignedInFrom(user.Id(), address);
}

void OnWeb(const std::string& method, const std::string& path, std::function<WebAnswer(const WebRequest&)> handler) {
  const auto answer = [handler](const WebRequest& request) {
    WebAnswer given;
    const Answer outcome = Attempt([&] {
      given = handler(request);
      return std::string();
    });
    return outcome.code == network::StatusSuccess ? given : WebAnswer{.status = kBadRequest};
  };
  Web::AddRoute(method, path, answer);
}

void OnWebApi(const std::string& method, const std::string& path, std::function<Json(const WebRequest&)> handler) {
  const auto answer = [handler](const WebRequest& request) {
    std::string data = "null";
    const int code = Attempt([&] { return data = handler(request).Dump(); }).code;
    return WebAnswer{fmt::format(R"({{"code":{},"data":{}}})", code, data)};
  };
  Web::AddRoute(method, path, answer);
}

void Web::Listen(const std::string& address, int port, std::chrono::milliseconds requestTime) {
  http = std::make_unique<PacedServer>(requestTime, Registry::Get().limits.webConnectionsPerAddress);
  http->new_task_queue = [] { return new httplib::ThreadPool(kConnectionsAtOnce); };
  // The library's own choice would share a taken port.
  http->set_socket_options([](int socket) {
    const int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  });
  // An upload of the longest log archive allowed is taken, and refused by its handler.
  const size_t longestLog = Registry::Get().limits.logFileBytes;
  const size_t longestBody =
      std::clamp(longestLog == 0 ? kLongestAllowedBody : longestLog + 1, kLongestBody, kLongestAllowedBody);
  http->set_tcp_nodelay(true).set_keep_alive_max_count(1).set_payload_max_length(longestBody);
  http->set_logger([](const httplib::Request& request, const httplib::Response& response) {
    if (response.status == kTooLong) Debug::LogI(Format("Refused a body too long for {0}", request.path), "Server");
  });
  http->Get(".*", Serve).Post(".*", Serve).Put(".*", Serve);
  boundPort = port == 0                                   ? http->bind_to_any_port(address.c_str())
              : http->bind_to_port(address.c_str(), port) ? port
                                                          : -1;
  if (boundPort < 0)
    throw std::system_error(errno, std::generic_category(), fmt::format("cannot listen on {}:{}", address, port));
  listening = std::async(std::launch::async, [] { http->listen_after_bind(); });
  while (!http->is_running() && listening.wait_for(1ms) != std::future_status::ready) {
  }
}

int Web::Port() { return boundPort; }

void Web::Close() {
  if (!listening.valid()) return;
  http->stop();
  // Requests under way still wait for this thread.
  while (listening.wait_for(1ms) != std::future_status::ready) {
    http->CutConnections();
    Tcp::Poll();
  }
  listening.get();
}

void Web::AddRoute(const std::string& method, const std::string& path,
                   std::function<WebAnswer(const WebRequest&)> handler) {
  routes.push_back({method, path, std::move(handler)});
}

void Web::FailNext(const std::string& pathPart, int times) { failuresLeft[pathPart] = times; }
