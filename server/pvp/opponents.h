// Whom a player can attack: other players, and a ladder of opponents that nobody plays.
#pragma once

#include "server/core/user.h"

namespace Opponents {

/// One of those who are nearest in trophies, and not the last one again if there is another. Refuses if none is free.
User Pick(const User& attacker);
/// Whether it is one of the ladder.
bool IsSeeded(const User& user);
/// Refills the mines and the trophies of a seeded opponent, so that the ladder keeps its steps.
void Restore(const User& user);

}  // namespace Opponents
