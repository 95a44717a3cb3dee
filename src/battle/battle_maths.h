// The few functions of the maths library that the simulation needs, made of + - * / and sqrt alone. Those of the
// platform may differ in their last bits from one device to another, and from the machine that judges a fight; these
// give the same bits everywhere, so that a battle does. Each is within a unit in the last place of the exact value.
#pragma once

namespace BattleMaths {

/// Of an angle in radians. Exact enough for angles up to a million radians, and the same everywhere beyond.
double Sin(double radians);
double Cos(double radians);
/// The angle of the point (x, y) from the x axis, in radians from -pi to pi, as `std::atan2` gives it.
double Atan2(double y, double x);
/// `base` to a whole power.
double Power(double base, int exponent);

}  // namespace BattleMaths
