// A base camp with nothing in the way, for journeys that lay out their own objects and dead land.
#pragma once

#include "base/point.h"
#include "support/server/account.h"

/// Past the tutorial. All land that is not sealed is cured, and holds only the den, the companion's house and the gate.
/// The cells from (8, 8) to (14, 13) are free.
Account Clearing();
/// The clearing, at that level, with a little of everything on its free cells: sprouts, tulips and pebbles enough to
/// merge, eggs, a hill, a well, a chest, coins, a heart, and dead land under some of them.
Account BusyClearing(int level);

/// The cell as the server has stored it.
data::GridInfo& CellOf(SavedGame& game, Point cell);
data::GridInfo CellOf(const SavedGame& game, Point cell);
/// The objects of that id that the server has on cells that are not sealed.
int CountSaved(const SavedGame& game, int id);
