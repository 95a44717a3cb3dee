// How a flung camera or panel slows down.
#pragma once

#include <cmath>

#include "base/geometry.h"

/// The share of the remaining motion that is lost in that time, whatever the frame rate.
inline float SpringLerp(float strength, float seconds) {
  constexpr float kStep = 0.001f;
  const int steps = RoundToInt(std::min(seconds, 1.f) / kStep);
  return 1 - std::pow(1 - strength * kStep, static_cast<float>(steps));
}
