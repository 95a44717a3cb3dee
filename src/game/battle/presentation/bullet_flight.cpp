/*
 * Places and turns a bullet's picture; the caller owns the timing and asks for the next point,
 * while the static helpers compute points without touching the node.
 */
#include "game/battle/presentation/bullet_flight.h"

#include "engine/scene/attributes.h"
#include "engine/skeleton/skeleton_animation.h"

REGISTER_COMPONENT(BulletFlight)

void BulletFlight::ReadAttributes(Attributes& attributes) {
  attributes.Read("path", path_, {"straight", "arc", "charge", "inPlace"});
}

void BulletFlight::Launch(Vec2 start, Vec2 target) {
  GetNode().SetPosition(Vec3(start, 0));
  // A bullet that stays in place is not turned to its target; it plays its figure's animation, if
  // it has one.
  if (path_ != Path::InPlace) return PointAlong(target - start);
  if (const auto figure = GetNode().GetComponentInChildren<SkeletonAnimation>()) figure->Play("skill");
}

void BulletFlight::MoveTo(Vec2 position) {
  PointAlong(position - Vec2(GetNode().Position()));
  GetNode().SetPosition(Vec3(position, 0));
}

void BulletFlight::PointAlong(Vec2 direction) {
  // A zero step has no direction, so the picture keeps its last angle.
  if (direction != Vec2(0)) GetNode().SetRotation({0, 0, glm::degrees(std::atan2(direction.y, direction.x))});
}

Vec2 BulletFlight::ArcPoint(Vec2 start, Vec2 target, float speed, float totalSeconds, float seconds) {
  if (totalSeconds <= 0) return target;
  const float share = seconds / totalSeconds;
  // The rise is zero at both ends. With speed 4 and 2 seconds in total, the point after 1 second
  // is 4 * 1 * 0.5 = 2 above the line.
  return LerpUnclamped(start, target, share) + Vec2(0, speed * seconds * (1 - share));
}

Vec2 BulletFlight::ShortOf(Vec2 start, Vec2 target, float distance) {
  return target - Normalized(target - start) * distance;
}
