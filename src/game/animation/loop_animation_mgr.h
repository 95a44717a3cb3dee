// Idle motions that repeat now and then.
#pragma once

#include "game/map/model/map_fwd.h"

namespace LoopAnimationMgr {

void Add(Loan<MapObject> object, int type);
void Remove(Loan<MapObject> object);

void Clear();

}  // namespace LoopAnimationMgr
