// The shows with which land opens.
#pragma once

#include "base/geometry.h"

namespace MapMgr {

void CreateFightDefUnlockAnimationLandEffect(Vec3 position);

}  // namespace MapMgr
