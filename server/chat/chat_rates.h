// How often a player may speak in each channel of chat. The client cools a public channel down after each line, and a
// player types his private lines one by one; a sender who goes faster floods everybody who reads, and is refused.
#pragma once

#include "data.pb.h"
#include "server/core/user.h"

namespace ChatRates {

enum class Verdict {
  Taken,
  Refused,
  /// Refused, and so many in a row that the sender pays no heed: his connection is to be cut.
  Flooding,
};

/// Counts a line of the user's in that channel, unless he has sent his burst (`--chat-burst`) ahead of the channel's
/// pace: the client's cooling of the channel, and for private lines `--private-lines-per-minute`. Then the line is to
/// be refused, which only the first refusal of a run of them logs, so that a flood costs no more than it must. The
/// counts are kept in memory, and a restart forgets them.
[[nodiscard]] Verdict Take(const User& user, data::ChatChannel channel);

}  // namespace ChatRates
