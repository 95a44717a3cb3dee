#include "base/random.h"

#include <random>

namespace Random {
namespace {

// The standard's distributions differ between libraries, so a seed would not repeat everywhere; its engines do not.
std::mt19937_64 engine{std::random_device{}()};

}  // namespace

void Seed(std::uint64_t seed) { engine.seed(seed); }

int Range(int min, int max) {
  if (max <= min) return min;
  const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
  return static_cast<int>(min + static_cast<std::int64_t>(engine() % count));
}

float Value() {
  constexpr std::uint64_t kSteps = 1 << 24;
  return static_cast<float>(engine() % (kSteps + 1)) / kSteps;
}

float Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 InsideUnitCircle() {
  while (true) {
    const Vec2 point{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (glm::dot(point, point) <= 1) return point;
  }
}

}  // namespace Random
