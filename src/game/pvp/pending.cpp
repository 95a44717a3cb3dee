#include "base/pending.h"
#include "game/pvp/battle_model.h"

PENDING void BattleModel::PlayerBeAttacking(const network::PushFightingResponse& push) {}
PENDING void BattleModel::PlayerBeAttacked(const network::PushFoughtResponse& push) {}
PENDING void BattleModel::RequestServer_GetAllCombatRecord() {}
