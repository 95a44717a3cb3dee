// The sealed areas of the base camp: which of them are on offer, and opening one.
#pragma once

#include "base/event.h"

struct MapUnlockTableData;

/// Values of the `type` column of an area's row.
enum class SealLockType { Silent = 1, Sold = 2, Common = 3, FreeFromLevel = 5 };

namespace MapMgr {

/// How many ordinary areas show their tip at a time.
inline constexpr int seallockAmount = 3;

/// Whether the player has ever paid, which opens some areas for free.
inline bool isPayPalyer = false;
/// With the area's id, once its cells have changed.
inline Event<int> Event_UnLockSealLock;

/// Shows the tips of a base camp that has been built, and marks the areas that are sold.
void RefreshSeallock_LoadMap();
/// Shows the tips that ordinary areas on offer still lack.
void RefreshCommonSeallockComponent();
/// Lets every tip open its area if that has become free.
void SeallockRefreshAutoUnlock();

/// Whether any cell of the area is open.
bool CheckSeallockState(const MapUnlockTableData& area);
void UnLockSealLock(int id);
/// Gives back the seals that are still fading away.
void RecycleAllTakeOutSeallock();

}  // namespace MapMgr
