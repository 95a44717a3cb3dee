// Orders the renderers of an object by the cells that it stands on, so that what is nearer covers what is behind.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

void SetEntitySortingOrder(Point anchor, MapObject& object);
/// For the object's own anchor.
void ReSelfOrder(Loan<MapObject> object);

}  // namespace MapMgr
