/*
 * Shows one weather at a time over the map by fading whole layers, each a canvas group with its
 * particles. `ShowUI` compares the request with `shown_`, settles the picture layer by layer and
 * then the sound. SunnyDay has no layer: it stands for clear weather, fades out what is there and
 * brings back the camp music. While rain is shown, `OnUpdate` replays the rain skeleton at
 * intervals.
 */
#include "game/weather/weather_ui_ctrl.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/time.h"
#include "engine/tween/widget_tweens.h"
#include "game/map/input/screen_gesture_tool.h"
#include "sound/sound_mgr.h"

REGISTER_COMPONENT(WeatherUICtrl)

namespace {

constexpr float kFadeSeconds = 2;
constexpr float kThunderSeconds = 10;

}  // namespace

void WeatherUICtrl::ShowUI(WeatherEnum weather) {
  // The new weather is stored before the comparison. After `Forget` the previous one is empty and
  // equals none, so everything below runs.
  const std::optional<WeatherEnum> previous = std::exchange(shown_, weather);
  if (weather == previous) return;
  GetComponent<Canvas>()->SetCamera(ScreenGestureTool::UICamera());

  for (const Layer& layer : Layers()) {
    // A fade-out still under way would end in `Remove`, and so hide a layer that is now to fade
    // in.
    Tweens::Kill(layer.group);
    if (layer.weather == weather) {
      FadeIn(layer);
    } else if (weather == WeatherEnum::SunnyDay) {
      // On a first show nothing is known of the particles, so they go at once instead of after the
      // fade.
      if (!previous) layer.particles->SetActive(false);
      FadeOut(layer);
    } else {
      // One weather gives way to another at once; just the change to SunnyDay fades the old layer.
      Remove(layer);
    }
  }

  if (weather == WeatherEnum::SunnyDay) {
    StopAmbience();
    SoundMgr::PlayGameBGM(Sounds::kCampMusic);
  } else if (SoundMgr::Context().musicOn()) {
    SoundMgr::PlayAmbience(weather);
  }
}

void WeatherUICtrl::StopAmbience() { SoundMgr::PlayAmbience(WeatherEnum::SunnyDay); }

void WeatherUICtrl::OnUpdate() {
  if (shown_ != WeatherEnum::RainyDay) return;
  waitTime_ += Time::Delta();
  if (waitTime_ <= kThunderSeconds) return;
  waitTime_ = 0;
  rainSkeleton->Play("idle");
}

std::array<WeatherUICtrl::Layer, 3> WeatherUICtrl::Layers() const {
  return {{{WeatherEnum::RainyDay, rainCanvasGroup, rainParticle},
           {WeatherEnum::Windy, windyCanvasGroup, windyParticle},
           {WeatherEnum::Night, nightCanvasGroup, nightParticle}}};
}

void WeatherUICtrl::FadeIn(const Layer& layer) {
  layer.group->SetActive(true);
  layer.group->SetAlpha(0);
  // Particles start once the group is opaque. The layer is captured by value, as the array from
  // `Layers` is gone by then.
  Tweens::Fade(layer.group, 1, kFadeSeconds).OnComplete([layer] { layer.particles->SetActive(true); });
}

void WeatherUICtrl::FadeOut(const Layer& layer) {
  Tweens::Fade(layer.group, 0, kFadeSeconds).OnComplete([layer] { Remove(layer); });
}

void WeatherUICtrl::Remove(const Layer& layer) {
  layer.group->SetActive(false);
  layer.particles->SetActive(false);
}
