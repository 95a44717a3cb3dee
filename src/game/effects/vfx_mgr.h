// Plays particle effects from pools.
#pragma once

#include "base/geometry.h"
#include "base/handle.h"

class MapObject;
class Node;

namespace VFXMgr {

Loan<Node> PlayAppearLighting(Handle<MapObject> mapObject);

// These stay until the caller gives them back.
Loan<Node> PlayCollectionEffect(Handle<MapObject> collectable);
Loan<Node> PlaytreasureChestWaitEffects(Handle<Node> parent);
void RecycleVFXInstance(Handle<Node> vfxInstance);

/// Stays until the caller gives it back.
Loan<Node> PlayLockLighting(Handle<Node> parent);

Loan<Node> PlayCloudSmokeEffect();

void ClearAllAutoRecycleVFX();

Loan<Node> PlaytreasureChestOpenEffects(Vec3 position);

}  // namespace VFXMgr
