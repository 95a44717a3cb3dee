// A connection to one server: requests and their replies, pushes, the heartbeat and the outbox. Main thread only.
//
//   GameMgr::GameNetMgr().Send(cmd::FinishTask, event,
//                              OnReply<network::FinishTaskResponse>([](const auto& reply) { Pay(reply.reward()); }));
//   GameMgr::GameNetMgr().CacheSend(cmd::MoveObject, move);  // a change that must not be lost
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/event.h"
#include "cmd.pb.h"
#include "net/disconnection_type.h"
#include "net/server_callback.h"
#include "net/socket_state.h"
#include "network.pb.h"

class NetMgr {
 public:
  static constexpr std::string_view Name_GameNetMgr = "GameNetMgr";
  static constexpr std::string_view Name_ChatNetMgr = "ChatNetMgr";
  static constexpr int Successful_ResponseCode = 0;
  /// In place of a flow: nothing was sent.
  static constexpr int kNotSent = -1;

  NetMgr();
  ~NetMgr();

  // These two arrive through the main-thread queue, never inside the call that caused them.
  Event<> Event_OnCompletedConnect;
  /// With the type, the reason and the error code.
  Event<DisconnectionType, const std::string&, int> Event_OnDisconnected;
  /// `SendAllCacheMessage` had nothing to send, or all that it sent has been answered.
  Event<> Event_AllLocallyCachedMessagesReceivedReply;

  // The debug menu's switches: the connection closes right after the next frame is sent.
  bool nextStepManualDisconnect = false;
  bool nextStepAudoDisconnect = false;

  // Requests. `tag` is the log label; the command table has one for every command.

  /// Gives the request's flow, or `kNotSent` while not connected; the callback then never runs.
  int Send(int command, const Schema::Record& message, ServerCallback callback = {}, std::string tag = {});
  /// A request without a body.
  int Send(int command, ServerCallback callback = {}, std::string tag = {});
  /// Sends through the outbox: the message is kept in a file until it is answered, and is sent again, without its
  /// callback, after the next login. While the connection is down it is dropped; see `HasDroppedChange`.
  void CacheSend(int command, const Schema::Record& message, ServerCallback callback = {}, std::string tag = {});
  /// Lasts for ever; the first handler of a command stays.
  void RegisterServerPushMessage(int command, ServerCallback callback, std::string tag = {});
  /// Whether a plain request or a heartbeat still waits for its reply.
  bool HaveNoReplaiedMessage() const;

  // The connection

  void Init(std::string_view name, int heartbeatCmd, bool sendHeartbeat = true);
  /// Blocks for up to 30 s. One of the two events follows.
  void StartConnect(const std::string& host, int port);
  /// Only while connected or connecting.
  void CloseConnect(DisconnectionType type);
  void CloseSocketSliently();
  /// Once a frame: runs the handlers of what has arrived, then the heartbeat.
  void Update();
  int SendHeartbeat();
  void ResetHeartbeat();

  SocketState ConnectionState() const;
  bool IsConnected() const { return ConnectionState() == SocketState::Connected; }
  // The last disconnection.
  DisconnectionType DisconnectedType() const;
  const std::string& DisconnectedReason() const;
  int CurrentErrorCode() const;

  // The outbox

  /// After a login. `msgIDFromServer` is the save index; the files that follow it without a gap are loaded, and the
  /// others deleted.
  void InitCache(int uid, int msgIDFromServer, bool loadLocal);
  void SendAllCacheMessage();
  /// Forgets every request that waits for a reply or for its handler. `clearLocal` deletes their outbox files too.
  void ClearAllMessage(bool clearLocal);
  /// Deletes every outbox file of the user, also those of earlier runs.
  void DeleteCacheFiles(int uid);
  /// Whether `CacheSend` has dropped a change, so that only fresh game data brings client and server together again.
  bool HasDroppedChange() const;
  /// Call it when that data has arrived.
  void ForgetDroppedChange();

 private:
  class Connection;
  std::shared_ptr<Connection> connection_;
};
