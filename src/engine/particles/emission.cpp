/*
 * Computes an emitter's particles for any moment straight from their numbers, with no state
 * carried between frames. `At` works out which numbers can be alive, and `AddParticle` draws each
 * one's traits from its own `Dice`, then evaluates motion, size and colour at its age. Each draw
 * advances the dice, so the order of draws is part of the look: one inserted in the middle changes
 * every trait drawn after it.
 */
#include "engine/particles/emission.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/attributes.h"

namespace {

constexpr float kSwayRadiansPerSecond = 4;

/// The same numbers for the same particle on every frame. Looks must not use up the game's own chance.
class Dice {
 public:
  // Leaves 64 draws to each particle before it would run into the numbers of the next: particle 2
  // starts at 128, particle 3 at 192.
  Dice(std::uint32_t seed, std::int64_t particle) : state_((std::uint64_t{seed} << 40) + particle * 64) {}

  float Within(Emission::Span span) {
    std::uint64_t bits = ++state_ * 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    // The top 24 bits, as many as a float holds exactly, become a fraction from 0 to just below 1.
    return Lerp(span.x, span.y, static_cast<float>(bits >> 40) / (1 << 24));
  }

 private:
  std::uint64_t state_;
};

float Longest(Emission::Span span) { return std::max(std::abs(span.x), std::abs(span.y)); }

/// How far a speed of 1 carries in that time.
float Travel(float seconds, float drag) { return drag > 0 ? (1 - std::exp(-drag * seconds)) / drag : seconds; }

/// One of `count` equal parts of a span. A burst gives each particle its own directions, so that they do not clump.
Emission::Span Slice(Emission::Span span, int index, int count) {
  // With a span of 0 to 360 and a count of 4, index 1 gets 90 to 180.
  return span.x + Vec2(index, index + 1) * (span.y - span.x) / static_cast<float>(count);
}

void AddParticle(const Emission& emission, Dice dice, float age, Emission::Span direction,
                 std::vector<Emission::Particle>& particles) {
  const float life = dice.Within(emission.life);
  if (age >= life) return;
  const float heading = glm::radians(dice.Within(direction));
  const Vec2 velocity = Vec2(std::cos(heading), std::sin(heading)) * dice.Within(emission.speed);
  // Braces fix the order of evaluation, so x takes the earlier draw; with parentheses the compiler
  // could choose.
  const Vec2 birthplace = Vec2{dice.Within({-0.5f, 0.5f}), dice.Within({-0.5f, 0.5f})} * emission.area;
  const float phase = glm::radians(dice.Within({0, 360}));
  const float swing = emission.sway != 0 ? emission.sway * std::sin(age * kSwayRadiansPerSecond + phase) : 0;

  float angle = dice.Within(emission.tilt);
  angle += dice.Within(emission.spin) * age;
  if (emission.pointAhead) {
    const float slowing = emission.drag != 0 ? std::exp(-emission.drag * age) : 1;
    const Vec2 ahead = velocity * slowing - Vec2(0, emission.gravity * age);
    angle += glm::degrees(std::atan2(ahead.y, ahead.x));
  }
  const size_t count = emission.colors.size();
  // With three colours a draw of 2.7 picks index 2; the remainder catches a draw that rounds up to
  // 3. The list must not be empty, which `Read` sees to.
  Color color = emission.colors[static_cast<size_t>(dice.Within({0, count})) % count];
  color.a *= Clamp01(emission.alphaOverLife.Evaluate(age / life));

  particles.push_back(
      {birthplace + velocity * Travel(age, emission.drag) + Vec2(swing, -emission.gravity * age * age / 2),
       dice.Within(emission.diameter) * emission.sizeOverLife.Evaluate(age / life), angle, color});
}

}  // namespace

void Emission::Read(Attributes& attributes) {
  attributes.BindAll(
      "delay, duration, loop, burst, rate, life, area, direction, speed, drag, gravity, sway, diameter, tilt, spin, "
      "pointAhead, colors, sizeOverLife, alphaOverLife",
      delay, duration, loop, burst, rate, life, area, direction, speed, drag, gravity, sway, diameter, tilt, spin,
      pointAhead, colors, sizeOverLife, alphaOverLife);
  if (colors.empty()) colors = {Colors::kWhite};
}

double Emission::End() const { return loop ? std::numeric_limits<double>::infinity() : delay + duration; }

std::vector<Emission::Particle> Emission::At(double time, double until, std::uint32_t seed) const {
  std::vector<Particle> particles;
  At(time, until, seed, particles);
  return particles;
}

void Emission::At(double time, double until, std::uint32_t seed, std::vector<Particle>& particles) const {
  particles.clear();
  const double now = time - delay;
  // Births are counted from the end of the delay. With a delay of 1, a life of 1 and a time of 3,
  // only births between 1 and 2 matter. During the delay `youngest` is negative and neither loop
  // runs.
  const double oldest = std::max(0.0, now - Longest(life));
  const double youngest = std::min({time, until, End()}) - delay;

  if (rate > 0) {
    // Particle n is born at n / rate: at 10 a second and an `oldest` of 1.25, the first is number
    // 13, born at 1.3.
    for (auto number = static_cast<std::int64_t>(std::ceil(oldest * rate)); number < youngest * rate; ++number) {
      // Negative numbers keep the dice of the steady stream apart from those of the bursts, which
      // count up from 0.
      AddParticle(*this, {seed, -1 - number}, static_cast<float>(now - number / double{rate}), direction, particles);
    }
  }
  const bool repeats = loop && duration > 0;
  // Rounding down may start one pass too early, but `AddParticle` drops whatever has outlived its
  // life.
  for (auto pass = repeats ? static_cast<std::int64_t>(oldest / duration) : 0; pass * double{duration} <= youngest;
       ++pass) {
    const auto age = static_cast<float>(now - pass * double{duration});
    for (int i = 0; i < burst; ++i)
      AddParticle(*this, {seed, pass * burst + i}, age, Slice(direction, i, burst), particles);
    if (!repeats) break;
  }
}

// Adds up the extremes as if one particle had them all. With a life of 2, a speed of 100, a
// gravity of 50 and otherwise defaults, that is 200 + 100 + 32 = 332.
float Emission::Reach() const {
  const float seconds = Longest(life);
  float growth = 0;
  for (const Curve::Key& key : sizeOverLife.Keys()) growth = std::max(growth, key.value);
  return Longest(area) / 2 + Longest(speed) * Travel(seconds, drag) + std::abs(gravity) * seconds * seconds / 2 + sway +
         Longest(diameter) * growth;
}
