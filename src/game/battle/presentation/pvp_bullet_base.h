// The picture of a bullet of the simulation.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "base/ref.h"
#include "engine/scene/component.h"

struct LogicBulletBase;

/// Its way is the `BulletFlight` beside it.
class PVPBulletBase : public Component {
 public:
  void Initialize(Ref<LogicBulletBase> bullet, Vec2 start);
  /// Catches up with the simulation.
  void CustomUpdate();
  void Clear();

  Ref<LogicBulletBase> logicBullet;

 private:
  void MoveToTarget();

  Vec2 viewStartPos_{0};
  std::int64_t logicTimer_ = 0;  ///< The bullet's timer when the picture last moved.
};
