// Slides a group of the heads-up display in from its edge of the screen, or out to it, with a short overshoot.
#pragma once

#include "engine/canvas/rect_transform.h"
#include "ui/ui_animation.h"

/// Attributes: `edge` (Up, Down, Left or Right; any other stays put) and `delayTime`.
class BaseCampAnimationTip : public Widget {
 public:
  /// The overshoot and the distance out, in layout units, and the seconds of the two legs.
  static constexpr float pianF = 12, pianH = 150;
  static constexpr float oneTime = 0.15f, twoTime = 0.08333f;

  /// Both give their length in seconds, with the delay.
  float PlayEnterAnimation() { return Slide(true); }
  float PlayOutAnimation() { return Slide(false); }

  void ReadAttributes(Attributes& attributes) override;

 private:
  float Slide(bool enters);

  UIAnimationDirEnum edge_ = UIAnimationDirEnum::Center;
  float delayTime_ = 0;
  std::optional<Vec2> initPostion_;
};
