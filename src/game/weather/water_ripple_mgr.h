// Ripples that play now and then where two water objects of the base camp touch.
#pragma once

#include <vector>

#include "base/event.h"
#include "base/handle.h"
#include "base/point.h"
#include "base/ref.h"

class MapObject;

/// A seam: between two cells of one-cell water objects, or at the corner of four cells of two 2x2 ones.
struct WaterRippleData {
  /// A small ripple: the cell that was examined, and its touching water neighbour.
  Point point1, point2;
  /// A large ripple: the cell that was examined, and the three cells of its corner group in group order.
  Point point3, point4, point5, point6;
  bool isLarge = false;
  /// The water on the examined cell, and on the neighbour or the last cell of the group.
  Loan<MapObject> mapObject1, mapObject2;

  /// The cells that the ripple stands between.
  std::vector<Point> Cells() const;
  bool Contains(Point cell) const;
};

namespace WaterRippleMgr {

/// A cell has become water, or no longer is.
inline Event<Point> Event_BirthNewWater;
inline Event<Point> Event_ChangeVector;

/// Finds the seams of the base camp, and starts playing on them.
void StartWaterRipple();
/// Stops every ripple and forgets the seams.
void ClearAnimation();
/// The seams that may play.
const std::vector<Ref<WaterRippleData>>& SmallWaterRipplePosList();
const std::vector<Ref<WaterRippleData>>& LargeWaterRipplePosList();

}  // namespace WaterRippleMgr
