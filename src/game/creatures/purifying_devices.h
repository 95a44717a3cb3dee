// Cannons, spray cans and the tower of holy water, and mushroom eggs. The server hears nothing of what they cure.
#pragma once

#include <vector>

#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// Fires a beam that ends at the first stone.
void StartHolyWaterCannonOperation(Loan<MapObject> cannon);
/// Fires a cannon on a cell that has been cured.
void HolyWaterCannonPurifyResponse(Point point);

/// Uses up the cans on and beside a cell that has been cured.
void StartHolyWaterSprayCanOperation(Point point);
/// Cures the dead land on and beside these cells.
void HolyWaterSprayCanPurifyGrid(const std::vector<Point>& cells);
/// The can stays, for the caller to remove.
void SprayBeforeWithering(const Loan<MapObject>& can);
/// Uses up the cans that stand on cured land as a map starts.
void InitHolyWaterSprayCan();

/// Clears the stones within so many rings.
void MushroomEggsOperation(Loan<MapObject> egg, int radius);
/// Cures one dead cell nearby, and then rests.
void HolyWaterTowerOutput(Loan<MapObject> tower);

}  // namespace MapMgr
