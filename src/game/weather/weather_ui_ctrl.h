// The layer over the map that makes a weather seen and heard. The weather model lends it; it is not a stacked screen.
#pragma once

#include <array>
#include <optional>

#include "engine/canvas/canvas_group.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "tables/table_enums.h"
#include "ui/bindable_view.h"

class WeatherUICtrl : public BindableView {
 public:
  void ShowUI(WeatherEnum weather);
  /// As it goes back to its pool, so that the next show draws afresh.
  void Forget() { shown_.reset(); }
  /// Ends the sound of any weather, and gives the music its volume back.
  static void StopAmbience();

 private:
  struct Layer {
    WeatherEnum weather;
    Handle<CanvasGroup> group;
    Handle<Node> particles;
  };

  void OnUpdate() override;
  std::array<Layer, 3> Layers() const;
  static void FadeIn(const Layer& layer);
  static void FadeOut(const Layer& layer);
  static void Remove(const Layer& layer);

  Handle<CanvasGroup> nightCanvasGroup, windyCanvasGroup, rainCanvasGroup;
  Handle<Node> nightParticle, windyParticle, rainParticle;
  Handle<SkeletonGraphic> rainSkeleton;
  std::optional<WeatherEnum> shown_;
  float waitTime_ = 0;
  BINDINGS(WeatherUICtrl, nightCanvasGroup, windyCanvasGroup, rainCanvasGroup, nightParticle, windyParticle,
           rainParticle, rainSkeleton)
};
