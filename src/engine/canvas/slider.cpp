/*
 * Turns a pointer position into a number and shows it: a press or drag becomes a share of the
 * track, and SetValueWithoutNotify rounds, clamps and draws what comes in, from code too.
 */
#include "engine/canvas/slider.h"

#include <cmath>

#include "engine/scene/attributes.h"

REGISTER_COMPONENT(Slider)

void Slider::ReadAttributes(Attributes& attributes) {
  Control::ReadAttributes(attributes);
  attributes.Read("value", value_);
  attributes.Read("min", min_);
  attributes.Read("max", max_);
  attributes.Read("wholeNumbers", wholeNumbers_);
  if (const Handle<Node> fill = attributes.FindByName("fill")) fill_ = fill->GetComponent<Image>();
  if (const Handle<Node> handle = attributes.FindByName("handle")) handle_ = handle->GetComponent<RectTransform>();
}

void Slider::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  if (value_ != before) onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamp(wholeNumbers_ ? std::round(value) : value, min_, max_);
  // In a range of 10 to 30, a value of 15 gives 0.25. An empty range gives 0 instead of a division
  // by zero.
  const float share = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
  if (fill_) fill_->SetFillAmount(share);
  if (handle_) handle_->SetAnchors({share, handle_->AnchorMin().y}, {share, handle_->AnchorMax().y});
}

void Slider::OnDrag(const PointerEvent& event) {
  // The handle's anchors are shares of its parent, so the pointer is measured on that same
  // rectangle.
  const RectTransform& track = handle_ ? *handle_->GetNode().Parent()->GetComponent<RectTransform>() : GetRect();
  const Rect area = track.LocalRect();
  if (!IsUsable() || area.Width() <= 0) return;
  SetValue(Lerp(min_, max_, (track.ScreenToLocal(event.position).x - area.min.x) / area.Width()));
}
