// The coordinate of a cell.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/geometry.h"

/// x grows to the east and y to the north.
struct Point {
  int x = 0;
  int y = 0;

  // Only declared here, because a type is incomplete inside its own definition; the constexpr
  // definitions follow the struct.
  static const Point kZero, kOne;
  static const Point kNorth, kSouth, kWest, kEast;
  static const Point kNorthEast, kNorthWest, kSouthEast, kSouthWest;
  /// The sides, then the corners. Searches break their ties by this order.
  static const std::array<Point, 8> kNeighbour;

  /// Rounds down.
  static Point Floor(Vec2 position) { return {FloorToInt(position.x), FloorToInt(position.y)}; }
  // Adds no half cell: the result is the corner with the smallest coordinates of the square that
  // Floor maps to this cell.
  Vec2 ToVec2() const { return Vec2(x, y); }
  Vec3 ToVec3() const { return Vec3(x, y, 0); }
  /// "[3,-2]".
  std::string ToString() const;

  constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
  constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
  constexpr Point operator*(int factor) const { return {x * factor, y * factor}; }
  bool operator==(const Point&) const = default;

  constexpr Point Up() const { return {x, y + 1}; }
  constexpr Point Down() const { return {x, y - 1}; }
  constexpr Point Left() const { return {x - 1, y}; }
  constexpr Point Right() const { return {x + 1, y}; }
  // Diagonals combine two side steps, so from {0,0} this gives {-1,1}, the same offset as
  // kNorthWest.
  constexpr Point UpLeft() const { return Up().Left(); }
  constexpr Point UpRight() const { return Up().Right(); }
  constexpr Point DownLeft() const { return Down().Left(); }
  constexpr Point DownRight() const { return Down().Right(); }

  std::array<Point, 4> Surrounded() const;
  std::array<Point, 5> SurroundedIncludeSelf() const;
  std::array<Point, 4> Surrounded4List() const;
  /// This cell, then its neighbours in the order of `kNeighbour`.
  std::array<Point, 9> Surrounded8AndSelfList() const;
};

inline constexpr Point Point::kZero{0, 0};
inline constexpr Point Point::kOne{1, 1};
inline constexpr Point Point::kNorth{0, 1};
inline constexpr Point Point::kSouth{0, -1};
inline constexpr Point Point::kWest{-1, 0};
inline constexpr Point Point::kEast{1, 0};
inline constexpr Point Point::kNorthEast{1, 1};
inline constexpr Point Point::kNorthWest{-1, 1};
inline constexpr Point Point::kSouthEast{1, -1};
inline constexpr Point Point::kSouthWest{-1, -1};
// Surrounded8AndSelfList spells out the same order by hand, so a change here must be repeated
// there.
inline constexpr std::array<Point, 8> Point::kNeighbour{kSouth,     kEast,      kNorth,     kWest,
                                                        kSouthEast, kNorthEast, kNorthWest, kSouthWest};

// Lets a Point be the key of an OrderedMap or a standard unordered container.
template <>
struct std::hash<Point> {
  std::size_t operator()(Point point) const {
    // Unsigned arithmetic makes negative coordinates wrap instead of overflowing: with 32 bits,
    // {3,-2} gives 300000 - 2 = 299998. Different cells may share a hash, as {0,100000} and {1,0}
    // do with 100000; containers then tell them apart by operator==.
    return static_cast<unsigned>(point.x) * 100000u + static_cast<unsigned>(point.y);
  }
};
