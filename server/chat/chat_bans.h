// Whether a player's chat lines go to anybody: his bans, known without reading them at every line.
#pragma once

#include <cstdint>

#include "server/core/user.h"

namespace ChatBans {

/// Whether a ban of his stands now. Only looks, as a line does at its sender's records, so that the transaction writes
/// none of them out again; his records are read only when nothing is known of them since they were last taken for a
/// change, so that a ban that begins between two lines refuses the next.
bool IsBanned(const User& user);

/// What a look at his bans found, in a transaction that has just read them: when the last of those that stand ends, or
/// 0 when none does. His sign-in to chat reads them, so that his first line reads nothing.
void Know(uint32_t userId, int64_t until);

/// Forgets what is known of a player whose bans are taken for a change. Called once, as the server sets up.
void Watch();

}  // namespace ChatBans
