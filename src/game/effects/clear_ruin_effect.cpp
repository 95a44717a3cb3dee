#include "game/effects/clear_ruin_effect.h"

#include "framework/timer_mgr.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"

REGISTER_COMPONENT(ClearRuinEffect)

void ClearRuinEffect::PlayClearRuinEffect(Handle<MapObject> mapObject) {
  Clear();
  GetNode().SetPosition(mapObject->GetNode().Position() + Vec3(0, 1, 0));
  copyMapobject_ = CopyMapObjectPropertiesModel::CopyMapObject(mapObject);
  const auto [layer, order] = mapObject->GetLayer();
  skeletonAnimation->SetSortingLayer(layer);
  skeletonAnimation->SetSortingOrder(order + 2);
  const float seconds = skeletonAnimation->Play("idle").Length();
  timer_ = TimerMgr::StartOneTimerWithSecond(seconds,
                                             Guarded(this, [this] { PoolMgr_ClearRuinEffect.RecycleOne(this); }), true);
}

void ClearRuinEffect::Clear() {
  TimerMgr::CloseIfOpen(timer_);
  CopyMapObjectPropertiesModel::RecycleOneMapobjectNoJuge(std::exchange(copyMapobject_, nullptr));
}
