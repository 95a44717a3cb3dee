#include "base/pending.h"
#include "game/battle/presentation/battle_ignore_grid.h"
#include "game/battle/presentation/fighting_system.h"

PENDING void FightingSystem::RecycleOneHpBar(Handle<HpBar> bar) {}

PENDING void MapMgr::HideBattleIgnoreGrid() {}
