// Objects that drift across the map.
#pragma once

namespace MapMgr {

void CheckFlyObjectReachBorder();

void HideAllFlyObject();
void ShowAllFlyObject();

}  // namespace MapMgr
