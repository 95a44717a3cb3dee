// How far a weather device has been charged.
#pragma once

#include "game/hud/bars/sprite_slider.h"

class WeatherChangeDeviceProgressbar : public SpriteSlider {
 public:
  void Refresh(int taskCount, int maxCount);
};

inline ViewPool<WeatherChangeDeviceProgressbar> PoolMgr_WeatherChangeDeviceProgressbar{
    "WeatherChangeDeviceProgressbar"};
