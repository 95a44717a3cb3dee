// Brings the attacker's units into the battle: from the cards, or from the items of a recorded battle.
#pragma once

#include <cstdint>

#include "base/geometry.h"

struct CombatUnitItemData;

namespace BattleSystem {

/// Tells the player why not. The card may be null; points are on the map.
bool CheckCanGoIntoBattleCombatUnit(const CombatUnitItemData* card, Vec2 point);
/// One unit of the selected card now, or all that it has left one after another.
void GoIntoBattleCombatUnit(Vec2 point, bool allInBattle);

// At the start of every step, in this order.

void HandleReplayData(std::int64_t battleMs);
void HandleAttackerCreatureData(std::int64_t battleMs);

/// On the cards, or on their way from one.
bool HasUnitsToDeploy();
void ClearDeployments();

}  // namespace BattleSystem
