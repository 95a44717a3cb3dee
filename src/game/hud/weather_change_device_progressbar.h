// The charge of a weather device.
#pragma once

#include "resources/view_pool.h"

class WeatherChangeDeviceProgressbar : public Component {
 public:
  void Refresh(int taskCount, int maxCount);
};

// One pool serves the whole program: `inline` gives every file that includes this header the same
// object.
inline ViewPool<WeatherChangeDeviceProgressbar> PoolMgr_WeatherChangeDeviceProgressbar{"WeatherChangeDeviceProgressbar",
                                                                                       PoolMgr::FloatingCanvas};
