/*
 * Moves the picture of a bullet by the simulation's timer, not the display's, so it stands still
 * while that timer does. Initialize must come before CustomUpdate, which uses the record untested.
 */
#include "game/battle/presentation/pvp_bullet_base.h"

#include "battle/logic_bullet.h"
#include "engine/scene/node.h"
#include "game/battle/presentation/bullet_flight.h"

REGISTER_COMPONENT(PVPBulletBase)

namespace {

constexpr float kChargeGap = 1.4f;

}  // namespace

void PVPBulletBase::Initialize(Ref<LogicBulletBase> bullet, Vec2 start) {
  logicBullet = std::move(bullet);
  viewStartPos_ = start;
  GetComponent<BulletFlight>()->Launch(start, logicBullet->viewTargetPoistion);
}

void PVPBulletBase::CustomUpdate() {
  const LogicBulletBase& bullet = *logicBullet;
  // An unchanged timer means no new simulation step, so there is nothing to move.
  if (bullet.isAlive && bullet.timer > logicTimer_ && bullet.timer < bullet.totalTime) MoveToTarget();
}

void PVPBulletBase::MoveToTarget() {
  const LogicBulletBase& bullet = *logicBullet;
  logicTimer_ = bullet.timer;
  const Vec2 target = bullet.viewTargetPoistion;
  const float seconds = static_cast<float>(bullet.timer) / 1000;
  const float totalSeconds = static_cast<float>(bullet.totalTime) / 1000;

  BulletFlight& flight = *GetComponent<BulletFlight>();
  switch (flight.GetPath()) {
    case BulletFlight::Path::Straight:
      // A timer of 250 in a totalTime of 1000 puts the bullet a quarter of the way along.
      return flight.MoveTo(Lerp(viewStartPos_, target, seconds / totalSeconds));
    case BulletFlight::Path::Arc:
      return flight.MoveTo(BulletFlight::ArcPoint(viewStartPos_, target, bullet.speed, totalSeconds, seconds));
    case BulletFlight::Path::Charge:
      // A charge ends kChargeGap before the target instead of on it.
      return flight.MoveTo(
          Lerp(viewStartPos_, BulletFlight::ShortOf(viewStartPos_, target, kChargeGap), seconds / totalSeconds));
    case BulletFlight::Path::InPlace:
      return;
  }
}

void PVPBulletBase::Clear() {
  logicBullet = nullptr;
  viewStartPos_ = Vec2(0);
  // A leftover timer would hold a reused picture still until the new bullet's timer had passed it.
  logicTimer_ = 0;
}
