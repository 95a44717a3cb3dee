// The bars of a production and of a life time.
#pragma once

#include "resources/view_pool.h"

struct TimeFormData;

class BaseTimerProgressBar : public Component {
 public:
  void Refresh(const TimeFormData& timer, float totalTime, int der);
  void RefreshBarState(bool full);
  void UpdateBar();
  void Clear();
};

class ProductionBar : public BaseTimerProgressBar {};
class SurvivalProgressbar : public BaseTimerProgressBar {};

// A production bar is cleared before it goes back, alone or with the whole pool; the survival pool
// below names no hook, so its bars go back without a Clear from the pool.
inline ViewPool<ProductionBar> PoolMgr_ProductionBar{
    "ProductionBar", PoolMgr::ObjectCanvas, {.beforeOne = &ProductionBar::Clear, .beforeAll = &ProductionBar::Clear}};
inline ViewPool<SurvivalProgressbar> PoolMgr_SurvivalProgressbar{"SurvivalProgressbar"};
