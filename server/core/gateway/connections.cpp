// The connections: the listeners, those open of each address and those signed in, their looks, and their closing.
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

void Push(uint32_t userId, int command, const std::string& body, int code) {
  const auto& chat = signedIn[Service::Chat];
  if (const auto session = chat.find(userId); session != chat.end()) session->second->Send(command, 0, {code, body});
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

void SetInspector(std::function<Fault(const MsgData&)> inspector) { inspect = std::move(inspector); }

void SetApplyWatcher(std::function<void(uint32_t, const MsgData&)> watcher) { watchApplied = std::move(watcher); }

void ReleaseWithheld() {
  for (const auto& session : sessions) session->Release();
}

}  // namespace Gateway
