// Numbers that count to a new value instead of jumping.
#pragma once

#include "engine/tween/tween.h"

/// Exact for any int, which a tween of a float is not.
inline Tween CountTween(int from, int to, float seconds, std::function<void(int)> set) {
  return Tweens::Value(0.f, 1.f, seconds,
                       [=](float share) { set(RoundToInt(from + (static_cast<double>(to) - from) * share)); });
}
