// The simulation's measures. It works in "calculate space": the map's plane with y doubled, so that distances are
// ground distances and a cell is a diamond 3 wide and 3 high.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/geometry.h"
#include "base/point.h"

namespace BattleSpace {

inline constexpr float kGridWidth = 3;
inline constexpr float kGridHeight = 3;
inline constexpr float kHalfGridWidth = kGridWidth / 2;
inline constexpr float kHalfGridHeight = kGridHeight / 2;

inline Vec2 ConvertActualPositionToCalculatePosition(Vec2 actual) { return {actual.x, actual.y + actual.y}; }
inline Vec2 ConvertCalculatePositionToActualPosition(Vec2 position) { return {position.x, position.y * 0.5f}; }

Point GetThePointByCalculatePosition(Vec2 position);
Vec2 GetTheBottomPositionByGrid(Point cell);
Vec2 GetTheCenterPositionByGrid(Point cell);

inline float Distance(Vec2 a, Vec2 b) {
  const float x = a.x - b.x;
  const float y = a.y - b.y;
  return std::sqrt(x * x + y * y);
}

/// Ranges and the victim's body radius are in cells; the body extends the outer bound only.
inline bool IsInAttackRange(double maxRange, double minRange, Vec2 from, double victimVolume, Vec2 victim) {
  const double distance = Distance(from, victim);
  return kGridWidth * minRange <= distance && distance <= (maxRange + victimVolume) * kGridWidth;
}

// The simulation's trigonometry. It comes from `BattleMaths`, not from the platform's maths library, whose last digits
// may differ between devices: replays, and the server's judgement of a fight, depend on every bit.

/// The point `length` away from the origin in a direction.
Vec2 Polar(double degrees, double length);
/// Counter-clockwise from the x axis.
float DegreesOf(Vec2 direction);
/// Of the angle between two directions.
float CosineBetween(Vec2 a, Vec2 b);
double Power(double base, int exponent);

}  // namespace BattleSpace

/// Battle time advances in whole steps. Ticks are 100 ns.
namespace BattleTime {

inline constexpr std::int64_t kMaxBattleTime = 180'000;
inline constexpr std::int64_t kComputeDeltaMillisecond = 20;
inline constexpr float kComputeDeltaSecond = 0.02f;
inline constexpr std::int64_t kTicksToMillisecond = 10'000;
inline constexpr std::int64_t kComputeDeltaTicks = kComputeDeltaMillisecond * kTicksToMillisecond;
inline constexpr std::int64_t kSecondToDetla = 1000 * kTicksToMillisecond;
/// Between two creatures of one card, garrison or reinforcement.
inline constexpr std::int64_t kLineupInterval = 120;

/// Both truncate, so 1.2 - 0.8 seconds are 399 ms.
constexpr std::int64_t ToMs(double seconds) { return static_cast<std::int64_t>(seconds * 1000); }
constexpr std::int64_t ToTicks(double seconds) { return static_cast<std::int64_t>(seconds * kSecondToDetla); }

}  // namespace BattleTime
