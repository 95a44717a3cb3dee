/*
 * Forwards the public interface to the `Connection`, which holds all the state but the events and
 * the test switches. `Init` comes first, then `StartConnect`, and `Update` once a frame from there
 * on.
 */
#include "net/net_mgr.h"

#include "base/debug.h"
#include "engine/scene/time.h"
#include "net/connection.h"

// Held by a shared pointer because `Connection::Post` relies on `weak_from_this`.
NetMgr::NetMgr() : connection_(std::make_shared<Connection>(*this)) {}

NetMgr::~NetMgr() = default;

void NetMgr::Init(std::string_view name, int heartbeatCmd, bool sendHeartbeat) {
  connection_->name = name;
  connection_->heartbeatCmd = heartbeatCmd;
  connection_->sendHeartbeat = sendHeartbeat;
  ResetHeartbeat();
}

void NetMgr::StartConnect(const std::string& host, int port) {
  if (IsConnected()) return;
  const std::vector<std::string> addresses = Tcp::Resolve(host);
  if (addresses.empty()) {
    const std::string failure = "域名" + host + "解析出错";
    Debug::LogError(failure);
    // Takes the path of a lost connection, so the caller gets `Event_OnDisconnected` here as well.
    return connection_->OnDisconnected(failure);
  }
  // Drops the unfinished frame of the last connection, which would otherwise be joined to the
  // first bytes of this one.
  connection_->msgTool.Reset();
  connection_->client.Connect({addresses.front(), port});
}

void NetMgr::CloseConnect(DisconnectionType type) {
  // Without this check, closing a connection that is already down would overwrite the recorded
  // cause of its loss.
  if (!IsConnected() && ConnectionState() != SocketState::Connecting) return;
  connection_->Close({type, std::string(GetDescription(type)), static_cast<int>(type)});
}

void NetMgr::CloseSocketSliently() {
  connection_->client.CloseSliently();
  // The same two resets as in `OnDisconnected`; the recorded loss is left as it was.
  connection_->awaitingLogin = true;
  ResetHeartbeat();
}

int NetMgr::Send(int command, const Schema::Record& message, ServerCallback callback, std::string tag) {
  return connection_->Request(command, &message, std::move(callback), std::move(tag));
}

int NetMgr::Send(int command, ServerCallback callback, std::string tag) {
  return connection_->Request(command, nullptr, std::move(callback), std::move(tag));
}

int NetMgr::SendHeartbeat() {
  if (!IsConnected() || !connection_->sendHeartbeat) return kNotSent;
  const int flow = connection_->Await({connection_->heartbeatCmd});
  connection_->Transmit(connection_->heartbeatCmd, flow, {});
  connection_->ApplyTestSwitches();
  return flow;
}

void NetMgr::RegisterServerPushMessage(int command, ServerCallback callback, std::string tag) {
  // `emplace` leaves an existing entry alone. The 0 stands where a request has its command, as a
  // push answers none.
  connection_->serverPushDataDict.emplace(command, Connection::Receiver{0, std::move(callback), std::move(tag)});
}

void NetMgr::Update() {
  // Handlers go first, so that a heartbeat reply already queued resets the timers before they are
  // judged. One of them may close the connection, hence the check after it.
  connection_->RunHandlers();
  if (IsConnected() && connection_->sendHeartbeat) connection_->UpdateHeartbeat(Time::UnscaledDelta());
}

void NetMgr::ClearAllMessage(bool clearLocal) {
  Debug::Log(connection_->name + "清除所有消息");
  Debug::Log("清理所有实时交互消息");
  connection_->realtimeDataDict.clear();
  connection_->ClearAllTimelyMessage(clearLocal);
  // Without this, the handlers of forgotten requests would still run. Queued pushes go as well,
  // but their registrations stay.
  connection_->waitingTriggerCallbackDatas.clear();
}

bool NetMgr::HaveNoReplaiedMessage() const { return !connection_->realtimeDataDict.empty(); }

void NetMgr::ResetHeartbeat() { connection_->heartbeat = {}; }

SocketState NetMgr::ConnectionState() const { return connection_->client.State(); }

DisconnectionType NetMgr::DisconnectedType() const { return connection_->loss.type; }

const std::string& NetMgr::DisconnectedReason() const { return connection_->loss.reason; }

int NetMgr::CurrentErrorCode() const { return connection_->loss.errorCode; }
