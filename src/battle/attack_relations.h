// Who attacks whom, and by which way.
#pragma once

#include <deque>
#include <vector>

#include "base/ref.h"
#include "battle/logic_map_object.h"

/// What one unit is after. It outlasts changes of target, and ends with its attacker.
struct LogicOnceAttackRelate {
  bool HasWaypoints() const { return nextWaypoint < pathList.size(); }
  void SetPath(const std::vector<Vec2>& waypoints) {
    pathList = waypoints;
    nextWaypoint = 0;
  }

  Ref<LogicMapObject> attacker;
  Ref<LogicMapObject> mainTarget;
  std::vector<Vec2> pathList;
  std::size_t nextWaypoint = 0;
  std::vector<Ref<LogicMapObject>> secondaryTagret;  ///< The further victims of a ranged attack.
};

/// The order of the slots decides who draws from the generator first, so replays depend on it:
/// a new relation takes the slot that was freed last.
class AttackRelations {
 public:
  /// Null when the unit has chosen no target yet, or is dead.
  LogicOnceAttackRelate* GetOnceAttackRelateByAttacker(const LogicMapObject& attacker) {
    return attacker.relationSlot_ < 0 ? nullptr : &onceAttackRelateDic_[attacker.relationSlot_];
  }
  /// Keeps the path and the secondary targets of a relation that exists.
  LogicOnceAttackRelate& RecordMainAttackRelate(LogicMapObject& attacker, LogicMapObject& target);
  void RemoveMainAttackRelate(LogicMapObject& attacker);
  void Clear();

  /// In the order in which they were made. A relation in the pool has no attacker and no target.
  std::deque<LogicOnceAttackRelate>& Relations() { return onceAttackRelateDic_; }

 private:
  std::deque<LogicOnceAttackRelate> onceAttackRelateDic_;  ///< By the attacker's slot.
  std::vector<int> onceAttackPool_;                        ///< The slots of relations that wait to be reused.
};
