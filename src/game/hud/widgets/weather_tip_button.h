// Announces the next weather, and counts the running one down.
#pragma once

#include "base/handle.h"
#include "engine/canvas/canvas_group.h"
#include "engine/skeleton/animator.h"
#include "ui/bindable_view.h"

enum class WeatherTipAnimationType { Null, RainComing, Rain, RainOver };

class WeatherTipButton : public BindableView {
 private:
  void OnAwake() override;
  void OnUpdate() override;

  /// Fades the button in or out, and shows the running weather or the one that comes next.
  void WeatherTip(bool shown);
  void ShowWeather(int weather);
  void Announce();
  void SetWeatherTipAnimator(WeatherTipAnimationType type);
  void HideVuziTip();
  void OnWheatherTipDown();

  bool vuziTipShow_ = false;

  Handle<CanvasGroup> button;
  Handle<Image> imageTransform;
  Handle<Animator> animator;
  Handle<Label> tipText;
  Vec3 offPostion{0};
  BINDINGS(WeatherTipButton, button, imageTransform, animator, tipText, offPostion)
};
