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

/// Once the running command has been saved, queues the work among those of the attacker's address, and sends what its
/// settlement gives through `answer`, if there is one. The judges take the addresses in turn, and of each the fights of
/// its attackers in the order in which they ended, so that a fight waits behind one of each other address at most,
/// however many one address ends at once. An attacker has one fight judged at most: refuses while his last one is.
void Submit(uint32_t attackerId, LaterAnswer answer, Work work);
/// While his fight is judged, another request for its end, such as the one that a client sends again after a cut, is
/// answered as the first one is, once it is settled; of many, the latest few, and the others are refused.
void AnswerAlso(uint32_t attackerId, LaterAnswer answer);
/// While his fight is judged, `next` runs once it is settled, in a transaction of its own, and its reply or refusal
/// goes through `answer`: a new attack that waits for the last one's settlement. One more takes the place of the one
/// that waits, which is refused with `StatusFightRepeatedMath`.
void Then(uint32_t attackerId, LaterAnswer answer, std::function<std::string()> next);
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
