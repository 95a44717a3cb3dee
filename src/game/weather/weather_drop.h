// The splash of rain on one empty cell.
#pragma once

#include "engine/scene/attributes.h"
#include "resources/view_pool.h"
#include "tables/table_enums.h"

class WeatherDrop : public Component {
 public:
  /// About every second drop appears, after a moment; only in rain is there anything to see.
  void StartPlayAnimation(WeatherEnum weather);
  void CloseTimer();

 private:
  void Appear(WeatherEnum weather);

  Handle<Node> rainDrop;
  int timer_ = 0;
  BINDINGS(WeatherDrop, rainDrop)
};

inline ViewPool<WeatherDrop> PoolMgr_WeatherDrop{
    "WeatherDrop", PoolMgr::PoolRoot, {.beforeOne = &WeatherDrop::CloseTimer, .beforeAll = &WeatherDrop::CloseTimer}};
