// The way that a bullet's picture takes, the same in a battle and in the base camp.
#pragma once

#include "base/geometry.h"
#include "engine/scene/component.h"

/// Attribute: `path`, one of straight, arc, charge and inPlace.
class BulletFlight : public Component {
 public:
  enum class Path {
    Straight,
    Arc,
    Charge,   ///< Straight, but it stops short of its target.
    InPlace,  ///< It stays at the muzzle, and plays its figure's animation "skill".
  };

  Path GetPath() const { return path_; }
  void Launch(Vec2 start, Vec2 target);
  /// Points the picture along the step.
  void MoveTo(Vec2 position);

  /// The arc rises by a quarter of `speed * totalSeconds` above the straight line.
  static Vec2 ArcPoint(Vec2 start, Vec2 target, float speed, float totalSeconds, float seconds);
  static Vec2 ShortOf(Vec2 start, Vec2 target, float distance);

  void ReadAttributes(Attributes& attributes) override;

 private:
  void PointAlong(Vec2 direction);

  Path path_ = Path::Straight;
};
