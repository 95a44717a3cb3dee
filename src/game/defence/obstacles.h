// Weeds, stumps and rocks grow back on the defence map while the player is away.
#pragma once

namespace MapMgr {

/// Places what has grown since the last time, and reports it.
void CheckOutPutRegenerateObstacle();

}  // namespace MapMgr
