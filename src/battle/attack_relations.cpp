/*
 * Gives each attacker a slot in a deque and keeps the slot's number in the unit, so that a lookup
 * is a plain index. Freed slots wait on a stack and are taken from its top.
 */
#include "battle/attack_relations.h"

LogicOnceAttackRelate& AttackRelations::RecordMainAttackRelate(LogicMapObject& attacker, LogicMapObject& target) {
  if (attacker.relationSlot_ < 0) {
    if (onceAttackPool_.empty()) {
      onceAttackPool_.push_back(static_cast<int>(onceAttackRelateDic_.size()));
      onceAttackRelateDic_.emplace_back();
    }
    attacker.relationSlot_ = onceAttackPool_.back();
    onceAttackPool_.pop_back();
    onceAttackRelateDic_[attacker.relationSlot_].attacker = attacker.shared_from_this();
  }
  LogicOnceAttackRelate& relation = onceAttackRelateDic_[attacker.relationSlot_];
  relation.mainTarget = target.shared_from_this();
  return relation;
}

void AttackRelations::RemoveMainAttackRelate(LogicMapObject& attacker) {
  LogicOnceAttackRelate* relation = GetOnceAttackRelateByAttacker(attacker);
  if (!relation) return;
  // The unit forgets its slot as the slot enters the pool, so a second removal finds no relation
  // and cannot pool it twice.
  onceAttackPool_.push_back(std::exchange(attacker.relationSlot_, -1));
  relation->SetPath({});
  relation->secondaryTagret.clear();
  relation->attacker = relation->mainTarget = nullptr;
}

void AttackRelations::Clear() {
  for (const LogicOnceAttackRelate& relation : onceAttackRelateDic_) {
    // Units may outlive the relations; a slot number left in one would index the emptied deque.
    // Pooled relations have no attacker to reset.
    if (relation.attacker) relation.attacker->relationSlot_ = -1;
  }
  onceAttackRelateDic_.clear();
  onceAttackPool_.clear();
}
