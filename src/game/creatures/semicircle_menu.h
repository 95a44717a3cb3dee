// The fan of actions over a tapped object.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

inline Loan<MapObject> semicircleComponentMapobject;

void RecycleSemicircleComponent();

}  // namespace MapMgr
