// Objects that drift across the map.
#pragma once

namespace MapMgr {

void CheckFlyObjectReachBorder();

}  // namespace MapMgr
