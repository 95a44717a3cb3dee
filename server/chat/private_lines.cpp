#include "server/chat/private_lines.h"

#include <algorithm>

#include "base/format.h"
#include "server/chat/line_limits.h"
#include "server/core/records.pb.h"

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

/// Written as it is, without being read first.
void Write(const User& owner, PrivateConversation& conversation, const data::FriendChatItem& line) {
  const int64_t number = conversation.next();
  conversation.set_next(number + 1);
  conversation.set_lasttime(line.time());
  Store::Put(line, KeyOf(owner.Id(), conversation.partner(), number), line.SerializeAsString());
}

/// A line, or with no number all the lines of the conversation.
void Forget(const User& owner, const PrivateConversation& conversation, std::optional<int64_t> number = {}) {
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

}  // namespace PrivateLines
