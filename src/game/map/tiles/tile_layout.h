// The geometry of a tile map: from cells to positions and back.
#pragma once

#include <array>

#include "base/geometry.h"

enum class HexOrientation { PointySideUp, FlatSideUp };

struct TileLayout {
  enum class Layout { CartesianCoordinate, IsometricDiamond, IsometricDiamondFreestyle, IsometricStaggered, Hexagonal };

  Layout mapLayout = Layout::IsometricDiamond;
  /// The side of a square cell.
  float gridSize = 1;
  float isoWidth = 3;
  float isoHeight = 1.5f;
  /// The angles of a freestyle cell's axes.
  float xRotation = 30;
  float yRotation = 60;
  /// From a hexagon's centre to its corners.
  float outerRadius = 0.5f;
  HexOrientation orientation = HexOrientation::PointySideUp;

  /// From a hexagon's centre to its sides.
  float InnerRadius() const;
  std::array<Vec2, 6> HexCornersOffset() const;
  /// The box around one cell, and where in it the cell's position lies, from 0 to 1.
  Vec2 CellBox() const;
  Vec2 CellPivot() const;

  Vec2 PositionOf(Vec2 coordinate) const;
  /// Fractional, except where cells are staggered or hexagons.
  Vec2 CoordinateOf(Vec2 position) const;
};
