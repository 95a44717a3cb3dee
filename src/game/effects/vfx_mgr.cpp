/*
 * Lends out copies of particle effects from one pool per effect name and takes them back.
 * GetVFXInstance finds or builds the pool through InitializeVFX, adjusts the copy, and records it
 * under its handle with its effect name and timer number. RecycleVFXInstance needs that record to
 * stop the timer and to find the right pool. Timed copies end in VFXEndCallback, while held ones
 * wait for the caller. The Play functions choose a name, a place and one of these two endings.
 */
#include "game/effects/vfx_mgr.h"

#include <map>

#include "base/debug.h"
#include "base/ordered_map.h"
#include "engine/particles/particle_system.h"
#include "framework/com_util/layers.h"
#include "framework/scene_pools.h"
#include "framework/timer_mgr.h"
#include "framework/vfx_util.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "resources/pool_mgr.h"
#include "resources/res_mgr.h"

namespace VFXMgr {
namespace {

// The names of the effects that have one of their own.
constexpr char CollectableDoubleClick_1x1[] = "DoubleClick_1x1";
constexpr char CollectableDoubleClick_2x2[] = "DoubleClick_2x2";
constexpr char CollectionEffect[] = "CollectionEffect";
constexpr char monsterAppearLight[] = "MonsterAppearLight";
constexpr char lockLighting[] = "LockLighting";
constexpr char ShouJi[] = "ShouJi";
constexpr char treasureChestOpenEffects[] = "TreasureChestOpenEffects";
constexpr char treasureChestWaitEffects[] = "TreasureChestWaitEffects";

// Passed as autoRecycle: no timer starts, the record keeps timer 0, and ClearAllAutoRecycleVFX
// passes the copy over.
constexpr bool kHeld = false;

struct Effect {
  SceneObjectPool pool;
  // Seconds until a timed copy goes back, measured once on the template when the pool is made.
  float lifeTime;
};

/// One playing copy.
struct VFXGameData {
  std::string name;
  int timer = 0;  ///< 0 while a caller holds it.
};

// A name whose template could not be loaded stays here with a null value, so finding the key does
// not prove that there is a pool.
std::map<std::string, std::unique_ptr<Effect>> vfxPoolDic;
// Holds timed and held copies alike, from GetVFXInstance until they are recycled.
OrderedMap<Handle<Node>, VFXGameData> usingManualRecycleVFX;

/// Over the systems that the template shows; each counts the systems under it too.
float MeasureLifeTime(const Node& original) {
  constexpr float kWithoutParticles = 1;
  float longest = 0;
  for (const auto& system : original.GetComponentsInChildren<ParticleSystem>(Inactive::Skip)) {
    longest = std::max(longest, VFXUtil::GetParticleTime(*system, true).Total());
  }
  // Systems of 0.8 and 2.5 seconds give 2.5; no systems, or only ones of zero length, give 1.
  return longest > 0 ? longest : kWithoutParticles;
}

/// Null for a missing template. A pool whose holder went with its scene is made again.
Effect* InitializeVFX(const std::string& name) {
  // The reference into the map lets a new or remade pool land in the same entry; a missing
  // template is looked up again on the next call.
  std::unique_ptr<Effect>& effect = vfxPoolDic[name];
  if (effect && effect->pool.Parent()) return effect.get();
  const Handle<Node> original = ResMgr::Load<Node>(name);
  effect.reset(original ? new Effect{SceneObjectPool(original, PoolMgr::PoolRoot()), MeasureLifeTime(*original)}
                        : nullptr);
  return effect.get();
}

void Adjust(const Node& vfx, std::string_view sortingLayer, int sortingOrder, float duration) {
  for (const auto& system : vfx.GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
    if (!sortingLayer.empty()) system->SetSortingLayer(sortingLayer);
    if (sortingOrder != -1) system->SetSortingOrder(system->SortingOrder() + sortingOrder);
    if (duration == -1) continue;
    // A given duration also turns looping off, as a looping system would go on past it.
    system->SetLooping(false);
    system->SetDuration(duration);
    system->Play();
  }
}

void VFXEndCallback(const Handle<Node>& vfx) {
  if (!vfx) {
    // The copy went with the widget it played on; its record is dropped so that it does not linger.
    Debug::LogError("特效计时结束回调对象为空");
    usingManualRecycleVFX.erase(vfx);
    return;
  }
  // A copy that was given back already has no record, and must not enter its pool a second time.
  if (!usingManualRecycleVFX.contains(vfx))
    return Debug::LogError("特效计时结束发现特效不在使用列表中：" + vfx->Name());
  RecycleVFXInstance(vfx);
}

Loan<Node> PlayAt(const std::string& name, Vec3 position, bool autoRecycle = true, std::string_view layer = {}) {
  // An empty name stops here, before InitializeVFX would make a map entry for it.
  const Loan<Node> vfx = name.empty() ? nullptr : GetVFXInstance(name, autoRecycle, layer);
  if (vfx) vfx->SetPosition(position);
  return vfx;
}

Loan<Node> PlayOn(const std::string& name, const Handle<Node>& parent, float height = 0, bool autoRecycle = true) {
  const Loan<Node> vfx = GetVFXInstance(name, autoRecycle);
  vfx->SetParent(parent);
  // Set after the parent, so that the height counts from the parent's origin.
  vfx->SetLocalPosition({0, height, 0});
  return vfx;
}

}  // namespace

Loan<Node> GetVFXInstance(const std::string& vfxName, bool autoRecycle, std::string_view sortingLayer, int sortingOrder,
                          float duration) {
  Effect* effect = InitializeVFX(vfxName);
  if (!effect) return nullptr;
  const Handle<Node> vfx = effect->pool.GetInstance();
  Adjust(*vfx, sortingLayer, sortingOrder, duration);
  // The timer number goes into the record, so that an early recycle can close the timer before it
  // fires on a copy that has been lent out again.
  const int timer =
      autoRecycle ? TimerMgr::StartOneTimerWithSecond(effect->lifeTime, [vfx] { VFXEndCallback(vfx); }, true) : 0;
  usingManualRecycleVFX[vfx] = {vfxName, timer};
  return vfx;
}

void RecycleVFXInstance(Handle<Node> vfxInstance) {
  if (!usingManualRecycleVFX.contains(vfxInstance)) return;
  // Copied, since erasing the entry would leave a reference to it dangling.
  const VFXGameData record = usingManualRecycleVFX.at(vfxInstance);
  usingManualRecycleVFX.erase(vfxInstance);
  TimerMgr::CloseIfOpen(record.timer);
  const auto effect = vfxPoolDic.find(record.name);
  if (effect == vfxPoolDic.end() || !effect->second) {
    Debug::LogError("特效对象池回收时发现：" + record.name + "不在");
  } else if (vfxInstance) {
    effect->second->pool.RecycleInstance(vfxInstance);
  }
}

void ClearAllAutoRecycleVFX() {
  for (const Handle<Node>& vfx : usingManualRecycleVFX.Keys()) {
    if (usingManualRecycleVFX.at(vfx).timer != 0) RecycleVFXInstance(vfx);
  }
}

Loan<Node> PlayBeAttackEffect(const std::string& name, Vec3 position) { return PlayAt(name, position); }
Loan<Node> PlayAttackEffect(const std::string& name, Vec3 position) { return PlayAt(name, position); }
Loan<Node> PlayDeadEffect(const std::string& name, Vec3 position) {
  return PlayAt(name, position, true, ComUtil::SL_FLOATING_EFFECT);
}
Loan<Node> PlayBulletHitTargetEffect(const std::string& name, Vec3 position) { return PlayDeadEffect(name, position); }

void PlayCollectableDoubleClickEffect(Handle<MapObject> collectable) {
  // Every width but 1 takes the 2x2 effect, so an object 3 wide does too.
  PlayAt(collectable->Data()->Area().x == 1 ? CollectableDoubleClick_1x1 : CollectableDoubleClick_2x2,
         collectable->LogicPosition());
}

Loan<Node> PlayAppearLighting(Handle<MapObject> mapObject) { return PlayOn(monsterAppearLight, mapObject->GetNode()); }
Loan<Node> PlayJinbixing(Handle<Node> parent) { return PlayOn(ShouJi, parent); }
Loan<Node> PlaytreasureChestOpenEffects(Vec3 position) { return PlayAt(treasureChestOpenEffects, position); }
Loan<Node> PlayDeadLandPurificationTip(Vec3 position) { return PlayAt("DeadLandCured", position); }
Loan<Node> PlaySellOrDeleteEffect() { return GetVFXInstance("SellOrDeleteEffect"); }

Loan<Node> PlayCollectionEffect(Handle<MapObject> collectable) {
  return PlayAt(CollectionEffect, collectable->LogicPosition(), kHeld);
}
Loan<Node> PlayLockLighting(Handle<Node> parent) { return PlayOn(lockLighting, parent, 0.75f, kHeld); }
Loan<Node> PlaytreasureChestWaitEffects(Handle<Node> parent) {
  return PlayOn(treasureChestWaitEffects, parent, -0.75f, kHeld);
}
Loan<Node> PlayBiologySleepEffect() { return GetVFXInstance("HouseBiologySleep", kHeld); }
Loan<Node> PlayCloudSmokeEffect() { return GetVFXInstance("CloudSmoke", kHeld); }

}  // namespace VFXMgr
