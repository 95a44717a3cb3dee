/*
 * Turns a value into the length or fill of a foreground image. SetValue either shows it at once or
 * starts an animation, which OnUpdate advances and PlaySliderAnimation eases from lastValue_ to
 * value_. Both ways end in Show, which records currentValue_ and draws the fraction.
 */
#include "ui/kd_slider.h"

#include <cmath>

#include "engine/scene/time.h"

REGISTER_COMPONENT(KDSlider)

namespace {

constexpr float kStandardLength = 300;
constexpr float kStandardThickness = 40;

// 0.4 stays 0.4, 1 stays a full bar, 1.3 becomes 0.3, 2 becomes 0 and anything negative becomes 0.
float LimitPercent(float value) { return value > 1 ? value - std::trunc(value) : std::max(value, 0.f); }

}  // namespace

void KDSlider::ReadAttributes(Attributes& attributes) {
  ReadDirection(attributes, direction_);
  attributes.Read("timeType", timeType, {"AllAnimationTime", "OnceAnimationTime"});
}

void KDSlider::SetValue(float value) {
  value_ = value;
  if (!isDynamic) return Show(value);
  CalculateAnimationTime();
}

void KDSlider::CalculateAnimationTime() {
  // Starts from what is shown, so a new value in mid-animation causes no jump. With time 2, going
  // from 0.5 to 2 takes 3 seconds, or 2 with OnceAnimationTime.
  lastValue_ = currentValue_;
  animationTime = timeType == TimeType::OnceAnimationTime ? time : std::abs(value_ - currentValue_) * time;
  timer_ = 0;
  isPlaying_ = true;
}

void KDSlider::SetValueWithOutAnimation(float value) {
  // With all three equal, an animation still running has nothing left to ease and just holds this
  // value.
  value_ = currentValue_ = lastValue_ = value;
  SetForegroundSize(value);
}

void KDSlider::SetDirection(UiDirection direction) {
  direction_ = direction;
  SetDirectionValue(direction);
}

void KDSlider::SetDirectionValue(UiDirection direction) {
  AnchorForeground();
  Vec2 size{kStandardThickness};
  size[AxisOf(direction)] = kStandardLength;
  GetRect().SetSizeDelta(size);
  SetValueWithOutAnimation(value_);
}

void KDSlider::OnUpdate() {
  if (!isPlaying_) return;
  timer_ += Time::Delta();
  PlaySliderAnimation();
}

void KDSlider::PlaySliderAnimation() {
  if (animationTime <= 0 || timer_ > animationTime) {
    isPlaying_ = false;
    timer_ = 0;
    Show(value_);
    // Not raised when the value was already shown, as the animation time is then 0 under
    // AllAnimationTime.
    if (animationTime > 0) Event_OnAnimationCompleted.Raise();
    return;
  }
  const float eased = LerpUnclamped(lastValue_, value_, Eased(easeType, timer_ / animationTime));
  // Has to be read before Show overwrites currentValue_; a step from 0.9 to 1.1 counts as crossed.
  // Listeners are told afterwards, so they find the new value in place.
  const bool crossed = std::trunc(eased) != std::trunc(currentValue_);
  Show(eased);
  if (crossed) Event_OnValueReachMax.Raise(eased);
}

void KDSlider::Show(float value) {
  currentValue_ = value;
  SetForegroundSize(LimitPercent(value));
}

void KDSlider::AnchorForeground() {
  if (foreground->GetType() == Image::Type::Filled) {
    using enum Image::FillFrom;
    return foreground->SetFillFrom(std::array{Left, Right, Bottom, Top}[static_cast<int>(direction_)]);
  }
  const Rect edge = StartEdgeOf(direction_);
  foreground->GetRect().SetAnchors(edge.min, edge.max);
  foreground->GetRect().SetPivot(edge.Center());
}

void KDSlider::SetForegroundSize(float share) {
  if (foreground->GetType() == Image::Type::Filled) return foreground->SetFillAmount(share);
  AnchorForeground();
  const int axis = AxisOf(direction_);
  Vec2 size{0};
  // Across the axis the size delta stays 0, leaving that side to the anchors. A share of 0.25 of
  // an area 300 long gives 75.
  size[axis] = foreArea->Size()[axis] * share;
  foreground->GetRect().SetSizeDelta(size);
}
