/*
 * Converts between positions and the simulation's diamond cells, and turns angles into directions
 * and back with the functions of `BattleMaths`. It keeps no state; a cell's centre is reckoned
 * from its bottom corner.
 */
#include "battle/battle_space.h"

#include "battle/battle_maths.h"

namespace BattleSpace {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

}  // namespace

// The centre of cell (1, 0) is (1.5, 3): 0.5 across and 1 up make (1.5, 0.5), which is floored to
// (1, 0).
Point GetThePointByCalculatePosition(Vec2 position) {
  const float across = position.x / kGridWidth;
  const float up = position.y / kGridHeight;
  return Point::Floor({across + up, up - across});
}

Vec2 GetTheBottomPositionByGrid(Point cell) {
  return {kHalfGridWidth * cell.x - kHalfGridWidth * cell.y, kHalfGridHeight * cell.y + kHalfGridHeight * cell.x};
}

Vec2 GetTheCenterPositionByGrid(Point cell) { return GetTheBottomPositionByGrid(cell) + Vec2(0, kHalfGridHeight); }

Vec2 Polar(double degrees, double length) {
  const double radians = degrees * kRadiansPerDegree;
  return Vec2(BattleMaths::Cos(radians) * length, BattleMaths::Sin(radians) * length);
}

float DegreesOf(Vec2 direction) {
  return BattleMaths::Atan2(double{direction.y}, double{direction.x}) / kRadiansPerDegree;
}
float CosineBetween(Vec2 a, Vec2 b) { return glm::dot(Normalized(a), Normalized(b)); }
double Power(double base, int exponent) { return BattleMaths::Power(base, exponent); }

}  // namespace BattleSpace
