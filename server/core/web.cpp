#include "server/core/web.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <mutex>
#include <semaphore>
#include <thread>

#include "base/debug.h"
#include "base/format.h"
#include "base/strings.h"
#include "platform/stream_sockets.h"
#include "platform/tcp.h"
#include "server/core/accounts.h"
#include "server/core/gateway.h"
#include "server/core/registry.h"
#include "server/core/server_log.h"

using namespace std::chrono_literals;

namespace {

constexpr int kBadRequest = 400, kLengthRequired = 411, kTooLong = 413, kHeaderTooLong = 431, kInternalError = 500,
              kUnavailable = 503;
/// A header's lines, and the whole of it. The client's come to a few hundred bytes, its longest line being the address
/// of a chat line's translation.
constexpr size_t kLongestHeaderLine = 8 << 10, kLongestHeader = 16 << 10;
/// The time that a request is given beside its allowance, for each of these bytes of the body that it announces.
constexpr size_t kSlowestBytesPerSecond = 4 << 10;
/// A client that takes longer to take a piece of the answer has gone.
constexpr auto kWriteTime = 5s;
/// How long a refused connection is still read, and what it sends dropped, so that a client that is still sending
/// reads the answer rather than a reset.
constexpr auto kLingerTime = 2s;
/// Requests of one address that are served at once. A client makes at most 6 at once.
constexpr int kServedPerAddress = 8;
/// Requests whose work is handed to the server's thread at once. The others wait here, and not in its queue, so that a
/// heartbeat that comes meanwhile waits behind no more than these.
constexpr std::ptrdiff_t kTurnsAtOnce = 2;
/// The share of the bodies longer than a form that one address may hold: two uploads of the longest log
/// archive, as two devices of a household may send at once.
constexpr size_t kAddressShare = 4;
/// Connections taken in before the door reads again.
constexpr int kTakenAtOnce = 32;
/// What a worker reads of a file that it sends at once: all the downloads together hold no more than the workers'
/// pieces, 4 MiB, where reading each file whole would hold it whole, 16 MB for a long resource, until it was read.
constexpr size_t kFilePieceBytes = 64 << 10;

using Steady = std::chrono::steady_clock;

/// The time that the calling thread has run, which a busy machine does not stretch as it does the clock's.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// What the web side has accounted since it was last asked.
std::mutex accountsMutex;
Web::Turns accounts;

void Account(const std::function<void(Web::Turns&)>& change) {
  const std::scoped_lock lock(accountsMutex);
  change(accounts);
}

struct Route {
  std::string method;
  std::string path;
  std::function<WebAnswer(const WebRequest&)> answer;
  size_t longestBody = Web::kLongestForm;
  bool readsJson = false;

  bool Fits(const std::string& requestMethod, std::string_view requestPath) const {
    if (requestMethod != method) return false;
    return path.ends_with('*') ? requestPath.starts_with(path.substr(0, path.size() - 1)) : requestPath == path;
  }
};

/// Made as the features are set up, before the server listens, and only read after.
std::vector<Route> routes;

const Route* RouteOf(const std::string& method, std::string_view path) {
  const auto route = std::ranges::find_if(routes, [&](const Route& candidate) { return candidate.Fits(method, path); });
  return route != routes.end() ? &*route : nullptr;
}

/// A request that has come whole, with all that it holds of the web side's budget.
struct Arrival {
  int socket = -1;
  std::string address;
  std::string bytes;
  size_t held = 0;
};

/// Gives the library a request that has come whole, and writes its answer, however slowly the client takes it.
class RequestStream final : public httplib::Stream {
 public:
  RequestStream(int socket, std::string request) : socket_(socket), request_(std::move(request)) {}

  bool is_readable() const override { return begin_ < request_.size(); }
  bool is_writable() const override { return Await(Steady::now() + kWriteTime); }

  ssize_t read(char* bytes, size_t size) override {
    const size_t count = std::min(size, request_.size() - begin_);
    std::copy_n(request_.data() + begin_, count, bytes);
    begin_ += count;
    // The library has its own copy of the body by now.
    if (begin_ == request_.size()) {
      std::string().swap(request_);
      begin_ = 0;
    }
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* bytes, size_t size) override {
    for (;;) {
      if (!is_writable()) return -1;
      if (const auto count = StreamSockets::Send(socket_, {bytes, size})) return *count;
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Describe(Tcp::RemoteOf(socket_), ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Describe(Tcp::LocalOf(socket_), ip, port); }
  int socket() const override { return socket_; }

 private:
  bool Await(Steady::time_point deadline) const {
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Steady::now());
      if (left.count() <= 0) return false;
      const StreamSockets::Readiness readiness = StreamSockets::WaitWritable(socket_, left);
      if (readiness != StreamSockets::Readiness::NotYet) return readiness == StreamSockets::Readiness::Ready;
    }
  }

  static void Describe(const std::optional<EndPoint>& end, std::string& ip, int& port) {
    if (!end) return;
    ip = end->address;
    port = end->port;
  }

  int socket_;
  std::string request_;
  size_t begin_ = 0;
};

/// The library reads and answers one request that has come whole.
class Library final : public httplib::Server {
 public:
  /// The library writes the pieces of an answer from a file only while it deems itself listening, which it does not
  /// here: the door listens. A number that no descriptor has stands for its listener, which nothing closes.
  Library() { svr_sock_ = std::numeric_limits<int>::max(); }

  bool Answer(httplib::Stream& stream) {
    bool closed = false;
    return process_request(stream, true, closed, nullptr);
  }
};

/// The method, the path and the length of the body, as far as the wait for the body needs them; the library reads the
/// rest. None when the header is not one.
struct Head {
  std::string method;
  std::string path;
  size_t bodyBytes = 0;
  bool chunked = false;
};

std::optional<Head> ReadHead(std::string_view header) {
  std::vector<std::string> lines = Strings::Split(header, '\n');
  for (std::string& line : lines) {
    if (line.ends_with('\r')) line.pop_back();
  }
  const std::vector<std::string> start = Strings::Split(lines.at(0), ' ');
  if (start.size() != 3 || start[0].empty() || !start[1].starts_with('/')) return std::nullopt;
  Head head{start[0], start[1].substr(0, start[1].find('?'))};
  std::optional<size_t> length;
  for (size_t i = 1; i < lines.size(); ++i) {
    const size_t colon = lines[i].find(':');
    if (colon == std::string::npos) continue;
    const std::string name = Strings::ToLower(lines[i].substr(0, colon));
    const std::string_view value = Strings::Trim(std::string_view(lines[i]).substr(colon + 1));
    if (name == "transfer-encoding") head.chunked = true;
    if (name != "content-length") continue;
    const std::optional<size_t> stated =
        !value.empty() && value.size() <= 18 && std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; })
            ? Strings::Parse<size_t>(value)
            : std::nullopt;
    if (!stated || (length && *length != *stated)) return std::nullopt;
    length = stated;
  }
  head.bodyBytes = length.value_or(0);
  return head;
}

std::string_view Reason(int status) {
  switch (status) {
    case kBadRequest:
      return "Bad Request";
    case kLengthRequired:
      return "Length Required";
    case kTooLong:
      return "Payload Too Large";
    case kHeaderTooLong:
      return "Request Header Fields Too Large";
    default:
      return "Service Unavailable";
  }
}

/// What the web side holds for one address.
struct Load {
  int open = 0;     ///< Connections, from their coming until they are closed.
  int served = 0;   ///< Requests on a worker.
  size_t held = 0;  ///< Of bodies longer than a form.
};

/// A connection whose request is still coming.
struct Pending {
  int socket = -1;
  std::string address;
  Steady::time_point start, deadline;
  std::string bytes;
  size_t headerEnd = 0;  ///< Past the blank line, once it has come.
  size_t whole = 0;      ///< The header and the body, once the header has come.
  size_t lineStart = 0;
  size_t held = 0;
  bool lingering = false;  ///< Answered with a refusal, and read on for a while.
  bool done = false;
};

/// The web side: one thread, the door, takes the connections in and waits for their requests to come whole, each
/// holding no more than its bytes; workers then serve them, by address in turn, and hand the work of each to the
/// server's thread. What the requests hold is bounded for all of them and for each address.
class Side {
 public:
  Side(int listener, std::chrono::milliseconds allowance) : listener_(listener), allowance_(allowance) {
    const Limits& limits = Registry::Get().limits;
    mostOpen_ = limits.webConnections;
    mostOpenFrom_ = limits.webConnectionsPerAddress;
    mostHeld_ = limits.webBytes;
    library_.set_tcp_nodelay(true).set_keep_alive_max_count(1).set_payload_max_length(Web::kLongestBody);
    library_.Get(".*", Serve).Post(".*", Serve).Put(".*", Serve);
    door_ = std::thread([this] { Door(); });
    for (size_t i = 0; i < Web::kConnectionsAtOnce; ++i) workers_.emplace_back([this] { Work(); });
  }

  /// Serves what has come whole, and closes the others. The server's thread runs the work that they hand it meanwhile.
  ~Side() {
    stopping_ = true;
    wake_.Ring();
    door_.join();
    {
      const std::scoped_lock lock(mutex_);
      doorClosed_ = true;
    }
    ready_.notify_all();
    while (working_ > 0) Tcp::Poll(1ms);
    for (std::thread& worker : workers_) worker.join();
    StreamSockets::Close(listener_);
  }

  Side(const Side&) = delete;
  Side& operator=(const Side&) = delete;

  Web::Held TakeHeld() {
    const std::scoped_lock lock(mutex_);
    return {.now = held_, .most = std::exchange(peakHeld_, held_)};
  }

  int Open() {
    const std::scoped_lock lock(mutex_);
    return open_;
  }

 private:
  static void Serve(const httplib::Request& from, httplib::Response& response);
  static void SendFile(const WebAnswer& answer, httplib::Response& response);

  /// Once its work is done, before its answer is written: the next request that the client sends as soon as it has
  /// read it finds the room.
  static void LetGoOfBody() {
    if (!serving || serving->held == 0) return;
    Side& side = *servingSide;
    side.WithLock([&] {
      side.held_ -= serving->held;
      side.loads_[serving->address].held -= serving->held;
    });
    serving->held = 0;
  }

  /// The request that this worker serves, and for whom.
  static thread_local Arrival* serving;
  static thread_local Side* servingSide;

  void Door() {
    std::vector<Pending> pending;
    while (!stopping_) {
      std::vector<StreamSockets::Watched> watched{{.socket = wake_.Socket()}, {.socket = listener_}};
      Steady::time_point next = Steady::now() + 1s;
      for (const Pending& connection : pending) {
        watched.push_back({.socket = connection.socket});
        next = std::min(next, connection.deadline);
      }
      const auto patience = std::chrono::ceil<std::chrono::milliseconds>(next - Steady::now());
      if (!StreamSockets::WaitReadable(watched, patience)) break;
      const auto start = ThreadTime();
      if (watched[0].stirred) wake_.Drain();
      const size_t known = pending.size();
      if (watched[1].stirred) Accept(pending);
      for (size_t i = 0; i < known; ++i) {
        // One that made room for a newcomer is closed, and its number may be the newcomer's.
        if (watched[i + 2].stirred && !pending[i].done) Receive(pending[i]);
      }
      const auto now = Steady::now();
      for (Pending& connection : pending) {
        if (!connection.done && now >= connection.deadline) Drop(connection);
      }
      std::erase_if(pending, [](const Pending& connection) { return connection.done; });
      const auto spent = ThreadTime() - start;
      Account([&](Web::Turns& noted) { noted.longestRead = std::max(noted.longestRead, spent); });
    }
    for (Pending& connection : pending) Drop(connection);
  }

  /// A few at a time, so that a crowd that comes as fast as it is taken in does not keep the door from reading.
  void Accept(std::vector<Pending>& pending) {
    for (int taken = 0; taken < kTakenAtOnce; ++taken) {
      const std::optional<int> accepted = StreamSockets::Accept(listener_);
      if (!accepted) return;
      const int socket = *accepted;
      const std::string address = Tcp::RemoteOf(socket).value_or(EndPoint{}).address;
      bool admitted = false, full = false;
      WithLock([&] {
        admitted = !loads_.contains(address) || loads_[address].open < mostOpenFrom_;
        full = open_ >= mostOpen_;
      });
      // When all are taken, the one that has waited longest for its request, of the address that holds most, makes
      // room: a request that comes whole at once, as a client's does, is never held back by a crowd of slow ones.
      if (admitted && full) admitted = MakeRoom(pending);
      if (!admitted) {
        Warn(Format("Closed a web connection beyond the {0} of {1} or the {2} of all", mostOpenFrom_, address,
                    mostOpen_));
        StreamSockets::Close(socket);
        continue;
      }
      WithLock([&] {
        ++open_;
        ++loads_[address].open;
      });
      const auto now = Steady::now();
      pending.push_back({.socket = socket, .address = address, .start = now, .deadline = now + allowance_});
    }
  }

  bool MakeRoom(std::vector<Pending>& pending) {
    Pending* chosen = nullptr;
    int most = 0;
    WithLock([&] {
      for (Pending& connection : pending) {
        if (connection.done) continue;
        const int open = loads_[connection.address].open;
        if (open > most || (open == most && chosen && connection.start < chosen->start)) {
          chosen = &connection;
          most = open;
        }
      }
    });
    if (!chosen) return false;
    Drop(*chosen);
    return true;
  }

  void Receive(Pending& connection) {
    std::array<char, 16 << 10> chunk{};
    const std::optional<size_t> count = StreamSockets::Receive(connection.socket, chunk);
    if (!count) return;
    if (*count == 0) return Drop(connection);
    if (connection.lingering) return;
    const std::string_view bytes(chunk.data(), *count);
    if (connection.headerEnd == 0) {
      const size_t old = connection.bytes.size();
      connection.bytes += bytes;
      for (size_t end = connection.bytes.find('\n', old); end != std::string::npos;
           end = connection.bytes.find('\n', end + 1)) {
        if (end + 1 - connection.lineStart > kLongestHeaderLine) return Refuse(connection, kHeaderTooLong);
        const bool blank = end == connection.lineStart + 1 && connection.bytes[connection.lineStart] == '\r';
        connection.lineStart = end + 1;
        if (blank) {
          connection.headerEnd = end + 1;
          break;
        }
      }
      if (connection.headerEnd == 0) {
        if (connection.bytes.size() - connection.lineStart > kLongestHeaderLine ||
            connection.bytes.size() > kLongestHeader)
          return Refuse(connection, kHeaderTooLong);
        return;
      }
      if (connection.headerEnd > kLongestHeader) return Refuse(connection, kHeaderTooLong);
      if (!TakeHead(connection)) return;
    } else {
      connection.bytes += bytes.substr(0, connection.whole - std::min(connection.whole, connection.bytes.size()));
    }
    if (connection.bytes.size() < connection.whole) return;
    connection.bytes.resize(connection.whole);
    HandOver(connection);
  }

  /// Once the header has come: how long the body is, whether the route takes it, and how long it may take to come.
  bool TakeHead(Pending& connection) {
    const std::optional<Head> head = ReadHead(std::string_view(connection.bytes).substr(0, connection.headerEnd));
    if (!head) {
      Refuse(connection, kBadRequest);
      return false;
    }
    // The client always says how long its body is.
    if (head->chunked) {
      Refuse(connection, kLengthRequired);
      return false;
    }
    const Route* route = RouteOf(head->method, head->path);
    if (head->bodyBytes > (route ? route->longestBody : Web::kLongestForm)) {
      // The path is the peer's to choose, and may be as long as a header.
      Warn(Format("Refused a body of {0} bytes too long for its route from {1}", head->bodyBytes, connection.address));
      Refuse(connection, kTooLong);
      return false;
    }
    connection.whole = connection.headerEnd + head->bodyBytes;
    // A form is bounded by the number of connections; a longer body is counted whole as soon as it is announced.
    if (head->bodyBytes > Web::kLongestForm && !Charge(connection, head->bodyBytes)) {
      Warn(Format("Refused a body of {0} bytes from {1}, beyond what the web requests may hold", head->bodyBytes,
                  connection.address));
      Refuse(connection, kUnavailable);
      return false;
    }
    connection.bytes.reserve(connection.whole);
    const auto earned = std::chrono::milliseconds(head->bodyBytes * 1000 / kSlowestBytesPerSecond);
    connection.deadline = connection.start + allowance_ + earned;
    return true;
  }

  /// Counts the bytes of a body longer than a form, unless they are more than the web side or its address may hold.
  bool Charge(Pending& connection, size_t bytes) {
    bool fits = false;
    WithLock([&] {
      Load& load = loads_[connection.address];
      fits = held_ + bytes <= mostHeld_ && load.held + bytes <= mostHeld_ / kAddressShare;
      if (!fits) return;
      held_ += bytes;
      load.held += bytes;
      peakHeld_ = std::max(peakHeld_, held_);
    });
    if (fits) connection.held += bytes;
    return fits;
  }

  /// Answers with the status at once, and lets go of what the request held.
  void Refuse(Pending& connection, int status) {
    const std::string answer =
        fmt::format("HTTP/1.1 {} {}\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", status, Reason(status));
    StreamSockets::Send(connection.socket, answer);
    StreamSockets::EndSending(connection.socket);
    Release(connection.address, connection.held, false);
    connection.held = 0;
    std::string().swap(connection.bytes);
    connection.lingering = true;
    connection.deadline = Steady::now() + kLingerTime;
  }

  void Drop(Pending& connection) {
    StreamSockets::Close(connection.socket);
    Release(connection.address, connection.held, true);
    connection.done = true;
  }

  void HandOver(Pending& connection) {
    WithLock([&] {
      waiting_[connection.address].push_back(
          {connection.socket, connection.address, std::move(connection.bytes), connection.held});
      if (std::ranges::find(turns_, connection.address, &Turn::address) == turns_.end()) {
        turns_.push_back({connection.address, handedOut_});
      }
    });
    connection.done = true;
    ready_.notify_one();
  }

  void Release(const std::string& address, size_t bytes, bool closed) {
    WithLock([&] {
      Load& load = loads_[address];
      held_ -= bytes;
      load.held -= bytes;
      if (closed) {
        --open_;
        --load.open;
      }
      if (load.open == 0) loads_.erase(address);
    });
  }

  /// The first request of the first address in turn that may have one more served.
  std::optional<Arrival> NextArrival() {
    for (auto turn = turns_.begin(); turn != turns_.end(); ++turn) {
      Load& load = loads_[turn->address];
      // What an address waits while it has as many served as it may is its own doing.
      if (load.served >= kServedPerAddress) {
        turn->since = handedOut_;
        continue;
      }
      const std::string address = turn->address;
      const uint64_t waited = handedOut_ - turn->since;
      Account([&](Web::Turns& noted) { noted.mostWaited = std::max(noted.mostWaited, waited); });
      ++handedOut_;
      turns_.erase(turn);
      std::deque<Arrival>& queue = waiting_[address];
      Arrival arrival = std::move(queue.front());
      queue.pop_front();
      if (queue.empty()) {
        waiting_.erase(address);
      } else {
        turns_.push_back({address, handedOut_});
      }
      ++load.served;
      return arrival;
    }
    return std::nullopt;
  }

  void Work() {
    for (;;) {
      std::optional<Arrival> arrival;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return (arrival = NextArrival()) || (doorClosed_ && waiting_.empty()); });
      }
      if (!arrival) break;
      {
        RequestStream stream(arrival->socket, std::move(arrival->bytes));
        serving = &*arrival;
        servingSide = this;
        library_.Answer(stream);
        serving = nullptr;
      }
      WithLock([&] {
        Load& load = loads_[arrival->address];
        --load.served;
        --open_;
        --load.open;
        held_ -= arrival->held;
        load.held -= arrival->held;
        if (load.open == 0) loads_.erase(arrival->address);
      });
      StreamSockets::ShutDown(arrival->socket);
      StreamSockets::Close(arrival->socket);
      // An address that had as many served as it may can have another now.
      ready_.notify_all();
    }
    --working_;
  }

  void WithLock(const std::function<void()>& action) {
    const std::scoped_lock lock(mutex_);
    action();
  }

  /// Once a second at most, so that a crowd of connections fills no log.
  void Warn(const std::string& line) {
    const auto now = Steady::now();
    if (now - lastWarning_ < 1s) return;
    lastWarning_ = now;
    Debug::LogW(line, "Server");
  }

  int listener_;
  std::chrono::milliseconds allowance_;
  int mostOpen_ = 0, mostOpenFrom_ = 0;
  size_t mostHeld_ = 0;
  StreamSockets::Wakeup wake_;
  Library library_;
  std::atomic<bool> stopping_ = false;
  std::atomic<int> working_ = Web::kConnectionsAtOnce;
  Steady::time_point lastWarning_;

  std::mutex mutex_;
  std::condition_variable ready_;
  bool doorClosed_ = false;
  int open_ = 0;
  size_t held_ = 0, peakHeld_ = 0;
  std::map<std::string, Load> loads_;
  std::map<std::string, std::deque<Arrival>> waiting_;
  /// An address whose requests wait, and the count of requests handed to workers when it began to wait for its turn.
  struct Turn {
    std::string address;
    uint64_t since = 0;
  };
  std::deque<Turn> turns_;  ///< In the order in which they are served.
  uint64_t handedOut_ = 0;  ///< Requests handed to workers.

  std::thread door_;
  std::vector<std::thread> workers_;
};

thread_local Arrival* Side::serving = nullptr;
thread_local Side* Side::servingSide = nullptr;
std::map<std::string, int> failuresLeft;
std::unique_ptr<Side> side;
int boundPort = 0;
std::counting_semaphore<kTurnsAtOnce> turns{kTurnsAtOnce};

WebAnswer AnswerTo(const WebRequest& request, const Route* route) {
  for (auto& [pathPart, times] : failuresLeft) {
    if (times <= 0 || !Strings::Contains(request.path, pathPart) || request.path.starts_with("/dev/")) continue;
    --times;
    return {.status = kUnavailable};
  }
  return route ? route->answer(request) : WebAnswer{.status = WebAnswer::kNotFound};
}

std::string HostOf(const httplib::Request& request) {
  const std::string host = request.get_header_value("Host");
  return host.ends_with(']') ? host : host.substr(0, host.rfind(':'));
}

/// Runs on a worker, which reads the body, and waits for the server's thread to do the work.
void Side::Serve(const httplib::Request& from, httplib::Response& response) {
  // The library is done with its request, whose body need not be copied.
  WebRequest request{from.method,
                     from.path,
                     {from.params.begin(), from.params.end()},
                     std::move(const_cast<httplib::Request&>(from).body),
                     HostOf(from),
                     from.get_header_value("Authorization"),
                     from.remote_addr};
  request.language = from.get_header_value("Accept-Language");
  const Route* route = RouteOf(request.method, request.path);
  if (route && route->readsJson && !request.body.empty()) request.json = Json::TryParse(request.body);
  const auto task = std::make_shared<std::packaged_task<WebAnswer()>>([&] { return AnswerTo(request, route); });
  std::future<WebAnswer> result = task->get_future();
  turns.acquire();
  Tcp::Post([task] {
    const auto start = ThreadTime();
    (*task)();
    const auto spent = ThreadTime() - start;
    Account([&](Web::Turns& noted) { noted.longestWork = std::max(noted.longestWork, spent); });
  });
  WebAnswer answer = result.get();
  turns.release();
  if (answer.finishOnWorker) {
    try {
      answer.finishOnWorker(answer);
    } catch (const std::exception& failure) {
      Debug::LogW(Format("Could not finish {0}: {1}", request.path, failure.what()), "Server");
      answer = {.status = kInternalError};
    }
  }
  std::string().swap(request.body);
  LetGoOfBody();
  if (!answer.file.empty()) return SendFile(answer, response);
  response.status = answer.status;
  response.set_content(answer.body, answer.contentType);
}

void Side::SendFile(const WebAnswer& answer, httplib::Response& response) {
  auto file = std::make_shared<std::ifstream>(answer.file, std::ios::binary);
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(answer.file, error);
  if (!*file || error) {
    response.status = WebAnswer::kNotFound;
    return;
  }
  response.status = answer.status;
  response.set_content_provider(bytes, answer.contentType,
                                [file](size_t offset, size_t length, httplib::DataSink& sink) {
                                  std::string piece(std::min(length, kFilePieceBytes), '\0');
                                  file->seekg(static_cast<std::streamoff>(offset));
                                  file->read(piece.data(), static_cast<std::streamsize>(piece.size()));
                                  const auto count = static_cast<size_t>(file->gcount());
                                  return count > 0 && sink.write(piece.data(), count);
                                });
}

void Register(Route route) { routes.push_back(std::move(route)); }

}  // namespace

Json WebRequest::BodyAsJson() const {
  const std::optional<Json> parsed = json ? json : Json::TryParse(body);
  Require(parsed, network::StatusJsonCannotUnmarshal);
  return *parsed;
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

namespace {

/// Runs the web request's work as `Attempt` does. A refusal is told as the game's are, once a while for each address
/// and kind, the route and the code being its kind: a peer that sends what is refused as fast as it is answered fills
/// no log.
Answer AttemptFor(const WebRequest& request, const std::string& route, const std::function<std::string()>& work) {
  Answer answer = Attempt(work, false);
  if (!answer.refusal.empty()) {
    ServerLog::Refused(Debug::Severity::Info, request.address, Format("web {0} {1}", route, answer.code),
                       answer.refusal);
  }
  return answer;
}

}  // namespace

void OnWeb(const std::string& method, const std::string& path, std::function<WebAnswer(const WebRequest&)> handler,
           size_t longestBody) {
  const auto answer = [handler, route = method + " " + path](const WebRequest& request) {
    WebAnswer given;
    const Answer outcome = AttemptFor(request, route, [&] {
      given = handler(request);
      return std::string();
    });
    return outcome.code == network::StatusSuccess ? given : WebAnswer{.status = kBadRequest};
  };
  Web::AddRoute(method, path, answer, longestBody);
}

void OnWebApi(const std::string& method, const std::string& path, std::function<Json(const WebRequest&)> handler,
              size_t longestBody) {
  const auto answer = [handler, route = method + " " + path](const WebRequest& request) {
    std::string data = "null";
    const int code = AttemptFor(request, route, [&] { return data = handler(request).Dump(); }).code;
    return WebAnswer{fmt::format(R"({{"code":{},"data":{}}})", code, data)};
  };
  Register({method, path, answer, longestBody, true});
}

void Web::Listen(const std::string& address, int port, std::chrono::milliseconds requestTime) {
  const int listener = StreamSockets::Listen(address, port);
  boundPort = Tcp::LocalOf(listener).value_or(EndPoint{}).port;
  side = std::make_unique<Side>(listener, requestTime);
}

int Web::Port() { return boundPort; }

void Web::Close() { side.reset(); }

Web::Held Web::TakeHeld() { return side ? side->TakeHeld() : Held{}; }

void Web::AddRoute(const std::string& method, const std::string& path,
                   std::function<WebAnswer(const WebRequest&)> handler, size_t longestBody) {
  Register({method, path, std::move(handler), longestBody});
}

void Web::FailNext(const std::string& pathPart, int times) { failuresLeft[pathPart] = times; }

int Web::OpenConnections() { return side ? side->Open() : 0; }

Web::Turns Web::TakeTurns() {
  const std::scoped_lock lock(accountsMutex);
  return std::exchange(accounts, {});
}
