// The attacker's finger: a tap deploys a unit, a held press one after another, and a dragged card all of its units.
#pragma once

class Component;

namespace BattleSystem {

/// Listens for as long as the owner lives.
void AwakeGesture(Component& owner);
/// When a battle opens: the figure of a dragged card is made, and hidden.
void RefreshGesture();
/// In every frame before and during the fighting.
void UpdateGesture();
void ClearGestture();

}  // namespace BattleSystem
