// The ground around defence buildings.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

void ShowTowerLandObjectTerrain(Loan<MapObject> object);
void HideTowerLandObjectTerrain(Loan<MapObject> object);

void ShowAllTerrain();
void ShowBeAttackedFire();
void CheckOutPutRegenerateObstacle();

}  // namespace MapMgr
