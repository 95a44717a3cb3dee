// Whom a unit goes for. Every order is total, with the unit's index as the last key, so a battle repeats exactly.
#pragma once

#include <span>
#include <tuple>

#include "battle/attack_relations.h"
#include "battle/battle_units.h"

/// The lists that it gives are valid until its next call.
class TargetSelector {
 public:
  using Targets = std::span<LogicMapObject* const>;

  explicit TargetSelector(const BattleUnits& units) : units_(units) {}

  /// The living units of the other side within a ring, in that side's order; walls too, but no traps.
  Targets GetEnemyUnitWithinRange(Vec2 position, double maxRange, double minRange, bool offensive);

  /// The nearest attacker of a preferred kind, or else the nearest; null if none is in reach or sight.
  LogicMapObject* GetTargetForTowerDefender(const LogicMapObject& defender);
  LogicMapObject* GetTargetForMonsterDefender(const LogicMapObject& defender);

  /// The up to three defenders to which an attacking monster compares its paths, nearest first.
  Targets ScreeningTarget(const LogicMapObject& attacker);

  /// Drops the secondary targets that are gone, and fills their places.
  void CorrectTheTarget(LogicOnceAttackRelate& relation);

 private:
  /// Lower is better: a rank that the caller gives, the distance in thousandths, the index.
  using Key = std::tuple<int, int, int>;
  static Key KeyOf(int rank, const LogicMapObject& unit, const LogicMapObject& asker);

  LogicMapObject* BestAttackerWithin(const LogicMapObject& defender, double maxRange, double minRange);

  const BattleUnits& units_;
  std::vector<LogicMapObject*> targetList_;
  std::vector<std::pair<Key, LogicMapObject*>> tempLogicMapObjectList_;
};
