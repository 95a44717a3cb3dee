// What each player keeps of his private conversations: the latest lines of each of his latest partners. Each line is
// a record of its own, so that a new line adds one and takes away the oldest, whatever the history already holds.
#pragma once

#include "data.pb.h"
#include "server/core/user.h"

namespace PrivateLines {

/// Of each conversation, and of each player, those with the latest lines. So a player's whole private history stays
/// within a few megabytes, as the history's one reply must.
inline constexpr int kLinesKept = 100;
inline constexpr int kConversationsKept = 100;

/// Keeps the line in the owner's conversation with the partner, and drops the oldest beyond the caps: of a
/// conversation its oldest line, of the owner the conversation whose last line is the oldest.
void Add(const User& owner, uint32_t partner, const data::FriendChatItem& line);
/// The conversations in the order in which they began, each line oldest first.
data::PrivateChatData Of(const User& owner);
/// The bytes of the history's reply (`network::GetPrivateChatDataResponse`): the conversations with the owner's
/// friends, as `Of` has them, for the client shows no other. A repeat that nothing has changed since is the last
/// reply again, kept while he is on chat within a budget of all players' replies, not read anew; after a change, only
/// the conversations whose lines have changed are read anew, the others taken from it.
std::string Reply(const User& owner);
/// The owner's friendship with the partner has ended: their conversation goes, as the client drops it, so that what a
/// player keeps grows with his friends, not with all whom he has ever befriended.
void End(const User& owner, uint32_t partner);
/// The owner has left chat: his last reply goes.
void Leave(uint32_t owner);
/// Makes a kept reply anew once its owner's conversations or friends are taken for a change. Called once, as the
/// server sets up.
void Watch();

}  // namespace PrivateLines
