// A shot in the base camp or in the tutorial's demonstration. It flies by itself and hands its hit back on arrival.
#pragma once

#include <string_view>

#include "base/geometry.h"
#include "base/ref.h"
#include "engine/scene/component.h"

class MapObject;
struct BulletTableData;

/// Its way is the `BulletFlight` beside it.
class BaseCampBulletBase : public Component {
 public:
  void Initialize(int bulletId, Loan<MapObject> shooter, Loan<MapObject> target, Vec2 targetPosition);
  void SetSortingLayer(std::string_view layer, int order);
  void RecycleTheBullet();
  void Clear();

  int id = 0;
  Ref<const BulletTableData> tableData;
  Loan<MapObject> attacker;
  Loan<MapObject> victim;  ///< Empty once it is gone.
  Vec2 viewStartPos{0};
  Vec2 viewTargetPos{0};  ///< Follows the victim.
  bool isAlive = false;

 private:
  void OnUpdate() override;
  /// False if the bullet is as near as its kind goes.
  bool MoveToTarget();
  void ReachTheGoal();

  Vec2 initDirection_{0};
  float bulletSpeed_ = 0;       ///< World units a second.
  float totalTimeSeconds_ = 0;  ///< Of an arc, like the next.
  float timer_ = 0;
};
