// The sealed areas of the defence map. The next few wait off the coast as piles of land, which fly home when unlocked.
#pragma once

#include <unordered_set>

#include "base/event.h"
#include "base/point.h"

class FightSeallockTipComponent;

namespace MapMgr {

/// How many sealed areas are shown at a time.
inline constexpr int fightDefSeallockAmount = 4;

/// With the area's id, once the server has confirmed it.
inline Event<int> Event_FightUnLockSealLock;
/// From a confirmed unlock until the next pile has risen.
inline bool isFightSeallockPlayAnimation = false;
/// The cells that show nothing, and those that show only their seal.
inline std::unordered_set<Point> dontShowGridList;
inline std::unordered_set<Point> onlyShowSeallockGridList;
inline Rect defFightMapNowRect{};

/// Builds the piles of a map that has just been built.
void RefreshFightSeallock_LoadMap();
/// Whether the player's level allows one of the shown areas to be unlocked.
bool FightDefSceneHaveUnlockSeallock();
/// The tip of the first such area, if it has one.
Loan<FightSeallockTipComponent> GetCurUnlockFightSeallockTipComponent();
/// Asks the server; nothing changes before it agrees.
void UnLockFightSealLock(int id);
/// Opens an area that was confirmed while another map was shown.
void OpenConfirmedArea();
void ForgetConfirmedArea();

/// The middle of the pile of an area with its lock bar on that cell.
Point GetSeallockAreaContentPoint(Point bar);
/// Where the camera may go.
Rect CheckMapSizeBySeallock();

/// While the game is connected the defence map is kept, and this does nothing.
void RecycleAllFightDefUnlockAnimationLand();
void UnLockFightSealLock(int id);

}  // namespace MapMgr
