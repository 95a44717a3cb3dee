/*
 * Computes eased values and curve points, reads hex colours and converts or prints vectors. The
 * functions keep no state between calls, apart from constant tables and a compiled pattern, and
 * can be called in any order.
 */
#include "framework/math_util.h"

#include <regex>

#include "base/debug.h"
#include "engine/tween/ease.h"

float EaseUtil::EasingMethod(float currentTime, float beginValue, float changeValue, float duration,
                             EaseType easeType) {
  using enum Ease;
  // Indexed by the numeric value of EaseType, so both lists must keep the same order, and a new
  // entry needs the same position in each.
  static constexpr Ease kEases[] = {Linear,     InQuad,  OutQuad,  InOutQuad,  InCubic, OutCubic,
                                    InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint,
                                    InOutQuint, InSine,  OutSine,  InOutSine,  InExpo,  OutExpo,
                                    InOutExpo,  InCirc,  OutCirc,  InOutCirc};
  // A negative value becomes a huge index in this cast, so the single check below covers both
  // ends.
  const auto index = static_cast<std::size_t>(easeType);
  if (index >= std::size(kEases)) return 0;
  // A duration of zero or less counts as finished, which also avoids the division. Linear easing
  // from 10 by 20, at time 1 of 4, gives 10 + 20 * 0.25 = 15.
  return beginValue + changeValue * Eased(kEases[index], duration > 0 ? currentTime / duration : 1);
}

namespace {

/// The point at `t` of the quadratic curve from `p0` past `p1` to `p2`.
Vec3 CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2) {
  return (1 - t) * (1 - t) * p0 + 2 * t * (1 - t) * p1 + t * t * p2;
}

}  // namespace

std::vector<Vec3> BezierUtils::GetBeizerList(Vec3 p0, Vec3 p1, Vec3 p2, int segmentNum) {
  std::vector<Vec3> points;
  // With 4 segments, t is 0.25, 0.5, 0.75 and 1, and at 1 the weights of p0 and p1 are zero. A
  // segmentNum of zero or less gives an empty list.
  for (int i = 1; i <= segmentNum; ++i) {
    points.push_back(CalculateCubicBezierPoint(static_cast<float>(i) / static_cast<float>(segmentNum), p0, p1, p2));
    Debug::Log(VectorExtend::ToBetterString(points.back()));
  }
  return points;
}

Color ColorUtil::ParseHexString(std::string_view hexString) {
  // The optional pair is taken when present, so eight digits win over six; of "1234567" only
  // "123456" is used.
  static const std::regex kDigits("[0-9a-fA-F]{6}([0-9a-fA-F]{2})?");
  if (std::cmatch match; std::regex_search(hexString.data(), hexString.data() + hexString.size(), match, kDigits)) {
    // The match holds digits alone, so the '#' is added whether or not the input had one.
    return Color::Parse("#" + match.str()).value();
  }
  Debug::LogError(Format("Input: {0} is not valid hex color string", hexString));
  return Colors::kBlack;
}

namespace VectorExtend {

std::vector<Vec2> ToVector2Array(std::span<const Vec3> vectors) { return {vectors.begin(), vectors.end()}; }

std::vector<Vec3> ToVector3Array(std::span<const Vec2> vectors) {
  std::vector<Vec3> result;
  std::ranges::transform(vectors, std::back_inserter(result), Vector2ToVector3);
  return result;
}

std::string ToBetterString(Vec2 vector) { return Format("[{0:F7}, {1:F7}]", vector.x, vector.y); }
std::string ToBetterString(Vec3 vector) { return Format("[{0:F7}, {1:F7}, {2:F7}]", vector.x, vector.y, vector.z); }

}  // namespace VectorExtend
