// The battle's own source of chance: a linear congruential generator that gives the same numbers everywhere.
#pragma once

#include <algorithm>
#include <cstdint>

#include "battle/battle_space.h"

class SimpleRandom {
 public:
  explicit SimpleRandom(std::uint32_t seed = 0) : previous_(seed) {}

  std::uint32_t Next() { return previous_ = previous_ * kMultiplier + kIncrement; }

  /// Both bounds can come out. Equal bounds draw nothing.
  int Next(int minValue, int maxValue) {
    if (minValue == maxValue) return maxValue;
    const std::int64_t count = std::int64_t{maxValue} - minValue + 1;
    return std::min(minValue, maxValue) + static_cast<int>(count == 0 ? 0 : Next() % count);
  }

  /// A point at a whole degree and a whole thousandth of a unit within `range` of `center`.
  Vec2 RandomOnePosition(Vec2 center, float range) {
    const int degrees = Next(0, 360);
    const int thousandths = Next(0, TruncToInt(range * 1000));
    return center + BattleSpace::Polar(degrees, thousandths * double{0.001f});
  }

  std::uint32_t Previous() const { return previous_; }
  void SetPrevious(std::uint32_t previous) { previous_ = previous; }

 private:
  static constexpr std::uint32_t kMultiplier = 1664525;
  static constexpr std::uint32_t kIncrement = 1013904223;

  std::uint32_t previous_;
};
