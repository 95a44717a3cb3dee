// How often a player may speak in each channel of chat. The client cools a public channel down after each line, and a
// player types his private lines one by one; a sender who goes faster floods everybody who reads, and is refused.
#pragma once

#include "data.pb.h"
#include "server/core/user.h"

namespace ChatRates {

/// Counts a line of the user's in that channel, or refuses it with `StatusRequestError` when he has sent his burst
/// (`--chat-burst`) ahead of the channel's pace: the client's cooling of the channel, and for private lines
/// `--private-lines-per-minute`. The counts are kept in memory, and a restart forgets them.
void Take(const User& user, data::ChatChannel channel);

}  // namespace ChatRates
