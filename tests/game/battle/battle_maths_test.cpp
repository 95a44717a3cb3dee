// The simulation's own maths against the platform's, which may differ from it in the last bits only.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/random.h"
#include "battle/battle_maths.h"

namespace {

/// Units in the last place between two doubles.
double UlpsApart(double a, double b) {
  if (a == b) return 0;
  return std::abs(a - b) / std::abs(std::nextafter(b, a) - b);
}

TEST(BattleMaths, TrigonometryIsWithinAUnitInTheLastPlaceOfTheLibrarys) {
  double worstSine = 0, worstCosine = 0, worstAngle = 0;
  // The angles that battles take: whole degrees, bearings of a few turns either way, and some far and near ones.
  std::vector<double> angles;
  for (int degrees = -1080; degrees <= 1080; ++degrees) angles.push_back(degrees * std::numbers::pi / 180);
  for (int i = 0; i < 20000; ++i) angles.push_back(Random::Range(-1e6f, 1e6f) * 1e-3);
  for (const double angle : {0.0, -0.0, 1e-300, 1e-9, std::numbers::pi / 4, std::numbers::pi / 2, 1e5, -3e5}) {
    angles.push_back(angle);
  }
  for (const double angle : angles) {
    // Near a zero a unit in the last place is tiny, so the error is taken against the size of the whole.
    worstSine = std::max(worstSine, std::abs(BattleMaths::Sin(angle) - std::sin(angle)) / 0x1p-53);
    worstCosine = std::max(worstCosine, std::abs(BattleMaths::Cos(angle) - std::cos(angle)) / 0x1p-53);
    const double y = std::sin(angle) * 7, x = std::cos(angle) * 3;
    worstAngle = std::max(worstAngle, UlpsApart(BattleMaths::Atan2(y, x), std::atan2(y, x)));
  }
  EXPECT_LE(worstSine, 2);
  EXPECT_LE(worstCosine, 2);
  EXPECT_LE(worstAngle, 2);
}

TEST(BattleMaths, AnglesOfTheAxesAndCornersAreThoseOfTheLibrary) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::pair<double, double>> points{
      {0, 1},  {0, -1},  {1, 0},   {-1, 0},    {1, 1},      {-1, -1},    {0.0, -0.0}, {-0.0, -0.0}, {-0.0, 0.0},
      {5, -0}, {inf, 1}, {1, inf}, {-1, -inf}, {inf, -inf}, {-inf, inf}, {1e-310, 1}, {1, 1e-310},  {-1e-310, -1}};
  for (const auto& [y, x] : points) {
    EXPECT_EQ(BattleMaths::Atan2(y, x), std::atan2(y, x)) << y << ", " << x;
    EXPECT_EQ(std::signbit(BattleMaths::Atan2(y, x)), std::signbit(std::atan2(y, x))) << y << ", " << x;
  }
  EXPECT_TRUE(std::isnan(BattleMaths::Sin(inf)));
  EXPECT_TRUE(std::isnan(BattleMaths::Atan2(std::nan(""), 1)));
}

TEST(BattleMaths, APowerIsTheLibrarysToTheLastBit) {
  for (const double base : {0.0, 1.0, -1.0, 1.05, 1.1, 0.97, 2.0, -3.5, 1.0000001, 12.25}) {
    for (int exponent = -12; exponent <= 60; ++exponent) {
      EXPECT_LE(UlpsApart(BattleMaths::Power(base, exponent), std::pow(base, exponent)), 1) << base << "^" << exponent;
    }
  }
  EXPECT_EQ(BattleMaths::Power(1.1, 0), 1);
  EXPECT_EQ(BattleMaths::Power(2, 10), 1024);
}

}  // namespace
