// A bar over an object that shows a value, or follows a timer.
#pragma once

#include "framework/time_form_data.h"
#include "game/hud/bars/world_bar.h"
#include "resources/view_pool.h"

/// With `der` 1 the bar fills as time passes; with any other it empties.
class SpriteSlider : public WorldBar {
 public:
  /// Forgets what it has followed.
  void Init(bool showText, std::string_view layerName, int layerIndex, int der);
  void SetTimer(int timer, float maxValue, int der);
  /// Follows the end that the countdown has now.
  void SetTimer(const TimeFormData& timeFormData, float maxValue, int der);
  /// A negative value changes nothing.
  void SetValue(float progress, int der);
  void SetValue(float progress, float time, int der);
  void SetColor(Color color) { forceground->SetColor(color); }

 private:
  void OnUpdate() override;

  int timer_ = 0;
  std::optional<TimeFormData> timeFormData_;
  float maxValue_ = 0;
  int der_ = 1;
};

inline ViewPool<SpriteSlider> PoolMgr_SpriteSlider{"SpriteSlider", PoolMgr::ObjectCanvas};
