// The projectile of a ranged attack, as the simulation sees it.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "base/ref.h"

struct BulletTableData;
class LogicMapObject;

struct LogicBulletBase {
  /// Fixes the flight time, which stays as it is even if the aim point moves.
  void Initialize(int number);
  void CustomUpdate(std::int64_t deltaMs);

  int uniqueId = 0;
  Ref<const BulletTableData> tableData;
  Ref<LogicMapObject> shooter;
  Ref<LogicMapObject> victim;
  int damage = 0;
  double speed = 0;              ///< Calculate-space units per second.
  bool canFollowTarget = false;  ///< Without it, only the skills that its arrival releases do damage.

  Vec2 startPosition;  ///< In calculate space, like the next.
  Vec2 targetPosition;
  Vec2 viewTargetPoistion;  ///< On the map: the victim's place plus `offsetPosition`.
  Vec2 offsetPosition;

  std::int64_t totalTime = 0;  ///< Milliseconds, like the next two.
  std::int64_t timer = 0;
  std::int64_t timeDelta = 0;
  bool isAlive = false;
  bool isUsed = false;  ///< Its hit has been applied.
};
