// One combat unit of the simulation.
#pragma once

#include <cstdint>

#include "tables/table_enums.h"

/// Values from the tables, fixed for the battle. Times are milliseconds.
struct BattleUnitStaticData {
  CombatUnitEnum combatUnitEnum = CombatUnitEnum::None;
  int animationPriority = 0;  ///< The kinds against which it plays its second attack animation.
  std::int64_t attackTime = 0;
  std::int64_t attackAnimationTime = 0;
  std::int64_t attackWaitTime = 0;
};

class LogicMapObject {
 public:
  BattleUnitStaticData staticData;
};
