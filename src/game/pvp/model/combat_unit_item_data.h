// One deployable card of a battle. Cards are shared, so that every list that holds one sees the same count.
#pragma once

#include <vector>

#include "base/ref.h"

enum class CombatUnitType { None, Creature, Reinforce };

struct CombatUnitItemData {
  /// Fills the card with as many units as one monster of that id leads.
  void Initialize(int id, CombatUnitType type);
  bool HasUnits() const { return remainCount > 0; }

  CombatUnitType unitType = CombatUnitType::None;
  bool selected = false;
  int maxCount = 0;
  int remainCount = 0;
  int monsterId = 0;
};

using CombatCards = std::vector<Ref<CombatUnitItemData>>;
