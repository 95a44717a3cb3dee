// Who may be raided: a defender whose client holds him under attack is left alone until that hold ends, one whose
// defence has just fallen is protected for the Shield table's `shieldTime`, and an attacker holds one defender at most
// once in that time.
#pragma once

#include <cstdint>

#include "server/core/user.h"

namespace Protection {

/// How long the client holds a defender off his defence map once it hears of a raid on him.
inline constexpr int64_t kHoldMs = 180'000;

/// The Shield table's `shieldTime`, in seconds.
int64_t ShieldSeconds();

/// The raid's first unit has been kept, and its defender is told of the raid: his client holds him for 180 s from now,
/// a hold that ran already starting again, or until it hears of the end of a raid on him, and the server holds him
/// alike, unless he is one of the ladder, which has no client. The attacker has held him once, and leaves his own
/// protection.
void HoldBegins(const User& attacker, const User& defender);
/// The defender is told of the end of a raid on him, which lifts his client's hold, whichever raid held him.
void HoldEnds(const User& defender);
/// Whether the user's client holds him under attack, as the pushes that he was sent set it.
bool IsHeld(const User& user);

/// A ranked raid on him has been settled and won: nobody draws him or takes revenge on him for `ShieldSeconds`.
void Protect(const User& defender);
bool IsProtected(const User& user);

/// Whether the attacker may draw that defender for a ranked match or a revenge now: he is neither held nor protected,
/// and the attacker has not held him within `ShieldSeconds`, unless he is one of the ladder, which nothing holds.
bool IsFreeFor(const User& attacker, const User& defender);

}  // namespace Protection
