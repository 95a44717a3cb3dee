#include "battle/battle_maths.h"

#include <cmath>

namespace BattleMaths {
namespace {

// Polynomials on [-pi/4, pi/4] and the steps of the arc tangent's reduction: the classic minimax coefficients that
// keep each function within a unit in the last place.
constexpr double kS1 = -1.66666666666666324348e-01, kS2 = 8.33333333332248946124e-03, kS3 = -1.98412698298579493134e-04,
                 kS4 = 2.75573137070700676789e-06, kS5 = -2.50507602534068634195e-08, kS6 = 1.58969099521155010221e-10;
constexpr double kC1 = 4.16666666666666019037e-02, kC2 = -1.38888888888741095749e-03, kC3 = 2.48015872894767294178e-05,
                 kC4 = -2.75573143513906633035e-07, kC5 = 2.08757232129817482790e-09, kC6 = -1.13596475577881948265e-11;
constexpr double kAtanHi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01, 9.82793723247329054082e-01,
                              1.57079632679489655800e+00};
constexpr double kAtanLo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17, 1.39033110312309984516e-17,
                              6.12323399573676603587e-17};
constexpr double kAtan[] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
                            -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                            6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
                            -3.65315727442169155270e-02, 1.62858201153657823623e-02};

constexpr double kTwoOverPi = 6.36619772367581382433e-01;
/// pi / 2 in three parts, the first two of 33 bits, so that a multiple of them up to 2^20 is exact.
constexpr double kHalfPi1 = 1.57079632673412561417e+00, kHalfPi2 = 6.07710050630396597660e-11,
                 kHalfPi2Tail = 2.02226624879595063154e-21;
constexpr double kPi = 3.14159265358979311600e+00, kPiLo = 1.22464679914735317720e-16;
constexpr double kHalfPi = 1.57079632679489655800e+00;
/// Past this the angle is only reduced as far as doubles allow, the same way everywhere.
constexpr double kLargestQuarters = 1 << 20;

/// sin(x + y) for |x + y| <= pi / 4, with y the tail of x.
double SinOfReduced(double x, double y) {
  const double z = x * x;
  const double v = z * x;
  const double r = kS2 + z * (kS3 + z * (kS4 + z * (kS5 + z * kS6)));
  return x - ((z * (0.5 * y - v * r) - y) - v * kS1);
}

/// cos(x + y) for |x + y| <= pi / 4.
double CosOfReduced(double x, double y) {
  const double z = x * x;
  const double r = z * (kC1 + z * (kC2 + z * (kC3 + z * (kC4 + z * (kC5 + z * kC6)))));
  const double half = 0.5 * z;
  const double w = 1.0 - half;
  return w + (((1.0 - w) - half) + (z * r - x * y));
}

struct Reduced {
  int quarter;  ///< Of the turn, from 0 to 3.
  double head;
  double tail;
};

/// The angle less a whole number of quarter turns.
Reduced Reduce(double x) {
  double quarters = std::nearbyint(x * kTwoOverPi);
  if (std::abs(quarters) > kLargestQuarters) quarters = std::fmod(quarters, kLargestQuarters);
  const double rest = x - quarters * kHalfPi1;  // exact
  const double w = quarters * kHalfPi2;
  const double head = rest - w;
  const double tail = ((rest - head) - w) - quarters * kHalfPi2Tail;
  const auto quarter = static_cast<long long>(quarters) & 3;
  return {static_cast<int>(quarter), head + tail, (head - (head + tail)) + tail};
}

double ArcTangent(double x) {
  const double magnitude = std::abs(x);
  if (!(magnitude < 0x1p66)) return std::isnan(x) ? x : std::copysign(kAtanHi[3] + kAtanLo[3], x);
  int part = -1;
  double t = x;
  if (magnitude >= 0.4375) {
    if (magnitude < 0.6875) {
      part = 0;
      t = (2.0 * magnitude - 1.0) / (2.0 + magnitude);
    } else if (magnitude < 1.1875) {
      part = 1;
      t = (magnitude - 1.0) / (magnitude + 1.0);
    } else if (magnitude < 2.4375) {
      part = 2;
      t = (magnitude - 1.5) / (1.0 + 1.5 * magnitude);
    } else {
      part = 3;
      t = -1.0 / magnitude;
    }
  } else if (magnitude < 0x1p-29) {
    return x;
  }
  const double z = t * t;
  const double w = z * z;
  const double odd = z * (kAtan[0] + w * (kAtan[2] + w * (kAtan[4] + w * (kAtan[6] + w * (kAtan[8] + w * kAtan[10])))));
  const double even = w * (kAtan[1] + w * (kAtan[3] + w * (kAtan[5] + w * (kAtan[7] + w * kAtan[9]))));
  if (part < 0) return t - t * (odd + even);
  const double angle = kAtanHi[part] - ((t * (odd + even) - kAtanLo[part]) - t);
  return std::copysign(angle, x);
}

/// The exact product of two doubles, as a sum of two.
struct Exact {
  double hi;
  double lo;
};

/// Splits a double into two halves of 26 bits, whose products are exact.
Exact Split(double a) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double c = kSplitter * a;
  const double hi = c - (c - a);
  return {hi, a - hi};
}

Exact TwoProduct(double a, double b) {
  const double p = a * b;
  const Exact x = Split(a);
  const Exact y = Split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

Exact Times(Exact a, Exact b) {
  const Exact p = TwoProduct(a.hi, b.hi);
  const double lo = p.lo + (a.hi * b.lo + a.lo * b.hi);
  const double hi = p.hi + lo;
  return {hi, lo - (hi - p.hi)};
}

}  // namespace

double Sin(double radians) {
  if (!std::isfinite(radians)) return radians - radians;
  if (std::abs(radians) <= kHalfPi / 2) return SinOfReduced(radians, 0);
  const Reduced r = Reduce(radians);
  switch (r.quarter) {
    case 0:
      return SinOfReduced(r.head, r.tail);
    case 1:
      return CosOfReduced(r.head, r.tail);
    case 2:
      return -SinOfReduced(r.head, r.tail);
    default:
      return -CosOfReduced(r.head, r.tail);
  }
}

double Cos(double radians) {
  if (!std::isfinite(radians)) return radians - radians;
  if (std::abs(radians) <= kHalfPi / 2) return CosOfReduced(radians, 0);
  const Reduced r = Reduce(radians);
  switch (r.quarter) {
    case 0:
      return CosOfReduced(r.head, r.tail);
    case 1:
      return -SinOfReduced(r.head, r.tail);
    case 2:
      return -CosOfReduced(r.head, r.tail);
    default:
      return SinOfReduced(r.head, r.tail);
  }
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (y == 0) return std::signbit(x) ? std::copysign(kPi, y) : y;
  if (x == 0 || std::isinf(y)) {
    if (!std::isinf(x)) return std::copysign(kHalfPi, y);
    return std::copysign(std::signbit(x) ? 3 * kHalfPi / 2 : kHalfPi / 2, y);
  }
  if (std::isinf(x)) return std::signbit(x) ? std::copysign(kPi, y) : std::copysign(0.0, y);
  const double ratio = std::abs(y / x);
  double angle;
  if (ratio > 0x1p60) {
    angle = kHalfPi;
  } else if (x < 0 && ratio < 0x1p-60) {
    angle = 0;
  } else {
    angle = ArcTangent(ratio);
  }
  if (x > 0) return std::copysign(angle, y);
  return std::copysign(kPi - (angle - kPiLo), y);
}

double Power(double base, int exponent) {
  if (exponent == 0) return 1;
  // By squaring, carried in two doubles, so that only the last step rounds.
  unsigned long long left = exponent < 0 ? -static_cast<long long>(exponent) : exponent;
  Exact result{1, 0};
  Exact square{base, 0};
  for (; left != 0; left >>= 1) {
    if (left & 1) result = Times(result, square);
    if (left > 1) square = Times(square, square);
  }
  const double value = result.hi + result.lo;
  return exponent < 0 ? 1 / value : value;
}

}  // namespace BattleMaths
