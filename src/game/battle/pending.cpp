#include "base/pending.h"
#include "game/battle/battle_system.h"

PENDING BattleType BattleSystem::CurrentType() { return BattleType::None; }

PENDING BattleProgress BattleSystem::Progress() { return {}; }

PENDING void BattleSystem::PrepareBattleScene(BattleType) {}
PENDING void BattleSystem::Clear() {}
