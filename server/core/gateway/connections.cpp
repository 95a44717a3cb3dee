// The connections: the listeners, their opening, those open of each address and those signed in, their looks, and
// their closing.
#include "server/core/gateway/internal.h"

#include "base/debug.h"
#include "server/core/server_log.h"

namespace Gateway::internal {

namespace {

/// Makes room for one more connection that has not signed in, when as many as may be are open: the oldest of the
/// address that holds most of them goes, which is never one of a player who signs in as the client does.
void MakeRoomForUnsigned() {
  if (unsignedOpen < Registry::Get().limits.unsignedConnections) return;
  std::map<std::string, int> unsignedFrom;
  int count = 0;
  for (const auto& session : sessions) {
    if (session->IsSignedIn() || !session->IsOpen()) continue;
    ++unsignedFrom[session->Address()];
    ++count;
  }
  if (count < Registry::Get().limits.unsignedConnections) return;
  const auto most = std::ranges::max_element(unsignedFrom, {}, [](const auto& entry) { return entry.second; });
  for (const auto& session : sessions) {
    if (session->IsSignedIn() || !session->IsOpen() || session->Address() != most->first) continue;
    return session->Cut(Format("had not signed in, among the {0} of all addresses that had not", count),
                        "among too many not signed in");
  }
}

}  // namespace

bool Session::IsUserFrom(uint32_t userId, const std::string& address) const {
  return userId != 0 && userId_ == userId && !address.empty() && address_ == address && open_;
}

void Session::Close() {
  open_ = false;
  CountUnsigned();
  socket_.Close();
  // What a peer that has gone sent before it went is answered to nobody.
  waiting_.clear();
  waitingBytes_ = 0;
  gathered_.clear();
  gatheredBytes_ = 0;
  repliesHeld_.clear();
  behind_ = {};
  behindOwn_ = {};
  behindBytes_ = 0;
  replyBehind_ = false;
  SignOut();
  Uncount();
  if (std::exchange(counted_, false) && --connectionsFrom[address_] == 0) connectionsFrom.erase(address_);
  LetGoOf(std::exchange(turns_, {}));
  sessions.remove(shared_from_this());
}

void Session::Open() {
  ++connectionsFrom[address_];
  counted_ = true;
  CountUnsigned();
  turns_ = TurnsOf(address_);
  LookAgain();
}

std::string Session::Overdue(Clock::time_point lookedFor) {
  if (lookedFor != lookAt_ || !open_) return {};  // another look stands for this one
  lookAt_ = Clock::time_point::max();
  const auto now = Clock::now();
  if (userId_ == 0 && quietUntil_ <= now) return "did not sign in";
  if (userId_ == 0 && signInBy_ <= now) return "did not sign in in time";
  if (codec_.UnfinishedBytes() > 0 && frameBy_ <= now) return "did not finish its frame";
  LookAgain();
  return {};
}

void Session::Cut(const std::string& why, std::string_view kind) {
  if (!open_) return;
  ServerLog::Refused(Debug::Severity::Warning, address_, kind.empty() ? std::string_view(why) : kind,
                     Format("Cut off a connection of {0} that {1}", address_, why));
  open_ = false;
  CountUnsigned();
  socket_.Close();
  Uncount();
  Tcp::Post([self = shared_from_this()] { self->Close(); });
}

void Session::Lost() {
  open_ = false;
  CountUnsigned();
  socket_.Close();
  Uncount();
  Tcp::Post([self = shared_from_this()] { self->Close(); });
}

Clock::time_point Session::NextLook() const {
  Clock::time_point next = Clock::time_point::max();
  if (userId_ == 0) next = std::min({next, quietUntil_, signInBy_});
  if (codec_.UnfinishedBytes() > 0) next = std::min(next, frameBy_);
  return next;
}

void Session::LookAgain() {
  const Clock::time_point next = NextLook();
  if (next >= lookAt_ || !open_) return;
  lookAt_ = next;
  lookAgain.emplace(next, weak_from_this());
}

void Session::CountUnsigned() {
  const bool isUnsigned = counted_ && open_ && userId_ == 0;
  if (std::exchange(countedUnsigned_, isUnsigned) == isUnsigned) return;
  if (isUnsigned) {
    ++unsignedOpen;
  } else {
    --unsignedOpen;
  }
}

}  // namespace Gateway::internal

namespace Gateway {

using namespace internal;

void Listen(Service service, const std::string& address, int port) try {
  listeners[service] = std::make_unique<TcpListener>(EndPoint{address, port}, [service](TcpSocket socket) {
    // So that a player whose machine has vanished does not stay online.
    socket.SetKeepAlive(std::chrono::minutes(2), std::chrono::seconds(10));
    socket.SetBufferSizes(kSystemBufferBytes, kSystemBufferBytes);
    // The system's work of sending the replies and pushes, which a burst of world lines makes many of, and of waiting
    // for the frames and taking them in, which a crowd sends many of at once, is done beside the server's thread.
    socket.SendAside();
    socket.ReceiveAside();
    auto session = std::make_shared<Session>(service, std::move(socket));
    // The connection closes as its socket goes.
    const Limits& limits = Registry::Get().limits;
    if (connectionsFrom[session->Address()] >= limits.connectionsPerAddress) {
      ServerLog::Refused(Debug::Severity::Warning, session->Address(), "connections of the address",
                         Format("Refused a connection beyond the {0} of {1}", connectionsFrom[session->Address()],
                                session->Address()));
      return;
    }
    if (std::cmp_greater_equal(sessions.size(), limits.connections)) {
      ServerLog::Refused(
          Debug::Severity::Warning, session->Address(), "connections of all",
          Format("Refused a connection of {0} beyond the {1} of all", session->Address(), sessions.size()));
      return;
    }
    MakeRoomForUnsigned();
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
  while (!lookAgain.empty() && lookAgain.begin()->first <= now) {
    const auto [time, looked] = *lookAgain.begin();
    lookAgain.erase(lookAgain.begin());
    const auto session = looked.lock();
    if (!session) continue;
    if (const std::string why = session->Overdue(time); !why.empty()) session->Cut(why);
  }
}

void Close() {
  for (const Service service : {Service::Game, Service::Chat}) Drop(service, 0);
  listeners.clear();
  lookAgain.clear();
  addressesInTurn.clear();
  newAddresses.clear();
  addressesHeld.clear();
  newInPass = 0;
  passTime = roundOwed = {};
  turnsOfAddress.clear();
  owedOfGone.clear();
  gatheredFor.clear();
  forAll = ForAll{};
  madeForAllThrough = madeForAll;
  circleOf.clear();
  owed = {};
  owedToOne = {};
}

bool IsOnline(uint32_t userId) { return signedIn[Service::Game].contains(userId); }

std::string AddressOf(uint32_t userId) {
  const auto& game = signedIn[Service::Game];
  const auto session = game.find(userId);
  return session == game.end() ? std::string() : session->second->Address();
}

bool IsSignedInFrom(uint32_t userId, const std::string& address) {
  return std::ranges::any_of(signedIn, [&](const auto& service) {
    const auto session = service.second.find(userId);
    return session != service.second.end() && session->second->IsUserFrom(userId, address);
  });
}

std::set<uint32_t> OnlineUsers() { return UsersOn(Service::Game); }

std::set<uint32_t> UsersOn(Service service) {
  std::set<uint32_t> ids;
  for (const auto& [id, session] : signedIn[service]) ids.insert(ids.end(), id);
  return ids;
}

void Drop(Service service, uint32_t userId) {
  if (userId != 0) {
    const auto& ofService = signedIn[service];
    const auto session = ofService.find(userId);
    if (session == ofService.end()) return;
    const auto keepAlive = session->second->shared_from_this();
    keepAlive->Close();
    return;
  }
  for (const auto& session : std::vector(sessions.begin(), sessions.end())) {
    if (session->Serves(service)) session->Close();
  }
}

}  // namespace Gateway
