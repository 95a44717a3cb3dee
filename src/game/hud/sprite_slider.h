// A bar over a map object that shows a value or follows a timer.
#pragma once

#include "resources/view_pool.h"

struct TimeFormData;

class SpriteSlider : public Component {
 public:
  /// With `der` 1 the bar fills as time passes; with any other it empties.
  void Init(bool showText, std::string_view layerName, int layerIndex, int der);
  void SetTimer(int timer, float maxValue, int der);
  void SetTimer(const TimeFormData& timeFormData, float maxValue, int der);
  void SetValue(float progress, int der);
};

inline ViewPool<SpriteSlider> PoolMgr_SpriteSlider{"SpriteSlider", PoolMgr::ObjectCanvas};
