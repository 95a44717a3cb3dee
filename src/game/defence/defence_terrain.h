// The ground around defence buildings: their lawns, and the cells on which attackers may not deploy.
#pragma once

#include <vector>

#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// The cured cells on and around buildings that have a lawn.
inline std::vector<Point> towerLandObjectIgnoreList;
/// Where attackers may not deploy, as of the last `ShowAllTerrain`.
inline std::vector<Point> battleIgnoreGridList;

void ShowTowerLandObjectTerrain(Loan<MapObject> object);
void HideTowerLandObjectTerrain(Loan<MapObject> object);

/// A building of a defence, around which attackers may not deploy.
bool KeepsAttackersAway(const MapObject& object);
/// Works `battleIgnoreGridList` out anew.
void ShowAllTerrain();
/// Outlines those cells for so many seconds; with 0 until they are hidden.
void ShowBattleIgnoreGrid(float seconds);
void HideBattleIgnoreGrid();
/// Flashes the outlines.
void PlayBattleIgnoreGridAnimation();

/// Lets the buildings burn, once for each attack since the last visit.
void ShowBeAttackedFire();

}  // namespace MapMgr
