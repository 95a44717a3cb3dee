// Lends the markers of the battle map: where a unit lands, and whom it goes for.
#pragma once

#include "base/geometry.h"
#include "base/handle.h"

class BattleComponent_Feedback;
class BattleComponent_Flag;
class MapObject;

namespace BattleSystem {

void ShowFeedback(Vec2 position);
void RecycleBattleFeed(BattleComponent_Feedback& marker);
Loan<BattleComponent_Flag> GetOneBattleFlag();
void RecycleBattleFlag(BattleComponent_Flag& marker);
/// At most once a second. A target that is not shown uses that turn up all the same.
void TryLockOn(const Loan<MapObject>& target);

void UpdateMarkers();
void ClearMarkers();

}  // namespace BattleSystem
