// Objects that drift across the map.
#pragma once

namespace MapMgr {

/// Every frame: removes those that have passed the right border.
void CheckFlyObjectReachBorder();
/// The camera has moved, so each finds its heading again.
void UpdateAllFlyListDer();

/// Around the terrain editor; the awake creatures go and come with them.
void HideAllFlyObject();
void ShowAllFlyObject();

}  // namespace MapMgr
