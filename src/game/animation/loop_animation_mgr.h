// Idle motions that repeat now and then, such as the wobble of an egg.
#pragma once

#include "game/map/model/map_fwd.h"

namespace LoopAnimationMgr {

/// The index of the one motion that there is; 0 means none.
inline constexpr int kShake = 1;

/// Starts the wait for the object's next motion afresh.
void Add(Loan<MapObject> mapObject, int index);
void Remove(Loan<MapObject> mapObject);
void Clear();
/// Every frame.
void Update();

}  // namespace LoopAnimationMgr
