// The companion's way across the cells of a map. Battles have a search of their own.
#pragma once

#include <vector>

#include "game/map/model/cell_array.h"

enum class BlockType { Normol = 1, BalckObstacle = 4 };

/// A step of a path, or any other cell that is walked to.
struct A_Point {
  Point cell;

  /// In the world, with the depth of what stands there.
  Vec3 Postion() const;
  bool operator==(const A_Point&) const = default;
};

namespace A_Path {

/// A shortest way in steps along the axes, without the start. Empty when there is none, or a cell is off the map.
std::vector<A_Point> FindingPath(const CellArray<BlockType>& blocks, Point start, Point end);

}  // namespace A_Path

namespace MapMgr {

/// Over the current map as it is now.
std::vector<A_Point> FindPath(Point start, Point end);
std::vector<A_Point> FindPath(Vec3 start, Vec3 end);

}  // namespace MapMgr
