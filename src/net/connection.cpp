/*
 * Carries the traffic of one connection in both directions. Arriving bytes are decoded into
 * frames, matched with whoever waits for them and queued; their handlers run only when
 * `RunHandlers` empties that queue. A request is entered in the table of waiting receivers before
 * its frame goes out, under the flow that its reply will repeat. The cause of a close is kept in
 * `loss`, and is announced to the owner through the main-thread queue.
 */
#include "net/connection.h"

#include "base/debug.h"
#include "framework/thread_util.h"
#include "net/codec/cmd_util.h"
#include "net/codec/response_code_util.h"
#include "net/message_log.h"

NetMgr::Connection::Connection(NetMgr& owner) : owner_(owner) {
  client.Connected.Add([this](const EndPoint& remote) { OnConnected(remote); });
  client.Disconnected.Add([this](const std::string& reason) { OnDisconnected(reason); });
  client.StateChanged.Add([this](SocketState state) { Debug::Log(Format("{0} state change to: {1}", name, state)); });
  client.ErrorReceived.Add([this](std::string_view function, const std::string& error) {
    Debug::LogI(Format("{0} error in function : {1}. Error: {2}", name, function, error), "SocketExpection");
  });
  // Only matches and queues; no handler runs in here. An exception ends the batch: the frames
  // after the failing one are not matched.
  client.DataArrived = [this](std::string_view bytes) {
    try {
      for (MsgData& frame : msgTool.Decode(bytes)) Match(std::move(frame));
    } catch (const std::exception& failure) {
      Debug::Log(std::string("Proto数据解包时出现异常") + failure.what());
    }
  };
}

// The queued action holds a weak pointer, since the `NetMgr` may be gone by the time it runs; the
// action is then dropped and `owner_` is not touched. `weak_from_this` works only once the
// constructor has finished, so the constructor must not post.
void NetMgr::Connection::Post(std::function<void(NetMgr&)> action) {
  ThreadUtil::QueueActionToMainThread([connection = weak_from_this(), action = std::move(action)] {
    if (const auto self = connection.lock()) action(self->owner_);
  });
}

void NetMgr::Connection::OnConnected(const EndPoint& remote) {
  Debug::Log(Format("{0} connected to: {1}:{2}", name, remote.address, remote.port));
  Post([](NetMgr& owner) { owner.Event_OnCompletedConnect.Raise(); });
}

// `loss` has to be set before the socket closes: the socket is given only the type's name, and
// `OnDisconnected` takes the details from `loss`.
void NetMgr::Connection::Close(Loss why) {
  loss = std::move(why);
  client.Close(std::string(ToString(loss.type)));
}

void NetMgr::Connection::OnDisconnected(const std::string& reason) {
  constexpr auto kOwnClose = DisconnectionType::SocketException;
  heartbeat = {};
  awaitingLogin = true;
  // A type's name as the reason means that `Close` has already filled in `loss`. With
  // "HeartbeatStopped" the stored type, text and code -5 stay; any other text is the socket's own
  // or a failed lookup, and becomes `SocketException` with code -1.
  if (!IsDisconnectionTypeName(reason)) loss = {kOwnClose, reason, static_cast<int>(kOwnClose)};
  // Captures a copy, so that a later loss can't change what this event reports.
  Post([loss = loss](NetMgr& owner) { owner.Event_OnDisconnected.Raise(loss.type, loss.reason, loss.errorCode); });
}

std::string NetMgr::Connection::LabelOf(int command, std::string tag) {
  if (!tag.empty()) return tag;
  const auto known = CmdUtil::ContentDic().find(command);
  return known != CmdUtil::ContentDic().end() ? known->second : "未添加注释的命令";
}

int NetMgr::Connection::Request(int command, const Schema::Record* message, ServerCallback callback, std::string tag) {
  if (!owner_.IsConnected()) {
    Debug::Log(Format("{0} <color=red>服务已经断来了</color> Tag:<color=green>{1}</color>, CMD：{2}的消息", name, tag,
                      command));
    return kNotSent;
  }
  tag = LabelOf(command, std::move(tag));
  // Before `Transmit`, so that the reply finds its receiver however soon it comes.
  const int flow = Await({command, std::move(callback), tag});
  Debug::Log(Format("{0} 发送了Flow：{1} Tag:<color=green>{2}</color>, CMD：{3}的消息, 消息内容：{4}", name, flow, tag,
                    command, LoggedForm(message)));
  Transmit(command, flow, message ? message->SerializeAsString() : "");
  ApplyTestSwitches();
  return flow;
}

// The first flow is 1 and each later one is `kFlowStep` higher, which keeps plain flows apart from
// those of the outbox.
int NetMgr::Connection::Await(Receiver receiver) {
  realtimeDataDict[msgID] = std::move(receiver);
  return std::exchange(msgID, msgID + kFlowStep);
}

void NetMgr::Connection::Transmit(int command, int flow, std::string_view body) {
  client.Send(MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow), body));
}

void NetMgr::Connection::ApplyTestSwitches() {
  using enum DisconnectionType;
  // The switch is cleared before the close, so it works for one frame only.
  if (std::exchange(owner_.nextStepManualDisconnect, false)) owner_.CloseConnect(Test_NextStepManualDisconnected);
  if (std::exchange(owner_.nextStepAudoDisconnect, false)) owner_.CloseConnect(Test_NextStepAutoDisconnected);
}

// Looks by flow first, then by command. A push has flow 0, which no plain request uses as they
// count up from 1, so it falls through to the push table. `deliver` moves the body out of the
// frame and may therefore run only once per frame.
void NetMgr::Connection::Match(MsgData frame) {
  const auto deliver = [&](const Receiver& to, bool fromOutbox) {
    waitingTriggerCallbackDatas.push_back(
        {{frame.flow, to.sendCMD, frame.cmd, frame.responseCode, std::move(frame.data), to.tag},
         to.callback,
         fromOutbox});
  };
  // A plain request is taken out of its table, as it gets one reply. An outbox entry stays until
  // its handler has run, and a push handler stays for good.
  if (const auto request = realtimeDataDict.extract(frame.flow)) {
    deliver(request.mapped(), false);
  } else if (const auto entry = timelyDataDict.find(frame.flow); entry != timelyDataDict.end()) {
    deliver(entry->second.receiver, true);
  } else if (const auto push = serverPushDataDict.find(frame.cmd); push != serverPushDataDict.end()) {
    deliver(push->second, false);
  } else {
    Debug::LogError(Format("{0}发生错误,接受到Flow为:{1}-CMD为:{2}:{3:x8}的消息未在已发送列表中,请检查", name,
                           frame.flow, frame.cmd, frame.cmd));
  }
}

// Runs the handlers in the order of arrival. Each delivery is moved out of the queue first,
// because its handler may clear the queue through `ClearAllMessage`.
void NetMgr::Connection::RunHandlers() {
  while (!waitingTriggerCallbackDatas.empty()) {
    const Delivery delivery = std::move(waitingTriggerCallbackDatas.front());
    waitingTriggerCallbackDatas.pop_front();

    bool accepted = true;  // A handler that throws is the client's fault, and no reason to roll back.
    Debug::Contain([&] { accepted = RunHandler(delivery); });
    // A resend that ends in a refusal has not ended well: the launch must not go on from it.
    if (!accepted) sendingLocallyCachedMessage = false;
    // A refused change is removed too, since it has been answered. This must follow the reset of
    // the flag above: with the flag still set, removing the last entry would announce that the
    // resend is complete.
    if (delivery.fromOutbox) RemoveRepliedMessage(delivery.data.flow);
    if (accepted) continue;

    // After a refusal the replies still queued are discarded unhandled. The close then reports
    // `ServerReplyError` as its type, but the server's own response code as its error code.
    waitingTriggerCallbackDatas.clear();
    const int code = delivery.data.responseCode;
    const auto [codeName, description] = ResponseCodeUtil::Describe(code);
    Close({DisconnectionType::ServerReplyError, codeName + '\n' + description, code});
  }
}

bool NetMgr::Connection::RunHandler(const Delivery& delivery) {
  const InteractiveData& reply = delivery.data;
  // Returns before the callback, as `SendHeartbeat` registers none. Any answer counts as a sign of
  // life, whatever its response code, and restarts both timers and the count.
  if (reply.sendCMD == heartbeatCmd) {
    heartbeat = {};
    Debug::Log(Format("{0}收到了Flow：{1}的心跳{2:x4}", name, reply.flow, reply.receiveCMD));
    return true;
  }
  const auto [message, success] = delivery.callback(reply);
  const auto [codeName, description] = ResponseCodeUtil::Describe(reply.responseCode);
  const std::string content = success ? LoggedForm(message.get()) : reply.receivedData;
  const std::string line =
      delivery.callback
          ? Format(
                "{0}收到了Flow：{1}, Tag:<color=green>{2}</color>, "
                "CMD：{3:x4}，ResponseCode：{4}，Code说明：{5}--{6}，消息内容：{7}",
                name, reply.flow, reply.tag, reply.receiveCMD, reply.responseCode, codeName, description, content)
          : Format(
                "{0}收到了Flow：{1},Tag:<color=green>{2}</color> , "
                "CMD：{3:x4}；ResponseCode：，Code说明：{4}--{5}，消息内容：{6}",
                name, reply.flow, reply.tag, reply.receiveCMD, codeName, description, content);
  success ? Debug::Log(line) : Debug::LogError(line);
  return success;
}

void NetMgr::Connection::UpdateHeartbeat(float seconds) {
  if ((heartbeat.sendHeartbeatTimer -= seconds) <= 0) {
    owner_.SendHeartbeat();
    heartbeat.sendHeartbeatTimer = Time_HeartbeatInterval;
  }
  // The count rises every 30 s that pass without a heartbeat reply. With a limit of 2, the steps
  // at 30 s and 60 s are tolerated and the one at 90 s closes the connection.
  if ((heartbeat.heartbeatTimeoutTimer -= seconds) > 0) return;
  heartbeat.heartbeatTimeoutTimer = Time_HeartbeatInterval;
  if (++heartbeat.heartbeatTimeoutCount > Count_HeartbeatTimeout)
    owner_.CloseConnect(DisconnectionType::HeartbeatStopped);
}
