/*
 * Computes eased progress from the In formulas of ten families, and finds an ease by its name. The
 * enum, `kFamilies` and `kFormNames` are tied together by order alone: `Eased` and `ParseEase`
 * both count through the families with three forms each, starting at 1 after Linear. A new family
 * must therefore take the same place in the enum and in the table.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Back(float t) {
  constexpr float kOvershoot = 1.70158f;  // swings out by a tenth
  return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float Elastic(float t) {
  constexpr float kPeriod = 0.3f;
  return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / kPeriod);
}

/// Arcs of one parabola, each half as wide as the next; the last is cut at its top.
float Bounce(float t) {
  constexpr float kWidth = 2.75f;
  // Runs backwards: t = 1 is x = 0, the top of the widest arc, and t = 0 is x = 2.75, where the
  // smallest arc meets 0.
  const float x = (1 - t) * kWidth;
  const auto arc = [x](float middle, float radius) { return radius * radius - (x - middle) * (x - middle); };
  if (x < 1) return arc(0, 1);
  if (x < 2) return arc(1.5f, 0.5f);
  if (x < 2.5f) return arc(2.25f, 0.25f);
  return arc(2.625f, 0.125f);
}

/// A family is given by its In form; Out and InOut are mirror images of it.
struct Family {
  std::string_view name;
  float (*in)(float);
};

constexpr std::array<Family, 10> kFamilies{{
    {"Sine", [](float t) { return 1 - std::cos(t * kPi / 2); }},
    {"Quad", [](float t) { return t * t; }},
    {"Cubic", [](float t) { return t * t * t; }},
    {"Quart", [](float t) { return t * t * t * t; }},
    {"Quint", [](float t) { return t * t * t * t * t; }},
    {"Expo", [](float t) { return std::exp2(10 * (t - 1)); }},
    {"Circ", [](float t) { return 1 - std::sqrt(1 - t * t); }},
    {"Elastic", Elastic},
    {"Back", Back},
    {"Bounce", Bounce},
}};

enum Form { kIn, kOut, kInOut, kFormCount };
constexpr std::array<std::string_view, kFormCount> kFormNames{"In", "Out", "InOut"};

}  // namespace

float Eased(Ease ease, float t) {
  // The formulas alone do not keep the ends: Expo gives about 0.001 at 0, and Circ has no real
  // root beyond 1.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;
  // OutQuad is 5, so its index is 4: family 1, Quad, and form 1, Out.
  const int index = static_cast<int>(ease) - 1;
  const auto in = kFamilies.at(index / kFormCount).in;
  switch (index % kFormCount) {
    case kIn:
      return in(t);
    case kOut:
      return 1 - in(1 - t);
    default:
      return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
  }
}

std::optional<Ease> ParseEase(std::string_view name) {
  if (name == "Linear") return Ease::Linear;
  int value = 1;
  for (const Family& family : kFamilies) {
    for (const std::string_view form : kFormNames) {
      // "InOutQuad" also starts with "In", but the remaining "OutQuad" is no family, so the search
      // goes on to the right form.
      if (name.starts_with(form) && name.substr(form.size()) == family.name) return static_cast<Ease>(value);
      ++value;
    }
  }
  return std::nullopt;
}

bool ParseAttribute(std::string_view text, Ease& ease) {
  const std::optional<Ease> parsed = ParseEase(text);
  ease = parsed.value_or(ease);
  return parsed.has_value();
}
