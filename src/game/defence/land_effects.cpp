#include "game/defence/land_effects.h"

#include "game/effects/vfx_mgr.h"

void MapMgr::CreateFightDefUnlockAnimationLandEffect(Vec3 position) { VFXMgr::PlayDeadLandPurificationTip(position); }
