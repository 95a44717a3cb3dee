/*
 * Steps an angle by speed and frame time and puts the target at that point of the circle.
 */
#include "game/effects/circular_motion.h"

#include "engine/scene/time.h"

REGISTER_COMPONENT(CircularMotion)

void CircularMotion::UpdatePosition(float degrees) {
  // Wrapping keeps the angle small however long it runs: 370 becomes 10.
  angle = std::fmod(degrees, 360.f);
  const Vec3 offset = radius * Vec3(std::cos(glm::radians(angle)), std::sin(glm::radians(angle)), 0);
  // The target keeps its own depth here.
  target->SetPosition(localOrWorld ? Vec3(Vec2(center->ToWorld(offset)), target->Position().z)
                                   : center->Position() + offset);
}

void CircularMotion::OnUpdate() { UpdatePosition(angle + Time::Delta() * speed); }
