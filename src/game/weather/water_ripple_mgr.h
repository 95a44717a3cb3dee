// Ripples that play now and then where two water objects of the base camp touch.
#pragma once

#include <vector>

#include "base/event.h"
#include "base/point.h"
#include "base/ref.h"

/// A seam: between two cells of small water objects, or at the corner of four cells of two large ones.
struct WaterRippleData {
  std::vector<Point> cells;

  bool IsLarge() const { return cells.size() > 2; }
};

namespace WaterRippleMgr {

/// A cell has become water, or no longer is.
inline Event<Point> Event_BirthNewWater;
inline Event<Point> Event_ChangeVector;

/// Finds the seams of the base camp, and starts playing on them.
void StartWaterRipple();
/// Stops every ripple and forgets the seams.
void ClearAnimation();
const std::vector<Ref<WaterRippleData>>& Candidates();

}  // namespace WaterRippleMgr
