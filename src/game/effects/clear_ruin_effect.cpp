/*
 * Plays the dust of a clearing over a copy of the ruin, then gives back both the copy and itself.
 * Clear is the common way out: it runs before each new play and, through the pool's hooks, before
 * each recycling.
 */
#include "game/effects/clear_ruin_effect.h"

#include "framework/timer_mgr.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"

REGISTER_COMPONENT(ClearRuinEffect)

void ClearRuinEffect::PlayClearRuinEffect(Handle<MapObject> mapObject) {
  // A play that still runs must lose its timers and its copy first, or its old timers would end
  // the new one early.
  Clear();
  skeletonAnimation->ClearTracks();
  GetNode().SetPosition(mapObject->GetNode().Position() + Vec3(0, 1, 0));
  const Loan<MapObject> copy = CopyMapObjectPropertiesModel::CopyMapObject(mapObject);
  copyMapobject_ = copy;
  const float seconds = skeletonAnimation->Play("idle").Length();
  // Recycling calls Clear through the pool's hook, which also closes the other timer.
  lifeTimer_ = TimerMgr::StartOneTimerWithSecond(
      seconds, Guarded(this, [this] { PoolMgr_ClearRuinEffect.RecycleOneClearRuinEffect(this); }), true);
  // The dust stands in front of the copy of the ruin, which stands where the ruin did.
  const auto [layer, order] = mapObject->GetLayer();
  skeletonAnimation->SetSortingLayer(layer);
  skeletonAnimation->SetSortingOrder(order + 2);
  copy->SetMapObjectSortingLayer(layer, order);
  // Both timers have the same length, so either may come first. ReturnCopy empties the field, and
  // the copy is handed back only once.
  timer_ = TimerMgr::StartOneTimerWithSecond(seconds, Guarded(this, [this] { ReturnCopy(); }), true);
}

void ClearRuinEffect::ReturnCopy() {
  CopyMapObjectPropertiesModel::RecycleOneMapobjectNoJuge(std::exchange(copyMapobject_, nullptr));
}

void ClearRuinEffect::Clear() {
  // The ids are set to 0 as the timers are closed, so a later Clear does not try to close the same
  // ones again.
  TimerMgr::CloseIfOpen(std::exchange(lifeTimer_, 0));
  TimerMgr::CloseIfOpen(std::exchange(timer_, 0));
  ReturnCopy();
}

void ClearRuinEffectPool::RecycleOneClearRuinEffect(Loan<ClearRuinEffect> effect) {
  if (effect) RecycleOne(std::move(effect));
}
