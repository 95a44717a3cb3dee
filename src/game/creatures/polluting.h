// Enemies that turn cured land dead again.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

void PolluteInterrupted_Remove(Loan<MapObject> object);

}  // namespace MapMgr
