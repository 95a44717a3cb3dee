// The outbox of a `NetMgr`: changes are numbered, kept until answered, and sent again after a login.

#include "base/debug.h"
#include "net/connection.h"
#include "net/message_log.h"

void NetMgr::CacheSend(int command, const Schema::Record& message, ServerCallback callback, std::string tag) {
  Connection& self = *connection_;
  // Being connected is not enough: until `InitCache` has set the next number from the save index,
  // a change would go out with a wrong one.
  if (!IsConnected() || self.awaitingLogin) {
    self.droppedChange = true;
    return;
  }
  const int flow = std::exchange(self.msgIDCache, self.msgIDCache + kFlowStep);
  tag = Connection::LabelOf(command, std::move(tag));
  Debug::Log(Format("{0}+Cache 缓存了编号: {1} Tag:<color=green>{2}</color>, CMD：{3:x4})的消息, 消息内容：{4}",
                    self.name, flow, tag, command, LoggedForm(&message)));
  const OutboxMessage sent{flow, command, message.SerializeAsString(), Schema::TypeName(message)};
  // Entered before the frame is sent, for the reply to find it. The type name is kept so that the
  // body can be parsed again for the log.
  self.timelyDataDict[flow] = {sent, {command, std::move(callback), std::move(tag)}};
  self.Transmit(command, flow, sent.body);
  if (self.files) self.files->SaveSentMessage(sent);
  self.ApplyTestSwitches();
}

void NetMgr::InitCache(int uid, int msgIDFromServer, bool loadLocal) {
  Connection& self = *connection_;
  self.files.emplace(uid, self.name);
  // The server expects the number right after its save index. `SendAllCacheMessage` must run
  // before the next `CacheSend`, which would otherwise take the number of the first loaded message
  // and replace it.
  self.msgIDCache = msgIDFromServer + kFlowStep;
  self.awaitingLogin = false;
  if (!loadLocal) return;
  for (const OutboxMessage& message : self.files->LoadLocalMessage(msgIDFromServer)) {
    self.timelyDataDict[message.flow] = {message, {message.command}};
  }
}

// Goes through the entries in ascending order and sends those that continue the numbering without
// a gap. With a save index of 10 and a step s, 10+s is sent and 10+2s is expected next; if 10+3s
// follows instead, it is deleted along with its file, and so is all after it.
void NetMgr::SendAllCacheMessage() {
  Connection& self = *connection_;
  auto& table = self.timelyDataDict;
  Debug::LogI(table.empty() ? "本地不存在缓存消息" : Format("本地存在{0}条缓存消息，逐一进行发送", table.size()),
              self.name);
  self.sendingLocallyCachedMessage = true;
  for (auto entry = table.begin(); entry != table.end();) {
    const auto& [flow, command, body, typeName] = entry->second.message;
    const std::string content = LoggedForm(Schema::Parse(typeName, body).get());
    if (flow == self.msgIDCache) {
      Debug::Log(Format("{0}+Cache 发送了本地缓存消息编号: {1}, CMD:(0x{2:X})的消息, 消息内容：{3}", self.name, flow,
                        command, content));
      self.Transmit(command, flow, body);
      self.msgIDCache += kFlowStep;
      ++entry;
    } else {
      Debug::Log(Format("{0}+Cache 本地缓存的消息编号: {1}, CMD:(0x{2:X})的消息, 消息内容：{3} 已无效需要清理",
                        self.name, flow, command, content));
      // `flow` refers into the entry, so the file has to go before the entry is erased.
      if (self.files) self.files->RemoveCachedMessage(flow);
      entry = table.erase(entry);
    }
  }
  // Nothing was left to send, so no reply will come to end the resend; it ends here.
  if (table.empty()) self.FinishResending();
}

// Uses an object of its own, so it works before the first login too. The entries in memory stay.
void NetMgr::DeleteCacheFiles(int uid) { OutboxFiles(uid, connection_->name).RemoveAll(); }

bool NetMgr::HasDroppedChange() const { return connection_->droppedChange; }

void NetMgr::ForgetDroppedChange() { connection_->droppedChange = false; }

void NetMgr::Connection::RemoveRepliedMessage(int flow) {
  if (!timelyDataDict.erase(flow)) return;  // Its handler has cleared the outbox.
  if (files) files->RemoveCachedMessage(flow);
  // Changes made during the resend are in the same table, so the end waits for their replies too.
  if (!sendingLocallyCachedMessage || !timelyDataDict.empty()) return;
  Debug::LogI("本地所有的缓存消息以全部发送并受到回复", name);
  FinishResending();
}

void NetMgr::Connection::FinishResending() {
  // Cleared before the event, so that a handler which starts another resend keeps its flag.
  sendingLocallyCachedMessage = false;
  owner_.Event_AllLocallyCachedMessagesReceivedReply.Raise();
}

// The files are found through the table, so they are removed before it is cleared. Those left
// behind can be loaded by a later `InitCache`. The resend ends without its event.
void NetMgr::Connection::ClearAllTimelyMessage(bool clearLocal) {
  if (clearLocal && files) {
    for (const auto& [flow, entry] : timelyDataDict) files->RemoveCachedMessage(flow);
  }
  timelyDataDict.clear();
  sendingLocallyCachedMessage = false;
}
