// The nest in which creatures sleep.
#pragma once

#include "base/handle.h"

class MapObject;

namespace MapMgr {

void ClickBiologicalNest(Loan<MapObject> nest);

}  // namespace MapMgr
