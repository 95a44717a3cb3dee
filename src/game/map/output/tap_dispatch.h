// Decides what a tap or a double tap on a map object does.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// The finger has lifted on the object on which it came down.
void ClickInPeriodTimeLiftUp(Loan<MapObject> object);
/// Sends a creature to attack the object, or to collect from it.
void DoubleClick(Loan<MapObject> object);

/// Reports where the player has put a floating decoration.
void DragFlyObjectToMove(Loan<MapObject> object);

}  // namespace MapMgr
