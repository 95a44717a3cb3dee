// Who may be raided: a defender whom a raid holds is left alone until it is over, one whose raid has just ended rests
// a few minutes, one whose defence has just fallen is protected for the Shield table's `shieldTime`, an attacker holds
// one defender at most once in that time, and a look drawn before its defender went out of reach lands nothing on him.
#pragma once

#include <cstdint>
#include <string>

#include "server/core/user.h"

namespace Protection {

/// How long the client holds a defender off his defence map once it hears of a raid on him.
inline constexpr int64_t kHoldMs = 180'000;
/// How long a player is left alone once a raid on him is over, won or lost: twice the longest hold of his game, so that
/// however many accounts take turns at him, his game holds him off his defence map a third of the time at most.
inline constexpr int64_t kRestSeconds = 360;

/// The Shield table's `shieldTime`, in seconds.
int64_t ShieldSeconds();

/// The raid's first unit has been kept, and its defender is told of the raid: his client holds him for 180 s from now,
/// or until it hears of the end of a raid on him, and the server holds him from now until the raid is settled, unless
/// he is one of the ladder, which has no client. The attacker has held him once, and leaves his own protection.
void HoldBegins(const User& attacker, const User& defender);
/// That attacker's raid on him is settled, and he is told of its end, which lifts his client's hold: he rests for
/// `kRestSeconds` from now, or, when the raid won a star, is protected for `ShieldSeconds` from `battleEnded`, the
/// second when its battle ended.
void RaidSettled(const User& attacker, const User& defender, bool won, int64_t battleEnded);
/// Whether a raid holds the user: his client holds him under attack, as the pushes that he was sent set it, or a raid
/// on him that has landed a unit is not settled yet.
bool IsHeld(const User& user);
/// Whether he rests after a raid or his fallen defence is protected.
bool IsProtected(const User& user);

/// Whether the attacker may draw that defender for a ranked match now: he is neither held nor protected nor kept by
/// another's look, and the attacker has not held him within `ShieldSeconds`, unless he is one of the ladder, which
/// nothing holds.
bool IsFreeFor(const User& attacker, const User& defender);
/// Whether a revenge may be taken on him now: he is neither held nor protected. A revenge is one for each record, so
/// whatever its avenger did before, it holds nobody twice.
bool IsOpenToRevenge(const User& defender);
/// How long a look keeps its defender out of the others' ranked matches, that his first unit may land: the look's 30 s
/// and the first seconds of its battle.
inline constexpr int64_t kLookKeepsMs = 40'000;
/// From a look's keeping of its defender to the next that keeps him, at least: so that looks keep him out of matches a
/// third of the time at most, whoever draws him.
inline constexpr int64_t kLooksKeepEveryMs = 3 * kLookKeepsMs;

/// The attacker's new look, a ranked match or a revenge, has drawn that defender. Unless another's look keeps him or
/// one kept him lately, the look keeps him out of the others' ranked matches for `kLookKeepsMs` or until it lands or
/// goes, so that two players rarely draw one defender at once, the later of whom would land nothing.
void LookDrawn(const User& attacker, const User& defender);
/// Whether the first unit of the attacker's open look may land on him: no raid has held him since it was drawn, or he
/// is in reach again. A look drawn before a raid held him would otherwise land its first unit once his defence had
/// fallen, or right after that raid.
bool MayLand(const User& attacker, const User& defender);

/// Whether the user under that key of the index of players by trophies went out of reach at these trophies and is
/// out of it still, by an index alone: a match passes over him without reading him. Anybody else is looked at, and
/// may be out of reach all the same, such as one whose trophies have moved since.
bool IsPassedOver(const std::string& key, int64_t trophies);

}  // namespace Protection
