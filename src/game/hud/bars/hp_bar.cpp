/*
 * Shows health as a fill that slides to each new value and can hide itself after a while.
 * Initialize sets the mode, the fill and the colour; SetHpValue brings the bar back and restarts
 * the time that OnUpdate counts.
 */
#include "game/hud/bars/hp_bar.h"

#include "engine/scene/time.h"
#include "engine/tween/tween.h"

REGISTER_COMPONENT(HpBar)

namespace {

/// World units of the fill: a wider bar turns red at a smaller share.
constexpr float kDyingBelow = 0.25f;
constexpr float kSlideSeconds = 0.1f;
constexpr float kShownSeconds = 3;

}  // namespace

void HpBar::OnAwake() { width_ = forceground->GetRect().Width() * barCanvas->GetNode().LocalScale().x; }

void HpBar::Initialize(float value, bool offensive, bool audoHide) {
  offensive_ = offensive;
  audoHide_ = audoHide;
  timer_ = 0;
  Fill(value);
  forceground->SetColor(offensive ? Color_Offensive_Noraml : Color_Defener);
}

void HpBar::SetHpValue(float value) {
  SetActive(true);
  timer_ = 0;
  // With a width of 0.5 a value of 0.4 gives 0.2 and turns the bar red, while 0.6 gives 0.3 and
  // does not. Initialize sets the normal colour again.
  if (offensive_ && width_ * value < kDyingBelow) forceground->SetColor(Color_Offensive_Death);
  SlideTo(value, kSlideSeconds);
}

void HpBar::OnUpdate() {
  timer_ += Time::Delta();
  if (audoHide_ && timer_ >= kShownSeconds) SetActive(false);
}
