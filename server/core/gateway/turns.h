// The serving of turns: a turn's time, what the turns cost the server's thread as it accounts them, and the replies
// of a turn held to go together.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "server/core/gateway.h"

namespace Gateway::internal {

class Session;

/// The time for which one connection's frames are served before the others have their turn. The client sends a few
/// at a time, and some hundreds from its outbox after a reconnection, each of some 0.1 ms.
constexpr auto kTurnTime = std::chrono::milliseconds(1);

inline bool turnPosted = false;
/// While replies go together (`RepliesTogether`), the connections that hold some to be sent.
inline int repliesTogether = 0;
inline std::vector<std::weak_ptr<Session>> repliesHeldFor;
/// The room of that list while it is not in use, so that each turn's replies cost it no allocation.
inline std::vector<std::weak_ptr<Session>> repliesHeldRoom;

/// What the server accounts of the turns since it was last asked: the longest that its thread spent on one, in its
/// own time, and the most turns that an address waited for its own.
inline Turns turns;
/// The command of the last frame served in the turn under way.
inline int commandServed = 0;
inline uint64_t turnsTaken = 0, roundTurnsTaken = 0, framesServedNew = 0;

// The serving of turns (turns.cpp).

std::chrono::nanoseconds ThreadTime();
void PostTurn();
void ServeTurns();
void RepliesTogether(const std::function<void()>& work);

}  // namespace Gateway::internal
