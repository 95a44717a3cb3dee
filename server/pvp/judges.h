// The threads on which the server fights the battles of attacks again. The server's own thread serves everybody, and a
// battle of three minutes takes a core some tenths of a second: it is never fought there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "server/feature.h"

namespace Judges {

/// What is fought on a judge's thread: only what it was given, nothing of the store. It gives the settlement, which
/// runs back on the server's thread in a transaction of its own and gives the reply's bytes, or refuses.
using Settlement = std::function<std::string()>;
using Work = std::function<Settlement()>;

/// Once the running command has been saved, queues the work behind the others, and sends what its settlement gives
/// through `answer`. An attacker has one fight judged at most: refuses while his last one is.
void Submit(uint32_t attackerId, LaterAnswer answer, Work work);
/// Whether a fight of his waits for its judgement or is being judged.
bool IsJudging(uint32_t attackerId);
/// The battles fought at once, at most.
int Count();
/// While held, the judges take up no new fight: for the tests, which look at what waits for its judgement.
void Hold(bool held);
/// Whether a fight waits for its judgement, or its answer, while the judges are not held: a test's time stands still
/// until it is answered, as it does while a request is under way.
bool Owed();

}  // namespace Judges
