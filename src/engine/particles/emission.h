// The particles of one emitter. Each is a formula of its number and its age, so nothing is simulated: an effect that
// is not drawn costs nothing, and a long frame changes nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "engine/tween/curve.h"

class Attributes;

/// Lengths are pixels, of which a hundred make a world unit. A `Span` is a lower and an upper bound.
struct Emission {
  using Span = Vec2;

  struct Particle {
    Vec2 position;
    float diameter;
    float angle;
    Color color;
  };

  void Read(Attributes& attributes);

  /// When the last particle is born, counted like `time`; infinite for a loop.
  double End() const;
  /// The living particles `time` seconds after the start, of those born up to `until`; the oldest first.
  std::vector<Particle> At(double time, double until, std::uint32_t seed) const;
  /// The same into `particles`, which keeps its memory.
  void At(double time, double until, std::uint32_t seed, std::vector<Particle>& particles) const;
  /// No particle comes farther from the emitter than this.
  float Reach() const;

  float delay = 0;
  float duration = 0;  ///< Of the emitting; with `loop`, the time between bursts.
  bool loop = false;
  int burst = 0;   ///< Particles at the start.
  float rate = 0;  ///< Particles a second.

  Span life{1};
  Vec2 area{0};  ///< The width and height of the box in which they are born.
  Span direction{0, 360};
  Span speed{0};
  float drag = 0;  ///< How fast the speed fades: by a factor of e in 1 / drag seconds.
  float gravity = 0;
  float sway = 0;  ///< How far they swing from side to side.
  Span diameter{32};
  Span tilt{0};
  Span spin{0};
  bool pointAhead = false;
  std::vector<Color> colors{Colors::kWhite};  ///< Each particle has one of these.
  Curve sizeOverLife{{0, 1}};
  Curve alphaOverLife{{0.6f, 1}, {1, 0}};
};
