// Ripples on the water cells of the base camp.
#pragma once

#include "base/event.h"
#include "game/map/model/point.h"

namespace WaterRippleMgr {

/// A cell has become water, or no longer is.
inline Event<Point> Event_BirthNewWater;
inline Event<Point> Event_ChangeVector;
void StartWaterRipple();
void ClearAnimation();

}  // namespace WaterRippleMgr
