/*
 * Converts between cells and positions for the square, diamond, staggered and hexagonal layouts,
 * and gives the size and anchor of a cell's box. `PositionOf` and `CoordinateOf` must change
 * together, as one undoes the other. Square and diamond layouts return coordinates with fractions,
 * while staggered and hexagonal ones go through `NearestStaggeredCell` and return whole cells.
 * Hexagons with a flat side up reuse the pointy formulas with x and y swapped on the way in and
 * out.
 */
#include "game/map/tiles/tile_layout.h"

#include <cmath>

namespace {

// Half the square root of 3, the ratio in a regular hexagon.
constexpr float kInnerOverOuterRadius = 0.8660254f;

/// The sides of a freestyle cell that lie along the map's x and y.
std::pair<Vec2, Vec2> FreestyleAxes(const TileLayout& layout) {
  const float x = glm::radians(layout.xRotation);
  const float y = glm::radians(layout.yRotation);
  return {layout.isoWidth * Vec2(std::cos(x), std::sin(x)), layout.isoHeight * Vec2(-std::sin(y), std::cos(y))};
}

/// The cell of a map whose every other line is shifted by half a cell, as (place in the line, line). `along` counts
/// cells of a line, and `across` pairs of lines.
Vec2 NearestStaggeredCell(float along, float across) {
  // Cube coordinates, whose sum is 0 and whose z is the line. A pointy hexagonal cell (2, 3) has
  // its centre at along 2.5 and across 1.5, which gives (1, -4, 3) and, at the end, (1 + 3 / 2, 3)
  // = (2, 3).
  const Vec3 cube{along - across, -along - across, 2 * across};
  glm::ivec3 rounded{RoundToInt(cube.x), RoundToInt(cube.y), RoundToInt(cube.z)};
  const Vec3 error = glm::abs(Vec3(rounded) - cube);
  // The three must add up to 0, so the least exact one gives way.
  if (error.x > error.y && error.x > error.z) {
    // (1.45, -1.7, 0.25) rounds to (1, -2, 0), which adds up to -1. The x is furthest off, so it
    // is worked out from the others and becomes 2.
    rounded.x = -rounded.y - rounded.z;
  } else if (error.z > error.y) {
    rounded.z = -rounded.x - rounded.y;
  }
  // If y was the least exact, it needs no repair, as the result does not use it.
  return Vec2(rounded.x + rounded.z / 2, rounded.z);
}

Vec2 Swapped(Vec2 vector) { return {vector.y, vector.x}; }

}  // namespace

float TileLayout::InnerRadius() const { return outerRadius * kInnerOverOuterRadius; }

// Offsets from the centre, in order around the outline, so that neighbours in the array share a
// side.
std::array<Vec2, 6> TileLayout::HexCornersOffset() const {
  const float r = InnerRadius();
  const float R = outerRadius;
  if (orientation == HexOrientation::PointySideUp) {
    return {{{-r, -R / 2}, {0, -R}, {r, -R / 2}, {r, R / 2}, {0, R}, {-r, R / 2}}};
  }
  return {{{-R / 2, -r}, {R / 2, -r}, {R, 0}, {R / 2, r}, {-R / 2, r}, {-R, 0}}};
}

Vec2 TileLayout::CellBox() const {
  switch (mapLayout) {
    case Layout::CartesianCoordinate:
      return Vec2(gridSize);
    case Layout::Hexagonal: {
      const Vec2 pointy = 2.f * Vec2(InnerRadius(), outerRadius);
      return orientation == HexOrientation::PointySideUp ? pointy : Swapped(pointy);
    }
    case Layout::IsometricDiamondFreestyle: {
      const auto [alongX, alongY] = FreestyleAxes(*this);
      // The y axis leans towards negative x, so subtracting its x adds to the width. With both
      // sides 2 and both angles 30 degrees, the box is about 2.73 wide and high.
      return {alongX.x - alongY.x, alongX.y + alongY.y};
    }
    default:
      return {isoWidth, isoHeight};
  }
}

// Where `PositionOf` lies within the box, as a fraction of it: the low corner of a square, the
// middle of a hexagon, the bottom tip of a diamond.
Vec2 TileLayout::CellPivot() const {
  switch (mapLayout) {
    case Layout::CartesianCoordinate:
      return {0, 0};
    case Layout::Hexagonal:
      return {0.5f, 0.5f};
    case Layout::IsometricDiamondFreestyle:
      return {-FreestyleAxes(*this).second.x / CellBox().x, 0};
    default:
      return {0.5f, 0};
  }
}

Vec2 TileLayout::PositionOf(Vec2 cell) const {
  switch (mapLayout) {
    case Layout::CartesianCoordinate:
      return gridSize * cell;
    case Layout::IsometricDiamond:
      return {isoWidth / 2 * (cell.x - cell.y), isoHeight / 2 * (cell.x + cell.y)};
    case Layout::IsometricDiamondFreestyle: {
      const auto [alongX, alongY] = FreestyleAxes(*this);
      return cell.x * alongX + cell.y * alongY;
    }
    case Layout::IsometricStaggered:
      // Odd lines move half a cell along, and lines lie half a height apart.
      return {isoWidth * (cell.x + std::abs(std::fmod(cell.y, 2.f)) / 2), isoHeight / 2 * cell.y};
    case Layout::Hexagonal: {
      const auto pointy = [this](Vec2 at) {
        return Vec2(InnerRadius() * (2 * at.x + std::fmod(at.y, 2.f)), 1.5f * outerRadius * at.y);
      };
      return orientation == HexOrientation::PointySideUp ? pointy(cell) : Swapped(pointy(Swapped(cell)));
    }
  }
  return {};
}

Vec2 TileLayout::CoordinateOf(Vec2 position) const {
  switch (mapLayout) {
    case Layout::CartesianCoordinate:
      return position / gridSize;
    case Layout::IsometricDiamond: {
      // From a common denominator, so that the corner of a cell lands exactly on it.
      const Vec2 scaled{position.x * isoHeight, position.y * isoWidth};
      // With width 2 and height 1, cell (3, 1) stands at (2, 2). Scaled that is (2, 4), and (6, 2)
      // / 2 gives (3, 1) again.
      return Vec2(scaled.y + scaled.x, scaled.y - scaled.x) / (isoWidth * isoHeight);
    }
    case Layout::IsometricDiamondFreestyle: {
      const auto [alongX, alongY] = FreestyleAxes(*this);
      // The axes are the columns of the matrix. It has no inverse when they are parallel, which
      // happens when the two angles differ by 90 degrees.
      return glm::inverse(glm::mat2(alongX, alongY)) * position;
    }
    case Layout::IsometricStaggered:
      // A position is the bottom tip of a cell, but rounding works from centres, half a height
      // further up. With width 2 and height 1, the centre of cell (1, 3) is (3, 2), which gives
      // 1.5 and 1.5 and leads back to (1, 3).
      return NearestStaggeredCell(position.x / isoWidth, position.y / isoHeight - 0.5f);
    case Layout::Hexagonal: {
      const auto pointy = [this](Vec2 at) {
        // Lines are 1.5 outer radii apart, so a pair of them takes 3.
        return NearestStaggeredCell(at.x / (2 * InnerRadius()), at.y / (3 * outerRadius));
      };
      return orientation == HexOrientation::PointySideUp ? pointy(position) : Swapped(pointy(Swapped(position)));
    }
  }
  return {};
}
