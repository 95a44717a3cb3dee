// What connections hold: each its own, against its limit, and all together, in which the frames made for many count
// once and the one that holds most is cut off when they hold more than they may.
#include "server/core/gateway/internal.h"

#include "base/format.h"

namespace Gateway::internal {

void Session::Recount(const TcpSocket::Written& each) {
  if (!open_) return;
  LetGoWritten(each.sends);
  const size_t whole = HeldBytes(each);
  // What it holds of frames made for many is counted once for all.
  const size_t own = whole - SharedBytes(each);
  heldByAll = heldByAll - heldCounted_ + own;
  heldCounted_ = own;
  peakHeldByAll = std::max(peakHeldByAll, heldByAll);
  while (heldByAll > MostHeldByAll()) {
    const auto most = std::ranges::max_element(sessions, {}, [](const auto& session) { return session->Held(); });
    if (most == sessions.end() || (*most)->Held() == 0) break;
    (*most)->Cut(Format("held {0} bytes of the {1} that all connections held", (*most)->Held(), heldByAll),
                 "held most of all");
  }
}

void Session::Uncount() {
  heldByAll -= heldCounted_;
  heldCounted_ = 0;
  for (const void* owner : std::exchange(sharedGathered_, {}).owners) LetGoShared(owner);
  for (const void* owner : std::exchange(sharedBehind_, {}).owners) LetGoShared(owner);
  for (const SharedHolds& sent : std::exchange(sharedUnsent_, {})) {
    for (const void* owner : sent.owners) LetGoShared(owner);
  }
  sharedUnsentBytes_ = 0;
  LetGoWritten(0);
}

void Session::LetGoWritten(uint64_t unwritten) {
  for (; eachUnwritten_.size() > unwritten; eachUnwritten_.pop_front()) {
    if (--eachUnwritten_.front()->holders == 0) LetGoToEach(*eachUnwritten_.front());
  }
}

size_t Session::SharedBytes(const TcpSocket::Written& each) const {
  return sharedGathered_.bytes + sharedBehind_.bytes + sharedUnsentBytes_ + each.bytes;
}

TcpSocket::Written Session::UnwrittenToEach() const {
  if (!open_) return {};
  const TcpSocket::Written written = socket_.EachWritten();
  return {.sends = eachSends_ - written.sends, .bytes = eachBytes_ - written.bytes};
}

size_t Session::HeldBytes(const TcpSocket::Written& each) const {
  return codec_.AnnouncedBytes() + waitingBytes_ + unsentBytes_ + BehindBytes() + withheld_.size() + gatheredBytes_ +
         repliesHeld_.size() + each.bytes + each.sends * kSendOverhead;
}

void Session::CutIfOverLimit() {
  const TcpSocket::Written each = UnwrittenToEach();
  if (const size_t held = HeldBytes(each); held > MostHeldBytes()) {
    return Cut(Format("held {0} bytes", held), "held too much");
  }
  Recount(each);
}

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
