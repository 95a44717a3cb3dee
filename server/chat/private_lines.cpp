#include "server/chat/private_lines.h"

#include <algorithm>
#include <list>
#include <unordered_map>

#include "base/format.h"
#include "base/strings.h"
#include "server.pb.h"
#include "server/chat/line_limits.h"
#include "server/core/records.pb.h"
#include "server/core/wire_fields.h"

namespace PrivateLines {
namespace {

using Conversations = server::PrivateConversationsSaveData;
using server::PrivateConversation;

/// Numbers are written with all their digits, so that the lines of a conversation lie in their order.
std::string KeyOf(uint32_t owner, uint32_t partner, std::optional<int64_t> number = {}) {
  const std::string conversation = Format("{0}/{1}/", owner, partner);
  if (!number) return conversation;
  const std::string digits = std::to_string(*number);
  constexpr size_t kDigits = 19;
  return conversation + std::string(kDigits - std::min(kDigits, digits.size()), '0') + digits;
}

void ChangeConversation(uint32_t owner, uint32_t partner);

/// Written as it is, without being read first.
void Write(const User& owner, PrivateConversation& conversation, const data::FriendChatItem& line) {
  ChangeConversation(owner.Id(), conversation.partner());
  const int64_t number = conversation.next();
  conversation.set_next(number + 1);
  conversation.set_lasttime(line.time());
  Store::Put(line, KeyOf(owner.Id(), conversation.partner(), number), line.SerializeAsString());
}

/// A line, or with no number all the lines of the conversation.
void Forget(const User& owner, const PrivateConversation& conversation, std::optional<int64_t> number = {}) {
  ChangeConversation(owner.Id(), conversation.partner());
  Store::EraseFrom<data::FriendChatItem>(KeyOf(owner.Id(), conversation.partner(), number));
}

PrivateConversation& ConversationWith(Conversations& conversations, uint32_t partner) {
  for (PrivateConversation& conversation : *conversations.mutable_list()) {
    if (conversation.partner() == partner) return conversation;
  }
  PrivateConversation& conversation = *conversations.add_list();
  conversation.set_partner(partner);
  return conversation;
}

/// Of the conversations beyond the cap, drops those whose last line is the oldest.
void DropOldest(const User& owner, Conversations& conversations) {
  auto& list = *conversations.mutable_list();
  while (list.size() > kConversationsKept) {
    const auto oldest = std::ranges::min_element(list, {}, &PrivateConversation::lasttime);
    Forget(owner, *oldest);
    list.erase(oldest);
  }
}

/// Servers before this one kept the whole history in one record, which each line wrote out again. Its lines become
/// records of their own the first time that the owner's history is used, less those that are longer than a client
/// sends, and beyond the caps.
void Convert(const User& owner, Conversations& conversations) {
  server::PrivateChatSaveData& record = owner.Record<server::PrivateChatSaveData>();
  std::map<uint32_t, std::vector<const data::FriendChatItem*>> lines;
  for (const data::PrivateChatItem& item : record.list()) {
    PrivateConversation& conversation = ConversationWith(conversations, item.userid());
    for (const data::FriendChatItem& line : item.chat()) {
      if (!LineLimits::Fits(line.messages())) continue;
      lines[item.userid()].push_back(&line);
      conversation.set_lasttime(line.time());
    }
  }
  // Those that would be dropped at once are never written.
  auto& list = *conversations.mutable_list();
  while (list.size() > kConversationsKept)
    list.erase(std::ranges::min_element(list, {}, &PrivateConversation::lasttime));
  for (PrivateConversation& conversation : list) {
    auto& kept = lines[conversation.partner()];
    if (std::ssize(kept) > kLinesKept) kept.erase(kept.begin(), kept.end() - kLinesKept);
    const int64_t lastTime = conversation.lasttime();
    for (const data::FriendChatItem* line : kept) Write(owner, conversation, *line);
    conversation.set_lasttime(lastTime);
  }
  record.Clear();
}

Conversations& ConversationsOf(const User& owner) {
  Conversations& conversations = owner.Record<Conversations>();
  if (conversations.userid() == 0) {
    conversations.set_userid(owner.Id());
    Convert(owner, conversations);
  }
  return conversations;
}

/// The last history replies, while their owners are on chat, the latest used first, within a budget: the client asks
/// once each time that it has its friend list, and a repeat costs no read. A reply that has changed since is made
/// again of the conversations that have not, as they lie in it, and of the lines of those that have: a friend's line
/// reads his conversation again, not the owner's whole history.
constexpr size_t kRepliesKeptBytes = 16 << 20;
struct KeptReply {
  std::string bytes;
  /// Where each conversation lies in them, with its tag and length, by partner, until its lines change.
  std::unordered_map<uint32_t, std::pair<size_t, size_t>> conversations;
  /// Whether they are the reply as it stands: neither the owner's conversations nor his friends have changed since.
  bool whole = true;
  std::list<uint32_t>::iterator used;
};
std::unordered_map<uint32_t, KeptReply> keptReplies;
std::list<uint32_t> repliesUsed;
size_t keptReplyBytes = 0;

void ForgetReply(uint32_t owner) {
  const auto kept = keptReplies.find(owner);
  if (kept == keptReplies.end()) return;
  keptReplyBytes -= kept->second.bytes.size();
  repliesUsed.erase(kept->second.used);
  keptReplies.erase(kept);
}

void KeepReply(uint32_t owner, const std::string& bytes,
               std::unordered_map<uint32_t, std::pair<size_t, size_t>> conversations) {
  ForgetReply(owner);
  if (bytes.size() > kRepliesKeptBytes) return;
  while (keptReplyBytes + bytes.size() > kRepliesKeptBytes) ForgetReply(repliesUsed.back());
  repliesUsed.push_front(owner);
  keptReplies.emplace(
      owner, KeptReply{.bytes = bytes, .conversations = std::move(conversations), .used = repliesUsed.begin()});
  keptReplyBytes += bytes.size();
}

/// The kept reply no longer stands as it is, though its conversations do.
void ChangeReply(uint32_t owner) {
  if (const auto kept = keptReplies.find(owner); kept != keptReplies.end()) kept->second.whole = false;
}

/// The lines of a conversation are taken for a change.
void ChangeConversation(uint32_t owner, uint32_t partner) {
  const auto kept = keptReplies.find(owner);
  if (kept == keptReplies.end()) return;
  kept->second.whole = false;
  kept->second.conversations.erase(partner);
}

using WireFields::AppendBytes;

}  // namespace

void Add(const User& owner, uint32_t partner, const data::FriendChatItem& line) {
  Conversations& conversations = ConversationsOf(owner);
  PrivateConversation& conversation = ConversationWith(conversations, partner);
  Write(owner, conversation, line);
  for (; conversation.next() - conversation.first() > kLinesKept; conversation.set_first(conversation.first() + 1)) {
    Forget(owner, conversation, conversation.first());
  }
  DropOldest(owner, conversations);
}

data::PrivateChatData Of(const User& owner) {
  data::PrivateChatData history;
  for (const PrivateConversation& conversation : ConversationsOf(owner).list()) {
    data::PrivateChatItem& item = *history.add_list();
    item.set_userid(conversation.partner());
    for (data::FriendChatItem& line :
         Store::ReadFrom<data::FriendChatItem>(KeyOf(owner.Id(), conversation.partner()))) {
      *item.add_chat() = std::move(line);
    }
  }
  return history;
}

std::string Reply(const User& owner) {
  if (const auto kept = keptReplies.find(owner.Id()); kept != keptReplies.end() && kept->second.whole) {
    repliesUsed.splice(repliesUsed.begin(), repliesUsed, kept->second.used);
    return kept->second.bytes;
  }
  // Only looks, unless a history of a server before this one is to be converted.
  const Conversations* conversations = &Store::Read<Conversations>(owner.Id());
  if (conversations->userid() == 0) conversations = &ConversationsOf(owner);
  const auto& friends = Store::Read<server::FriendSaveData>(owner.Id()).friendlist();
  const auto kept = keptReplies.find(owner.Id());
  const auto keptPlace = [&](uint32_t partner) -> const std::pair<size_t, size_t>* {
    if (kept == keptReplies.end()) return nullptr;
    const auto place = kept->second.conversations.find(partner);
    return place == kept->second.conversations.end() ? nullptr : &place->second;
  };
  // Written from the lines' stored bytes as the whole reply would be written out, none of them parsed.
  std::string history;
  std::unordered_map<uint32_t, std::pair<size_t, size_t>> places;
  for (const PrivateConversation& conversation : conversations->list()) {
    const uint32_t partner = conversation.partner();
    if (std::ranges::find(friends, partner) == friends.end()) continue;
    const size_t at = history.size();
    if (const auto* place = keptPlace(partner)) {
      history.append(kept->second.bytes, place->first, place->second);
    } else {
      std::string item;
      if (partner != 0) WireFields::AppendNumber(item, data::PrivateChatItem::kUserIdFieldNumber, partner);
      for (const auto& [key, bytes] :
           Store::BytesFrom(data::FriendChatItem::descriptor()->full_name(), KeyOf(owner.Id(), partner))) {
        AppendBytes(item, data::PrivateChatItem::kChatFieldNumber, bytes);
      }
      AppendBytes(history, data::PrivateChatData::kListFieldNumber, item);
    }
    places[partner] = {at, history.size() - at};
  }
  std::string reply;
  AppendBytes(reply, network::GetPrivateChatDataResponse::kDataFieldNumber, history);
  const size_t header = reply.size() - history.size();
  for (auto& [partner, place] : places) place.first += header;
  KeepReply(owner.Id(), reply, std::move(places));
  return reply;
}

void End(const User& owner, uint32_t partner) {
  Conversations& conversations = ConversationsOf(owner);
  auto& list = *conversations.mutable_list();
  const auto ended = std::ranges::find(list, partner, &PrivateConversation::partner);
  if (ended == list.end()) return;
  Forget(owner, *ended);
  list.erase(ended);
}

void Leave(uint32_t owner) { ForgetReply(owner); }

void Watch() {
  const auto change = [](const std::string& key) {
    if (const std::optional<uint32_t> id = Strings::Parse<uint32_t>(key)) ChangeReply(*id);
  };
  Store::WatchChanges<Conversations>(change);
  Store::WatchChanges<server::FriendSaveData>(change);
}

}  // namespace PrivateLines
