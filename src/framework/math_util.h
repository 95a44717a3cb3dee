// Easing by time, a curved path, and conversions of vectors and colours.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"

enum class EaseType {
  // clang-format off
  Liner,
  EaseInQuad, EaseOutQuad, EaseInOutQuad,
  EaseInCubic, EaseOutCubic, EaseInOutCubic,
  EaseInQuart, EaseOutQuart, EaseInOutQuart,
  EaseInQuint, EaseOutQuint, EaseInOutQuint,
  EaseInSine, EaseOutSine, EaseInOutSine,
  EaseInExpo, EaseOutExpo, EaseInOutExpo,
  EaseInCirc, EaseOutCirc, EaseInOutCirc,
  // clang-format on
};

namespace EaseUtil {

/// From `beginValue` at time 0 to `beginValue + changeValue` from `duration` on; 0 for an unknown type.
float EasingMethod(float currentTime, float beginValue, float changeValue, float duration, EaseType easeType);

}  // namespace EaseUtil

namespace BezierUtils {

/// The ends of equal steps along the quadratic curve: without `p0`, and with `p2` last.
std::vector<Vec3> GetBeizerList(Vec3 p0, Vec3 p1, Vec3 p2, int segmentNum);

}  // namespace BezierUtils

namespace ColorUtil {

/// The first "rrggbb" or "rrggbbaa" anywhere in the text; black, with an error, if there is none.
Color ParseHexString(std::string_view hexString);

}  // namespace ColorUtil

namespace VectorExtend {

inline Vec2 Vector3ToVector2(Vec3 vector) { return vector; }
inline Vec3 Vector2ToVector3(Vec2 vector) { return {vector, 0}; }
std::vector<Vec2> ToVector2Array(std::span<const Vec3> vectors);
std::vector<Vec3> ToVector3Array(std::span<const Vec2> vectors);
/// With seven decimals.
std::string ToBetterString(Vec2 vector);
std::string ToBetterString(Vec3 vector);

}  // namespace VectorExtend
