// A value given by keyframes: a custom ease, a channel of a rig, the fade of a particle.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/tween/ease.h"

class Curve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    Ease ease = Ease::InOutSine;  ///< how the value arrives from the key before
  };

  Curve() = default;
  /// The keys come in order of time. Two at one time make a jump.
  Curve(std::initializer_list<Key> keys) : keys_(keys) {}

  /// Reads keys written `time:value` or `time:value:Ease`, as in "0:0 0.3:1.2:OutQuad 1:1". Bare values, as in
  /// "0 1.2 1", are spread evenly from time 0 to 1. Throws std::invalid_argument on anything else.
  static Curve Parse(std::string_view text, Ease defaultEase = Ease::InOutSine);

  /// The first and the last value hold beyond their keys; a curve without keys is 0.
  float Evaluate(float time) const;

  const std::vector<Key>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }

 private:
  std::vector<Key> keys_;
};

/// Lets a layout give a curve.
bool ParseAttribute(std::string_view text, Curve& curve);
