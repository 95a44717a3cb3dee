// Orders the renderers of an object by the cells that it stands on, so that what is nearer covers what is behind.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

void SetEntitySortingOrder(Point anchor, MapObject& object);
/// For the object's own anchor.
void ReSelfOrder(Loan<MapObject> object);
/// Draws a dragged object over all others, until it is ordered again.
void DrawOnTop(MapObject& object);
/// Puts the lawn around a defence building back on the ground.
void ReOrderLawn(MapObject& object);

}  // namespace MapMgr
