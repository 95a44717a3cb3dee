// Objects that swallow others and turn them into output.
#pragma once

#include "base/handle.h"

class MapObject;

namespace MapMgr {

/// Releases what the producer holds.
bool ProduceOutput(Loan<MapObject> producer);

}  // namespace MapMgr
