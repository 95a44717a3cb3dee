// How often a player may ask for what costs the server much: a few at once, then one a pace, which a client's own
// screens never go beyond. A request beyond it is refused, cheaply, so that one account that asks as fast as it is
// answered holds the server's thread no longer than its pace allows.
#pragma once

#include <cstdint>

namespace Paces {

/// What a client asks at each tap of a button: a press and a release take two frames at 60 a second, so 30 a second
/// at most, a second of them at once after they were held up on the way.
inline constexpr int kTapsBurst = 30;
inline constexpr int64_t kTapPaceMs = 33;
/// What a client asks once each time that it signs in or opens what takes seconds to load, as a replay: a few at once,
/// then one a second.
inline constexpr int kLoadsBurst = 10;
inline constexpr int64_t kLoadPaceMs = 1000;

/// Counts one request of that command of the user's, unless he has asked for `burst` of them ahead of one a `paceMs`
/// by the server's clock: then it is to be refused. The counts are kept in memory, and a restart forgets them.
[[nodiscard]] bool Take(uint32_t userId, int command, int64_t paceMs, int burst);
/// At the pace of a finger's taps.
[[nodiscard]] inline bool TakeTap(uint32_t userId, int command) {
  return Take(userId, command, kTapPaceMs, kTapsBurst);
}
/// At the pace of what loads for seconds.
[[nodiscard]] inline bool TakeLoad(uint32_t userId, int command) {
  return Take(userId, command, kLoadPaceMs, kLoadsBurst);
}

/// Counts what costs `costMs` of the user's pace of that kind, unless it would bring what he has taken more than
/// `mostAheadMs` ahead of the server's clock: then it is to be refused. For what costs by its size, as bytes pushed to
/// others, each at the time that its bytes take at their rate.
[[nodiscard]] bool TakeShare(uint32_t userId, int kind, int64_t costMs, int64_t mostAheadMs);

}  // namespace Paces
