/*
 * Puts the unlock effect at the given world position, and does nothing if the effect manager
 * yields no instance.
 */
#include "game/defence/land_effects.h"

#include "engine/scene/node.h"
#include "game/effects/vfx_mgr.h"

namespace {

constexpr char FightDefUnlockAnimationLandEffectName[] = "DefensiveLandUnlockEffect";

}  // namespace

void MapMgr::CreateFightDefUnlockAnimationLandEffect(Vec3 position) {
  if (const Loan<Node> effect = VFXMgr::GetVFXInstance(FightDefUnlockAnimationLandEffectName))
    effect->SetPosition(position);
}
