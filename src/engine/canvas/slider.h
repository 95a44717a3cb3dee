// A horizontal control for a number in a range.
#pragma once

#include "engine/canvas/button.h"

/// Fills the image "fill" below it and moves the node "handle" across that node's parent; both are optional.
/// Attributes: `value`, `min`, `max`, `wholeNumbers`.
class Slider : public Control, public DragHandler {
 public:
  Slider() { pressScale = 1; }

  /// Raised on every change, by the finger or from code.
  Event<float> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float Min() const { return min_; }
  float Max() const { return max_; }

  void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
  void OnDrag(const PointerEvent& event) override;
  void ReadAttributes(Attributes& attributes) override;

 protected:
  void OnAwake() override { SetValueWithoutNotify(value_); }

 private:
  Handle<Image> fill_;
  Handle<RectTransform> handle_;
  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
};
