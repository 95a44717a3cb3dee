// What a creature does next: by its own choice after a rest, or at the player's word.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

void IdleStatusEnter(Loan<MapObject> mapObject);
void IdleStatusUpdate(Loan<MapObject> mapObject);

/// The creature that is least busy, which lays down what it carries. None after a tip over the target that says why.
Loan<MapObject> GetOneActiveMonster(Loan<MapObject> target, bool ignoreAp);
/// A tapped creature puts down what it carries, and stops what it does. False when there was nothing to stop.
bool ClickMonster(Loan<MapObject> mapObject);

}  // namespace MapMgr
