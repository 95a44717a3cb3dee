/*
 * Eases a press in and out and hands it to the canvas as a tint and a shrink. Pointer events
 * record a target, a start depth and a time in `SetPressed`; `Depth` works out the present value
 * from these whenever `Modify` asks, so no per-frame update is needed. A click tests `IsUsable`
 * afresh, as a group above may have changed since the press.
 */
#include "engine/canvas/button.h"

#include <cmath>

#include "engine/canvas/canvas_group.h"
#include "engine/scene/attributes.h"
#include "engine/scene/time.h"

REGISTER_COMPONENT(Button)

namespace {

constexpr float kPressRate = 30;  // per second
constexpr float kMaxShrink = 18;  // in canvas units, or a wide list cell would jump
constexpr float kPressedShade = 0.92f;

}  // namespace

void Control::OnAttach() {
  Widget::OnAttach();
  if (!GetComponent<Graphic>()) GetNode().AddComponent<Image>();
}

void Control::OnDisable() {
  pressed_ = false;
  depthAtChange_ = 0;
}

void Control::ReadAttributes(Attributes& attributes) {
  attributes.Read("interactable", interactable_);
  attributes.Read("pressScale", pressScale);
  attributes.Read("disabledTint", disabledTint);
}

bool Control::IsUsable() const {
  for (Handle<Node> node = GetNode(); node; node = node->Parent()) {
    const CanvasGroup* group = node->FindComponent<CanvasGroup>();
    if (group && group->Enabled() && !group->interactable) return false;
  }
  return interactable_ && IsRunning();
}

void Control::OnPointerDown(const PointerEvent&) { SetPressed(IsUsable()); }
void Control::OnPointerUp(const PointerEvent&) { SetPressed(false); }

void Control::SetPressed(bool pressed) {
  // Read before the two fields below change, so that a release halfway down eases back from there
  // without a jump.
  depthAtChange_ = Depth();
  changeTime_ = Time::UnscaledNow();
  pressed_ = pressed;
}

float Control::Depth() const {
  const auto elapsed = static_cast<float>(Time::UnscaledNow() - changeTime_);
  // Starts at `depthAtChange_` and nears the target: after 0.1 s, exp(-3) leaves about 5% of the
  // way.
  return Lerp(pressed_ ? 1.f : 0.f, depthAtChange_, std::exp(-kPressRate * elapsed));
}

void Control::Modify(CanvasState& state) const {
  if (!interactable_) state.tint = state.tint * disabledTint;
  const float depth = Depth();
  if (depth < 0.01f || pressScale == 1) return;

  const float shade = Lerp(1.f, kPressedShade, depth);
  state.tint = state.tint * Color{shade, shade, shade, 1};
  // At a width of 600 the limit is 1 - 18/600 = 0.97, which overrides a `pressScale` of 0.93.
  const float scale = Lerp(1.f, std::max(pressScale, 1 - kMaxShrink / std::max(GetRect().Width(), 1.f)), depth);
  Mat4 shrink(scale);
  // Moves the fixed point of the scaling from the world's origin to the rectangle's centre.
  shrink[3] = Vec4(GetRect().WorldRect().Center() * (1 - scale), 0, 1);
  state.distortion = state.distortion.value_or(Mat4(1)) * shrink;
}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsUsable()) onClick.Raise();
}
