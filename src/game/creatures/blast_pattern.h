// The cells that an explosion reaches on the current map.
#pragma once

#include <vector>

#include "base/point.h"

/// Each step adds cells of the map that it does not hold yet.
class BlastPattern {
 public:
  BlastPattern& Add(const std::vector<Point>& cells);
  /// Grows by so many rings around all that it holds.
  BlastPattern& Rings(int count);
  /// Arms to the north, south, west and east of the starts, without the starts themselves.
  BlastPattern& Cross(std::vector<Point> starts, int reach);
  /// From all that it holds.
  BlastPattern& Cross(int reach) { return Cross(cells_, reach); }
  /// So many of the dead cells that are hard to cure, anywhere on the map.
  BlastPattern& Missiles(int count);

  const std::vector<Point>& Cells() const { return cells_; }

 private:
  void Add(Point cell);

  std::vector<Point> cells_;
};
