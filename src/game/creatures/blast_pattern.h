// The cells that an explosion reaches on the current map.
#pragma once

#include <vector>

#include "base/point.h"

/// Each step adds cells of the map that it does not hold yet.
class BlastPattern {
 public:
  BlastPattern& Add(const std::vector<Point>& cells);
  /// Grows by rings around all that it holds, one fewer than the radius: a radius of 1 adds nothing.
  BlastPattern& FindBombRangePoint(int radius);
  /// Arms to the north, south, west and east of the starts, without the starts themselves.
  BlastPattern& FindCrossRangePoint(std::vector<Point> starts, int reach);
  /// From all that it holds.
  BlastPattern& FindCrossRangePoint(int reach) { return FindCrossRangePoint(cells_, reach); }
  /// So many of the dead cells that are hard to cure, anywhere on the map.
  BlastPattern& FindMissleRangePoint(int count);

  const std::vector<Point>& Cells() const { return cells_; }

 private:
  /// A cell of the map that it does not hold yet.
  void BombFindPoint(Point cell);
  /// One arm of a cross.
  void CrossFindPoint(Point start, Point direction, int reach);

  std::vector<Point> cells_;
};
