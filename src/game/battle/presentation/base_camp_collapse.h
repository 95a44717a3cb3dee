// The fall of the defender's base camp, for which the result of a battle waits.
#pragma once

#include "base/handle.h"

class MapObject;

namespace BattleSystem {

/// A copy stands in for the building, which leaves the map at once.
void PlayBaseCampCollapse(const Loan<MapObject>& baseCamp);
bool PlayingDestroyedAnimation();
void ClearBaseCampCollapse();

}  // namespace BattleSystem
