/*
 * Times a projectile's flight from the distance at launch; each update only re-aims it and counts
 * time.
 */
#include "battle/logic_bullet.h"

#include "battle/logic_map_object.h"

void LogicBulletBase::Initialize(int number) {
  uniqueId = number;
  isAlive = true;
  totalTime = speed > 0 ? BattleTime::ToMs(BattleSpace::Distance(startPosition, targetPosition) / speed) : 0;
}

void LogicBulletBase::CustomUpdate(std::int64_t deltaMs) {
  timeDelta = deltaMs;
  if (canFollowTarget) {
    targetPosition = victim->Position();
    viewTargetPoistion = victim->runtimeData.ActualPosition() + offsetPosition;
  }
  // Tested before counting, so a 50 ms flight ends in the fourth 20 ms update.
  if (timer < totalTime) {
    timer += deltaMs;
  } else {
    isAlive = false;
  }
}
