// Announces the next weather, and counts the running one down.
#pragma once

#include "base/handle.h"
#include "engine/canvas/canvas_group.h"
#include "engine/skeleton/animator.h"
#include "ui/bindable_view.h"

class VuziTipBar;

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
  /// The bar of the weather's line, which a raid's line may have taken the place of since.
  Loan<VuziTipBar> weatherLine_;

  Handle<CanvasGroup> button;
  Handle<Image> imageTransform;
  Handle<Animator> animator;
  Handle<Label> tipText;
  Vec3 offPostion{0};
  BINDINGS(WeatherTipButton, button, imageTransform, animator, tipText, offPostion)
};
