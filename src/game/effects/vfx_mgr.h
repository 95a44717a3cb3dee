// Plays particle effects, the layouts of content/effects, from pools.
#pragma once

#include <string>

#include "base/geometry.h"
#include "base/handle.h"

class MapObject;
class Node;

namespace VFXMgr {

/// An empty layer, and an order or a duration of -1, leave the template's own. The order is added to it.
/// Empty, with an error, for an effect that does not exist.
Loan<Node> GetVFXInstance(const std::string& vfxName, bool autoRecycle = true, std::string_view sortingLayer = {},
                          int sortingOrder = -1, float duration = -1);
/// Does nothing for what is not playing.
void RecycleVFXInstance(Handle<Node> vfxInstance);
void ClearAllAutoRecycleVFX();

// These go back by themselves when their particles have died. An empty name, as tables have them, plays nothing.

Loan<Node> PlayBeAttackEffect(const std::string& name, Vec3 position);
Loan<Node> PlayAttackEffect(const std::string& name, Vec3 position);
Loan<Node> PlayDeadEffect(const std::string& name, Vec3 position);
Loan<Node> PlayBulletHitTargetEffect(const std::string& name, Vec3 position);
void PlayCollectableDoubleClickEffect(Handle<MapObject> collectable);
Loan<Node> PlayAppearLighting(Handle<MapObject> mapObject);
/// The sparkle on a counter or a button.
Loan<Node> PlayJinbixing(Handle<Node> parent);
Loan<Node> PlaytreasureChestOpenEffects(Vec3 position);
Loan<Node> PlayDeadLandPurificationTip(Vec3 position);
Loan<Node> PlaySellOrDeleteEffect();

// These stay until the caller gives them back.

Loan<Node> PlayCollectionEffect(Handle<MapObject> collectable);
Loan<Node> PlayLockLighting(Handle<Node> parent);
Loan<Node> PlaytreasureChestWaitEffects(Handle<Node> parent);
Loan<Node> PlayBiologySleepEffect();
Loan<Node> PlayCloudSmokeEffect();

}  // namespace VFXMgr
