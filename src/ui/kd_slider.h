// A progress bar that can ease to its value, and starts again at every whole number: `<Bar script="KDSlider"/>`.
#pragma once

#include "base/event.h"
#include "engine/canvas/image.h"
#include "engine/tween/ease.h"
#include "ui/ui_direction.h"

/// A filled image shows the value by its fill amount; any other is stretched to that share of `foreArea`.
class KDSlider : public Widget {
 public:
  /// What `time` is the duration of: a change by 1, or every animation.
  enum class TimeType { AllAnimationTime, OnceAnimationTime };

  Event<> Event_OnAnimationCompleted;
  /// The eased value has crossed a whole number.
  Event<float> Event_OnValueReachMax;

  Handle<RectTransform> foreArea;
  Handle<Image> foreground;
  /// Whether a new value is eased to.
  bool isDynamic = false;
  Ease easeType = Ease::Linear;
  TimeType timeType = TimeType::AllAnimationTime;
  float time = 1;
  /// Of the running animation.
  float animationTime = 0;

  float Value() const { return value_; }
  /// Above 1, only the fraction shows.
  void SetValue(float value);
  /// Shows the value as it is. A running animation still completes when its time is up.
  void SetValueWithOutAnimation(float value);
  /// The value that is shown now.
  float CurrentValue() const { return currentValue_; }

  void Pause() { isPlaying_ = false; }
  void Play() { isPlaying_ = true; }

  UiDirection Direction() const { return direction_; }
  /// Also gives the bar the standard size for that direction.
  void SetDirection(UiDirection direction);

  void ReadAttributes(Attributes& attributes) override;

 private:
  void OnUpdate() override;
  /// Starts easing from what is shown to `value_`.
  void CalculateAnimationTime();
  /// One frame of the running animation.
  void PlaySliderAnimation();
  void SetDirectionValue(UiDirection direction);
  void Show(float value);
  void SetForegroundSize(float share);
  void AnchorForeground();

  UiDirection direction_ = UiDirection::LeftToRight;
  float value_ = 0;
  float currentValue_ = 0;
  float lastValue_ = 0;
  float timer_ = 0;
  bool isPlaying_ = false;

  BINDINGS(KDSlider, foreArea, foreground, isDynamic, easeType, time)
};
