// The tutorial's speech bubbles on the map.
#pragma once

namespace PoolMgr {

/// The companion's and those of other characters.
void RecycleAllSpriteDialogs();

}  // namespace PoolMgr
