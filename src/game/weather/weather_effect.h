// The mark of a spawner that the weather speeds up.
#pragma once

#include "engine/scene/attributes.h"
#include "resources/view_pool.h"
#include "tables/table_enums.h"

class WeatherEffect : public Component {
 public:
  void Show(WeatherEnum weatherEnum);
  void Hide();

 private:
  Handle<Node> skeletonAnimatioNight, skeletonAnimatioRainy, skeletonAnimatioWindy;
  BINDINGS(WeatherEffect, skeletonAnimatioNight, skeletonAnimatioRainy, skeletonAnimatioWindy)
};

inline ViewPool<WeatherEffect> PoolMgr_WeatherEffect{"WeatherEffect", PoolMgr::PoolRoot};
