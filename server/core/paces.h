// How often a player may ask for what costs the server much: a few at once, then one a pace, which a client's own
// screens never go beyond. A request beyond it is refused, cheaply, so that one account that asks as fast as it is
// answered holds the server's thread no longer than its pace allows.
#pragma once

#include <cstdint>

namespace Paces {

/// Counts one request of that command of the user's, unless he has asked for `burst` of them ahead of one a `paceMs`
/// by the server's clock: then it is to be refused. The counts are kept in memory, and a restart forgets them.
[[nodiscard]] bool Take(uint32_t userId, int command, int64_t paceMs, int burst);

}  // namespace Paces
