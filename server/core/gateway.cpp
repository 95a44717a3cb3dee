#include "server/core/gateway.h"

#include "base/debug.h"
#include "net/codec/cmd_util.h"
#include "platform/tcp.h"
#include "server/core/accounts.h"
#include "server/core/registry.h"

namespace Gateway {
namespace {

/// What one connection holds in memory at once: the frame that it is sending, the replies and pushes that it has not
/// read yet, and those withheld. A peer that would make it hold more than the limit is cut off.
size_t MostHeldBytes() { return Registry::Get().limits.connectionBytes; }
/// What the system itself may buffer of a connection each way. Left to itself it would grow its send buffer to some
/// megabytes for a peer that never reads.
constexpr int kSystemBufferBytes = 256 << 10;
/// What the system spends on each queued send beside its bytes: the queue's entry, its completion and the allocation.
/// Without it a peer that never reads the replies to its smallest frames would hold six times the limit.
constexpr size_t kSendOverhead = 112;

using Clock = std::chrono::steady_clock;

/// How long a connection that has not signed in may send no whole frame. The client sends its login as soon as it is
/// connected, and a heartbeat every 30 s while it waits, as on its account screens, so it never stays so quiet.
Clock::duration QuietTime() { return std::chrono::seconds(Registry::Get().limits.loginSeconds); }

class Session;

std::map<Service, std::unique_ptr<TcpListener>> listeners;
std::list<std::shared_ptr<Session>> sessions;
/// The open connections of each IP address.
std::map<std::string, int> connectionsFrom;
/// The connections that have not signed in, by the time at which they are looked at again; one entry each.
std::multimap<Clock::time_point, std::weak_ptr<Session>> awaitingLogin;
std::function<Fault(const MsgData&)> inspect;
std::function<void(uint32_t, const MsgData&)> watchApplied;

Service ServiceOf(int command) {
  return command > cmd::ChatBegin && command < cmd::ChatEnd ? Service::Chat : Service::Game;
}

bool IsLogin(int command) { return command == cmd::TokenLoginRequest || command == cmd::ChatLoginEvent; }

bool IsHeartbeat(int command) { return command == cmd::HeartRequest || command == cmd::ChatHeartEvent; }

template <class Login>
User Authenticate(const std::string& body) {
  const auto login = ParseOrRefuse<Login>(body);
  return Accounts::Authenticate(login.token(), login.userid());
}

/// An even flow is an outbox message: it is applied once and in order, and its flow is saved with its change.
std::string Apply(User user, const MsgData& request) {
  if (request.flow % 2 != 0) return RunCommand(user, request.cmd, request.data);
  const int saveIndex = user.Game().saveindex();
  if (request.flow <= saveIndex) return {};
  Require(request.flow - 2 == saveIndex, network::StatusSaveIndexError);
  std::string reply = RunCommand(user, request.cmd, request.data);
  user.Game().set_saveindex(request.flow);
  if (watchApplied) Store::AfterCommit([id = user.Id(), request] { watchApplied(id, request); });
  return reply;
}

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Service service, TcpSocket socket)
      : service_(service), socket_(std::move(socket)), address_(socket_.Remote().value_or(EndPoint{}).address) {}

  /// 0 until the login.
  uint32_t UserOn(Service service) const { return service == service_ ? userId_ : 0; }
  bool IsUserFrom(uint32_t userId, const std::string& address) const {
    return userId != 0 && userId_ == userId && !address.empty() && address_ == address && socket_.IsOpen();
  }
  bool Serves(Service service) const { return service == service_; }

  void Receive() {
    socket_.Receive([this](std::error_code error, std::string_view bytes) {
      const auto keepAlive = shared_from_this();
      if (error || bytes.empty()) return Close();
      for (const MsgData& request : codec_.Decode(bytes)) {
        quietUntil_ = Clock::now() + QuietTime();
        if (socket_.IsOpen()) Serve(request);
      }
      if (codec_.LostSync() || HeldBytes() > MostHeldBytes()) Close();
      if (socket_.IsOpen()) Receive();
    });
  }

  void Send(int command, int flow, const Answer& answer, bool withhold = false) {
    const MsgHeader header{.cmd = command, .flow = flow, .responseCode = static_cast<int16_t>(answer.code)};
    const std::string frame = MsgTool::Encode(header, answer.body);
    if (withhold) {
      withheld_ += frame;
      CutIfOverLimit();
    } else {
      Transmit(frame);
    }
  }

  void Release() { Transmit(std::exchange(withheld_, {})); }

  void Close() {
    socket_.Close();
    SignOut();
    if (std::exchange(counted_, false) && --connectionsFrom[address_] == 0) connectionsFrom.erase(address_);
    sessions.remove(shared_from_this());
  }

  /// Counts it among its address's connections and waits for its login.
  void Open() {
    ++connectionsFrom[address_];
    counted_ = true;
    AwaitLogin();
  }

  /// Whether it has been quiet too long without signing in, when its time has come. Otherwise it is looked at again
  /// when its time comes, unless it has signed in.
  bool IsOverdue() {
    awaited_ = false;
    if (userId_ != 0 || !socket_.IsOpen()) return false;
    if (quietUntil_ <= Clock::now()) return true;
    AwaitLogin();
    return false;
  }

  const std::string& Address() const { return address_; }

 private:
  void AwaitLogin() {
    if (std::exchange(awaited_, true)) return;
    awaitingLogin.emplace(quietUntil_, weak_from_this());
  }

  void Transmit(const std::string& bytes) {
    if (bytes.empty() || !socket_.IsOpen()) return;
    const size_t cost = bytes.size() + kSendOverhead;
    unsentBytes_ += cost;
    socket_.Send(bytes, [this, cost](std::error_code) { unsentBytes_ -= cost; });
    CutIfOverLimit();
  }

  /// The frame under way counts whole as soon as its header has come, so that a peer that announces a frame longer
  /// than the limit is cut off before it has sent it.
  size_t HeldBytes() const { return codec_.AnnouncedBytes() + unsentBytes_ + withheld_.size(); }

  /// A push may come while the sessions are walked, so the session leaves them later.
  void CutIfOverLimit() {
    if (HeldBytes() <= MostHeldBytes() || !socket_.IsOpen()) return;
    Debug::LogW(Format("Cut off a connection that held {0} bytes", HeldBytes()), "Server");
    socket_.Close();
    Tcp::Post([self = shared_from_this()] { self->Close(); });
  }

  void Serve(const MsgData& request) {
    using enum Fault::Kind;
    const Fault fault = inspect ? inspect(request) : Fault{};
    if (fault.kind == Ignore) return;
    const Answer answer = fault.kind == Reject ? Answer{fault.code} : AnswerTo(request);
    Send(CmdUtil::ReplyOf(request.cmd).value_or(cmd::LinkError), request.flow, answer, fault.kind == Withhold);
  }

  Answer AnswerTo(const MsgData& request) {
    if (ServiceOf(request.cmd) != service_) return {network::StatusRequestError};
    if (IsLogin(request.cmd)) return SignIn(request);
    if (userId_ == 0) return {IsHeartbeat(request.cmd) ? network::StatusSuccess : network::StatusNotLogin};
    const Answer answer = Attempt([&] { return Apply(User(userId_), request); });
    if (request.cmd == cmd::LogoutRequest) SignOut();
    return answer;
  }

  Answer SignIn(const MsgData& request) {
    return Attempt([&] {
      User user = service_ == Service::Game ? Authenticate<network::TokenLoginEvent>(request.data)
                                            : Authenticate<network::ChatLoginEvent>(request.data);
      Store::AfterCommit([this, id = user.Id()] { Become(id); });
      return RunCommand(user, request.cmd, request.data);
    });
  }

  /// An account is played in one place at a time.
  void Become(uint32_t userId) {
    SignOut();
    Drop(service_, userId);
    userId_ = userId;
    if (service_ == Service::Game) Store::Transact([&] { Accounts::StartOnlineTime(User(userId)); });
  }

  void SignOut() {
    if (UserOn(Service::Game) != 0) {
      Attempt([user = User(userId_)]() mutable {
        Accounts::CountOnlineTime(user);
        user.Base().set_offlinetime(ServerTime::Now());
        for (const UserHook& hook : Registry::Get().offline) hook(user);
        return std::string();
      });
    }
    userId_ = 0;
    if (socket_.IsOpen()) AwaitLogin();
  }

  Service service_;
  TcpSocket socket_;
  std::string address_;
  MsgTool codec_;
  uint32_t userId_ = 0;
  size_t unsentBytes_ = 0;
  std::string withheld_;
  Clock::time_point quietUntil_ = Clock::now() + QuietTime();
  bool awaited_ = false, counted_ = false;
};

}  // namespace

void Listen(Service service, const std::string& address, int port) try {
  listeners[service] = std::make_unique<TcpListener>(EndPoint{address, port}, [service](TcpSocket socket) {
    // So that a player whose machine has vanished does not stay online.
    socket.SetKeepAlive(std::chrono::minutes(2), std::chrono::seconds(10));
    socket.SetBufferSizes(kSystemBufferBytes, kSystemBufferBytes);
    auto session = std::make_shared<Session>(service, std::move(socket));
    // The connection closes as its socket goes.
    if (connectionsFrom[session->Address()] >= Registry::Get().limits.connectionsPerAddress) {
      Debug::LogW(
          Format("Refused a connection beyond the {0} of {1}", connectionsFrom[session->Address()], session->Address()),
          "Server");
      return;
    }
    sessions.push_back(session);
    session->Open();
    session->Receive();
  });
} catch (const std::system_error& failure) {
  throw std::runtime_error(Format("cannot listen on {0}:{1}: {2}", address, port, failure.code().message()));
}

int PortOf(Service service) { return listeners.at(service)->Port(); }

void Sweep() {
  const auto now = Clock::now();
  while (!awaitingLogin.empty() && awaitingLogin.begin()->first <= now) {
    const auto session = awaitingLogin.begin()->second.lock();
    awaitingLogin.erase(awaitingLogin.begin());
    if (!session || !session->IsOverdue()) continue;
    Debug::LogW(Format("Cut off a connection of {0} that did not sign in", session->Address()), "Server");
    session->Close();
  }
}

void Close() {
  for (const Service service : {Service::Game, Service::Chat}) Drop(service, 0);
  listeners.clear();
  awaitingLogin.clear();
}

bool IsOnline(uint32_t userId) { return OnlineUsers().contains(userId); }

bool IsSignedInFrom(uint32_t userId, const std::string& address) {
  return std::ranges::any_of(sessions, [&](const auto& session) { return session->IsUserFrom(userId, address); });
}

std::set<uint32_t> OnlineUsers() {
  std::set<uint32_t> ids;
  for (const auto& session : sessions) ids.insert(session->UserOn(Service::Game));
  ids.erase(0);
  return ids;
}

void Push(uint32_t userId, int command, const std::string& body, int code) {
  for (const auto& session : sessions) {
    if (userId != 0 && session->UserOn(Service::Chat) == userId) session->Send(command, 0, {code, body});
  }
}

void Drop(Service service, uint32_t userId) {
  for (const auto& session : std::vector(sessions.begin(), sessions.end())) {
    if (session->Serves(service) && (userId == 0 || session->UserOn(service) == userId)) session->Close();
  }
}

void SetInspector(std::function<Fault(const MsgData&)> inspector) { inspect = std::move(inspector); }

void SetApplyWatcher(std::function<void(uint32_t, const MsgData&)> watcher) { watchApplied = std::move(watcher); }

void ReleaseWithheld() {
  for (const auto& session : sessions) session->Release();
}

}  // namespace Gateway
