// The sealed areas of the defence map.
#pragma once

namespace MapMgr {

/// Whether the player's level allows one of the shown areas to be unlocked.
bool FightDefSceneHaveUnlockSeallock();

inline bool isFightSeallockPlayAnimation = false;

}  // namespace MapMgr
