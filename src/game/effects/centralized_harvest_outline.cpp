/*
 * Hangs a mark sized to the object's footprint under it, with a bar that shows the time left on
 * the harvest order.
 */
#include "game/effects/centralized_harvest_outline.h"

#include "framework/com_util/layers.h"
#include "game/hud/bars/sprite_slider.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(CentralizedHarvestOutline)

void CentralizedHarvestOutline::Refresh(Handle<MapObject> mapObject, int timer) {
  // This is the time at which the bar is full, so 150 seconds left fill a quarter of it.
  constexpr float kOrderSeconds = 600;
  constexpr int kFills = 1;
  GetNode().SetParent(mapObject->GetNode());
  // The name uses the width twice, so an object 3 cells wide loads icon_collect_3x3.
  outline->SetSprite(SpriteAtlasUtil::LoadSprite(fmt::format("icon_collect_{0}x{0}", mapObject->Data()->Area().x)));
  outline->GetNode().SetPosition(mapObject->LogicPosition());

  // A mark that is refreshed again reuses the bar it already has.
  if (!progressBar_) progressBar_ = PoolMgr_SpriteSlider.Get();
  progressBar_->GetNode().SetParent(GetNode());
  progressBar_->GetNode().SetPosition(mapObject->bottomTransform->Position());
  progressBar_->Init(true, ComUtil::SL_ObjectCanvas, 0, kFills);
  progressBar_->SetTimer(timer, kOrderSeconds, kFills);
}
