// Vectors, rectangles and the scalar arithmetic around them. The y axis points up; angles are degrees.
#pragma once

#include <glm/glm.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;

/// An axis-aligned rectangle between two corners.
struct Rect {
  Vec2 min;
  Vec2 max;

  static Rect FromSize(Vec2 min, Vec2 size) { return {min, min + size}; }
  static Rect Around(Vec2 center, Vec2 size) { return {center - size / 2.f, center + size / 2.f}; }

  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) / 2.f; }
  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  bool Overlaps(const Rect& other) const { return !Intersection(other).Empty(); }
  Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
  Rect Union(const Rect& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }

  bool operator==(const Rect&) const = default;
};

/// Unlike `std::clamp`, defined for `low > high`: the lower bound is tested first.
template <class T>
constexpr T Clamp(T value, T low, T high) {
  return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

/// The conversions to int saturate, and give 0 for NaN. `RoundToInt` rounds ties to even.
int TruncToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);
int RoundToInt(double value);

/// The zero vector where there is no direction.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);
/// At most `step` closer to `target`.
Vec3 MoveTowards(Vec3 current, Vec3 target, float step);
