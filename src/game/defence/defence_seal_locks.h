// The sealed areas of the defence map.
#pragma once

#include <unordered_set>

#include "game/map/model/point.h"

namespace MapMgr {

/// Whether the player's level allows one of the shown areas to be unlocked.
bool FightDefSceneHaveUnlockSeallock();

inline bool isFightSeallockPlayAnimation = false;

/// How many sealed areas are shown at a time.
inline constexpr int fightDefSeallockAmount = 4;
/// The cells that show nothing, and those that show only their seal.
inline std::unordered_set<Point> dontShowGridList;
inline std::unordered_set<Point> onlyShowSeallockGridList;
inline Rect defFightMapNowRect{};
/// Where the camera may go.
Rect CheckMapSizeBySeallock();
void RefreshFightSeallock_LoadMap();
void RecycleAllFightDefUnlockAnimationLandEffect();
void RecycleAllFightDefUnlockAnimationLand();
void UnLockFightSealLock(int id);

}  // namespace MapMgr
