// What is behind a `NetMgr`, kept out of the header that every feature includes.
#pragma once

#include <deque>
#include <map>
#include <optional>

#include "net/codec/msg_tool.h"
#include "net/net_mgr.h"
#include "net/outbox_files.h"
#include "net/socket_base.h"

class NetMgr::Connection : public std::enable_shared_from_this<Connection> {
 public:
  static constexpr float Time_HeartbeatInterval = 30;
  static constexpr int Count_HeartbeatTimeout = 2;

  /// Who waits for a frame.
  struct Receiver {
    int sendCMD = 0;
    ServerCallback callback;
    std::string tag;
  };
  struct OutboxEntry {
    OutboxMessage message;
    Receiver receiver;
  };
  /// A matched frame. It is a copy, so its handler may clear the tables.
  struct Delivery {
    InteractiveData data;
    ServerCallback callback;
    bool fromOutbox = false;
  };
  struct Heartbeat {
    float sendHeartbeatTimer = Time_HeartbeatInterval;
    float heartbeatTimeoutTimer = Time_HeartbeatInterval;
    int heartbeatTimeoutCount = 0;
  };
  struct Loss {
    DisconnectionType type = DisconnectionType::None;
    std::string reason;
    int errorCode = 0;
  };

  explicit Connection(NetMgr& owner);

  static std::string LabelOf(int command, std::string tag);
  int Request(int command, const Schema::Record* message, ServerCallback callback, std::string tag);
  /// Records who waits for the next plain flow, and gives that flow.
  int Await(Receiver receiver);
  void Transmit(int command, int flow, std::string_view body);
  void ApplyTestSwitches();
  void Close(Loss why);
  void OnDisconnected(const std::string& reason);
  void RunHandlers();
  void UpdateHeartbeat(float seconds);

  void RemoveRepliedMessage(int flow);
  void FinishResending();
  void ClearAllTimelyMessage(bool clearLocal);

  std::string name;
  SocketClient client;
  MsgTool msgTool;
  Loss loss;

  int heartbeatCmd = 0;
  bool sendHeartbeat = true;
  Heartbeat heartbeat;

  int msgID = 1;
  std::map<int, Receiver> realtimeDataDict;    ///< By flow.
  std::map<int, Receiver> serverPushDataDict;  ///< By command.
  std::deque<Delivery> waitingTriggerCallbackDatas;

  int msgIDCache = kFlowStep;
  std::map<int, OutboxEntry> timelyDataDict;  ///< By flow.
  std::optional<OutboxFiles> files;           ///< From the first login on.
  bool sendingLocallyCachedMessage = false;
  /// From a loss until the next save index, the server would refuse an outbox message.
  bool awaitingLogin = false;
  bool droppedChange = false;

 private:
  void OnConnected(const EndPoint& remote);
  void Match(MsgData frame);
  /// Whether the reply was accepted.
  bool RunHandler(const Delivery& delivery);
  void Post(std::function<void(NetMgr&)> action);

  NetMgr& owner_;
};
