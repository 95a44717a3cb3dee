// Objects that spawn others, or wither, on timers that follow the weather.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// The object withers now, and leaves its output behind.
void Dead(Loan<MapObject> mapObject);
/// The weather has changed.
void SetTimeForWeatherChange();
/// A point in the world above the object, by its footprint.
Vec3 GetSpatialPostion(Loan<MapObject> mapObject);

}  // namespace MapMgr
