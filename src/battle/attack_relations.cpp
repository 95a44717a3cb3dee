#include "battle/attack_relations.h"

LogicOnceAttackRelate& AttackRelations::RecordMainAttackRelate(LogicMapObject& attacker, LogicMapObject& target) {
  if (attacker.relationSlot_ < 0) {
    if (freeSlots_.empty()) {
      freeSlots_.push_back(static_cast<int>(slots_.size()));
      slots_.emplace_back();
    }
    attacker.relationSlot_ = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[attacker.relationSlot_].attacker = attacker.shared_from_this();
  }
  LogicOnceAttackRelate& relation = slots_[attacker.relationSlot_];
  relation.mainTarget = target.shared_from_this();
  return relation;
}

void AttackRelations::RemoveMainAttackRelate(LogicMapObject& attacker) {
  LogicOnceAttackRelate* relation = GetOnceAttackRelateByAttacker(attacker);
  if (!relation) return;
  freeSlots_.push_back(std::exchange(attacker.relationSlot_, -1));
  relation->SetPath({});
  relation->secondaryTagret.clear();
  relation->attacker = relation->mainTarget = nullptr;
}

void AttackRelations::Clear() {
  for (const LogicOnceAttackRelate& relation : slots_) {
    if (relation.attacker) relation.attacker->relationSlot_ = -1;
  }
  slots_.clear();
  freeSlots_.clear();
}
