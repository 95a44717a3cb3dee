// Runs the battle that is being fought or watched.
#pragma once

#include "game/battle/battle_type.h"

enum class BattleProgress { None, Reconnoiter, Battle, Settlement, Completed };

namespace BattleSystem {
BattleType CurrentType();

/// The finger is deploying troops.
inline bool longPress = false;
inline bool dragging = false;

BattleProgress Progress();

void PrepareBattleScene(BattleType type);
void Clear();

}  // namespace BattleSystem
