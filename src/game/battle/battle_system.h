// Runs the battle that is being fought or watched.
#pragma once

#include "game/battle/battle_type.h"

namespace BattleSystem {
BattleType CurrentType();

/// The finger is deploying troops.
inline bool longPress = false;
inline bool dragging = false;

}  // namespace BattleSystem
