// The accounting of the frames made for many that connections hold, each counted once in what all connections hold.
#include "server/core/gateway/internal.h"

namespace Gateway::internal {

void HoldShared(const TcpSocket::Piece& piece) {
  Shared& shared = sharedHeld[piece.owner.get()];
  ++shared.holds;
  if (piece.bytes.size() <= shared.bytes) return;
  heldByAll += piece.bytes.size() - shared.bytes;
  shared.bytes = piece.bytes.size();
}

void LetGoShared(const void* owner) {
  const auto shared = sharedHeld.find(owner);
  if (shared == sharedHeld.end() || --shared->second.holds > 0) return;
  heldByAll -= shared->second.bytes;
  sharedHeld.erase(shared);
}

void LetGoToEach(ToEach& group) {
  if (!std::exchange(group.held, false)) return;
  for (const TcpSocket::Piece& piece : group.pieces) LetGoShared(piece.owner.get());
}

/// Holds the group again for a reader given it after all those given it before have been cut off while it was handed
/// out, who let go of it then.
void HoldToEach(ToEach& group) {
  if (std::exchange(group.held, true)) return;
  for (const TcpSocket::Piece& piece : group.pieces) HoldShared(piece);
}

}  // namespace Gateway::internal

namespace Gateway {

using namespace internal;

Held TakeHeld() { return {.now = heldByAll, .most = std::exchange(peakHeldByAll, heldByAll)}; }

}  // namespace Gateway
