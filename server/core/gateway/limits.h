// The limits of a connection: what it may hold and have the system buffer, read ahead of its turns and send at once,
// how long it may take to sign in and to finish a frame, and what one request may hold.
#pragma once

#include <chrono>
#include <cstddef>

#include "net/codec/msg_tool.h"
#include "server/core/registry.h"

namespace Gateway::internal {

using Clock = std::chrono::steady_clock;

/// What one connection holds in memory at once: the frame that it is sending, the replies and pushes that it has not
/// read yet, and those withheld. A peer that would make it hold more than the limit is cut off.
inline size_t MostHeldBytes() { return Registry::Get().limits.connectionBytes; }
/// What the system itself may buffer of a connection each way. Left to itself it would grow its send buffer to some
/// megabytes for a peer that never reads.
constexpr int kSystemBufferBytes = 256 << 10;
/// What the server spends on each queued send beside its bytes: the sending thread's entry of it, its completion, the
/// list of its pieces, and the frame's own text and its holder, each an allocation of its own.
constexpr size_t kSendOverhead = 448;
/// The sends of its own that a connection has under way at once, at most: what it is sent beyond them waits behind
/// them, its own frames one after the other in a few long pieces, and goes in one send as one of them is done. An
/// honest peer reads what it is sent, and has a few under way. A peer that never read the replies to its heartbeats of
/// 17 bytes had a send under way for each, some 300 bytes of small allocations beside the reply, and the system's
/// allocator took the server's thread 20 to 75 ms at once to gather up the hundreds of thousands of them once it was
/// cut off.
constexpr size_t kSendsUnderWay = 16;
/// The longest piece of its own frames that waits behind them: longer pieces are mapped apart, and each goes back to
/// the system as soon as it is freed (`Heap::MapBlocksApartFrom`).
constexpr size_t kBehindPieceBytes = 256 << 10;
/// What the server spends on each frame that waits for its turn beside its body: a peer that sends heartbeats, which
/// have none, has thousands of them read at once.
constexpr size_t kFrameOverhead = sizeof(MsgData);

/// How long a connection that has not signed in may send no whole frame. The client sends its login as soon as it is
/// connected, and a heartbeat every 30 s while it waits, as on its account screens, so it never stays so quiet.
inline Clock::duration QuietTime() { return std::chrono::seconds(Registry::Get().limits.loginSeconds); }
/// How long a connection may stay open without signing in, whatever it sends: a heartbeat is no sign-in.
inline Clock::duration SignInTime() { return std::chrono::seconds(Registry::Get().limits.signInSeconds); }
/// How long a frame may take to come whole once it has begun. The client sends each frame whole at once.
inline Clock::duration FrameTime() { return std::chrono::seconds(Registry::Get().limits.frameSeconds); }

/// What a signed-in connection may have read of its frames before they are served: a player's burst of lines, some
/// KiB, comes whole to its first turn, though the system hands it over in pieces. A socket is read on beyond it only
/// once its frames are served, so that what a peer sends faster than it is served waits in the system's buffers.
constexpr size_t kReadAheadBytes = 16 << 10;

// What one request may hold (limits.cpp).

size_t MostRequestBytes(int command);
bool HoldsTooManyEntries(const MsgData& request);

}  // namespace Gateway::internal
