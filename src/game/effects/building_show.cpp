/*
 * Stands a copy in for a building for a set time, with a bar that follows the same timer. Derived
 * shows call Begin first and ShowBar after it, since Begin starts the timer that the bar reads.
 */
#include "game/effects/building_show.h"

#include "framework/timer_mgr.h"
#include "game/hud/bars/sprite_slider.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"

void BuildingShow::Begin(const MapObject& building, Loan<MapObject> copy, float seconds, Action callback) {
  // Stop gives back whatever copy the field holds, so it has to run before the new one is stored.
  Stop();
  SetActive(true);
  copyMapobject_ = copy;
  if (building.Data()->IsWall()) {
    copy->InitWall();
    copy->HideAllAround();
  }
  copy->GetNode().SetPosition(building.GetNode().Position());
  copy->GetNode().SetParentInPlace(GetNode());
  const auto [layer, order] = building.GetLayer();
  copy->SetMapObjectSortingLayer(layer, order);

  // The callback runs while the copy still stands, so the caller can change the real building
  // before the copy goes.
  const auto finish = [copy, callback] {
    if (callback) callback();
    CopyMapObjectPropertiesModel::RecycleOneMapobjectNoJuge(copy);
  };
  timer_ = TimerMgr::StartOneTimerWithSecond(seconds, finish, true);
}

void BuildingShow::ShowBar(const MapObject& building, int orderAbove, float fullLength) {
  constexpr int kFills = 1;
  // The slider is borrowed once and kept for later shows.
  if (!spriteSlider_) spriteSlider_ = PoolMgr_SpriteSlider.Get();
  Node& bar = spriteSlider_->GetNode();
  bar.SetParent(GetNode());
  bar.SetLocalRotation(Vec3(0));
  bar.SetLocalScale(1);
  bar.SetPosition(building.topTransform->Position());
  const auto [layer, order] = building.GetLayer();
  spriteSlider_->Init(true, layer, order + orderAbove, kFills);
  // The full length may exceed the timer's: 2.6 seconds against 5 start the bar at about half.
  spriteSlider_->SetTimer(timer_, fullLength, kFills);
}

void BuildingShow::Stop() {
  TimerMgr::CloseIfOpen(timer_);
  CopyMapObjectPropertiesModel::RecycleOneMapobjectNoJuge(std::exchange(copyMapobject_, nullptr));
}
