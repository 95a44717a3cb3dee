// The player's monsters by kind.
#pragma once

#include "base/event.h"

namespace MyMonsterModel {

inline Event<int> Event_RedDotCountChange;
/// Index 0 counts all kinds.
int GetTypeRedDotCount(int index);

}  // namespace MyMonsterModel
