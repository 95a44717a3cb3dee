// What all connections hold together, in which the frames made for many count once, and the groups of pushes sent to
// many readers at once that they hold.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/tcp.h"
#include "server/core/registry.h"

namespace Gateway::internal {

/// What all connections together may hold, and what they hold.
inline size_t MostHeldByAll() { return Registry::Get().limits.clientBytes; }
inline size_t heldByAll = 0;
/// The most that they held since it was last asked.
inline size_t peakHeldByAll = 0;
/// The frames made for many that connections hold, each counted in `heldByAll` once however many hold it, by the
/// longest part of it that one holds, and how many holds there are: each reader's own count has it whole, but the
/// lines of a burst pushed to a thousand readers are some hundred kilobytes in memory, not some hundred megabytes,
/// and counted for each they cut honest readers off as holding more than all connections may.
struct Shared {
  size_t bytes = 0, holds = 0;
};
inline std::unordered_map<const void*, Shared> sharedHeld;

/// The pieces of a group of pushes to all that go to many readers in one send to each (`TcpSocket::SendToEach`), held
/// once for all of them while any reader holds them: until each has written them or gone, which a reader that is cut
/// off lets go of at once, as he does his own sends.
struct ToEach {
  std::vector<TcpSocket::Piece> pieces;
  size_t holders = 0;
  bool held = true;
};

// The accounting of shared pieces (held.cpp).

void HoldShared(const TcpSocket::Piece& piece);
void LetGoShared(const void* owner);
void LetGoToEach(ToEach& group);
void HoldToEach(ToEach& group);

}  // namespace Gateway::internal
