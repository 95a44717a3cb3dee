/*
 * Drives a bar by values set directly or by a timer that OnUpdate reads. The timer is either an id
 * or a stored TimeFormData, which goes first when present; setting one drops the other. SetValue
 * does not drop the timer, so one that still has time left sets the fill again at the next update.
 */
#include "game/hud/bars/sprite_slider.h"

#include "engine/tween/tween.h"
#include "framework/com_util/number_texts.h"
#include "game/hud/hud_util.h"

REGISTER_COMPONENT(SpriteSlider)

void SpriteSlider::Init(bool showText, std::string_view layerName, int layerIndex, int der) {
  SetTimer(0, 0, der);
  SetSortingLayer(layerName, layerIndex);
  countdown->SetText("");
  countdown->SetActive(showText);
}

void SpriteSlider::SetTimer(int timer, float maxValue, int der) {
  timer_ = timer;
  timeFormData_.reset();
  maxValue_ = maxValue;
  der_ = der;
}

void SpriteSlider::SetTimer(const TimeFormData& timeFormData, float maxValue, int der) {
  // Comes first, because this overload empties `timeFormData_`.
  SetTimer(0, maxValue, der);
  timeFormData_ = timeFormData;
}

void SpriteSlider::SetValue(float progress, int der) {
  der_ = der;
  if (progress >= 0) Fill(progress);
}

void SpriteSlider::SetValue(float progress, float time, int der) {
  der_ = der;
  if (progress >= 0) SlideTo(progress, time).SetEase(Ease::Linear);
}

void SpriteSlider::OnUpdate() {
  const std::optional<float> seconds = timeFormData_ ? timeFormData_->RemainTime() : Hud::RemainingSeconds(timer_);
  if (!seconds) return;
  const float left = Hud::Share(*seconds, maxValue_, 0);
  // With a maximum of 20 and 5 seconds left, `left` is 0.25: `der` 1 shows 0.75, any other shows
  // 0.25.
  forceground->SetFillAmount(der_ == 1 ? 1 - left : left);
  countdown->SetText(ComUtil::GetTimeStr2(*seconds));
}
