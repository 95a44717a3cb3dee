// The bars of producers and of objects that expire. Their object updates them.
#pragma once

#include "game/hud/bars/world_bar.h"
#include "resources/view_pool.h"

struct TimeFormData;

class BaseTimerProgressBar : public WorldBar {
 public:
  /// With `der` 1 the bar fills as time passes; with any other it empties.
  void Refresh(const TimeFormData& timer, float totalTime, int der);
  /// Holds the bar at its end, or lets it start again.
  void RefreshBarState(bool full);
  void UpdateBar();
  void Clear();

 private:
  void OnUpdate() override { UpdateBar(); }
  void ShowElapsed(float share) { Fill(der_ == 1 ? share : 1 - share); }

  int timer_ = 0;
  float totalTime_ = 0;
  int der_ = 1;
  bool fillingState_ = false;
};

class ProductionBar : public BaseTimerProgressBar {};
class SurvivalProgressbar : public BaseTimerProgressBar {};

inline ViewPool<ProductionBar> PoolMgr_ProductionBar{
    "ProductionBar", PoolMgr::ObjectCanvas, {.beforeOne = &ProductionBar::Clear, .beforeAll = &ProductionBar::Clear}};
inline ViewPool<SurvivalProgressbar> PoolMgr_SurvivalProgressbar{"SurvivalProgressbar"};
