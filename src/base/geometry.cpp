#include "base/geometry.h"

#include <cmath>
#include <limits>

namespace {

constexpr float kLeastLength = 1e-5f;

template <class Vector>
Vector Direction(Vector vector) {
  const float length = glm::length(vector);
  return length > kLeastLength ? vector / length : Vector(0);
}

}  // namespace

int TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(Clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int FloorToInt(double value) { return TruncToInt(std::floor(value)); }
int CeilToInt(double value) { return TruncToInt(std::ceil(value)); }
int RoundToInt(double value) { return TruncToInt(std::nearbyint(value)); }

Vec2 Normalized(Vec2 vector) { return Direction(vector); }
Vec3 Normalized(Vec3 vector) { return Direction(vector); }

Vec3 MoveTowards(Vec3 current, Vec3 target, float step) {
  const float distance = glm::distance(current, target);
  return distance <= step || distance == 0 ? target : current + (target - current) / distance * step;
}
