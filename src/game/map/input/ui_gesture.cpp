/*
 * Moves and scales one panel of the interface. The drag events keep the panel under the finger and
 * remember its last movement. The late update then lets that movement run out, and applies pinch
 * and wheel. Every move and zoom ends in `SetPosition`, which holds the panel inside the current
 * boundary.
 */
#include "game/map/input/ui_gesture.h"

#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "game/map/input/glide.h"

REGISTER_COMPONENT(UIGesture)

void UIGesture::SetPosition(Vec2 offset) {
  const Rect boundary = Boundary();
  const Vec3 position = dragTransform->Position() + Vec3(offset, 0);
  dragTransform->SetPosition({Clamp(position.x, boundary.min.x, boundary.max.x),
                              Clamp(position.y, boundary.min.y, boundary.max.y), position.z});
}

void UIGesture::OnBeginDrag(const PointerEvent& event) {
  draging_ = true;
  offset_ = Vec2(0);
  lastPosition_ = ToWorld(event.position);
}

void UIGesture::OnDrag(const PointerEvent& event) {
  if (!canDrag) return;
  const Vec2 position = ToWorld(event.position);
  offset_ = position - std::exchange(lastPosition_, position);
  SetPosition(offset_);
}

void UIGesture::OnEndDrag(const PointerEvent&) { draging_ = false; }

void UIGesture::OnLateUpdate() {
  if (!canDrag) return;
  if (useInertia && !draging_) Glide();
  FollowPinch();
  if (Input::Wheel() != 0) ZoomBy(Input::Wheel());
}

// With markers at -4 and 4, scale 2 adds 8 * 1 / 4 = 2 on each side, giving -6 to 6; a scale below
// 1 makes the margin negative and narrows the area.
Rect UIGesture::Boundary() const {
  constexpr float kGrowth = 1 / 4.f;
  constexpr float kShrinkage = 1 / 3.f;
  const Rect markers{leftBottom->Position(), rightTop->Position()};
  const float zoom = scaleTransform->LocalScale().x - 1;
  const Vec2 margin = glm::abs(markers.Size()) * zoom * (zoom > 0 ? kGrowth : kShrinkage);
  return {markers.min - margin, markers.max + margin};
}

Vec2 UIGesture::ToWorld(Vec2 screenPoint) const {
  return dragTransform->ToWorld(Vec3(dragTransform->GetComponent<RectTransform>()->ScreenToLocal(screenPoint), 0));
}

void UIGesture::Glide() {
  constexpr float kNegligible = 0.001f;
  if (glm::length(offset_) < kNegligible) return;
  offset_ *= 1 - SpringLerp(intertiaValue, Time::UnscaledDelta());
  SetPosition(offset_);
}

// The gap is compared with the one at the start, not with the last frame's. At speed 800, fingers
// held 80 pixels wider add 0.1 in each frame in which one of them moves.
void UIGesture::FollowPinch() {
  const std::span<const Touch> touches = Input::Touches();
  if (touches.size() != 2 || std::ranges::count(touches, TouchPhase::Moved, &Touch::phase) == 0) {
    return lastDistance_.reset();
  }
  const float gap = glm::distance(touches[0].position, touches[1].position);
  if (!lastDistance_) lastDistance_ = gap;
  ZoomBy((gap - *lastDistance_) / speed);
}

void UIGesture::ZoomBy(float change) {
  scaleTransform->SetLocalScale(Clamp(scaleTransform->LocalScale().x + change, scaleRange.x, scaleRange.y));
  // A zero move clamps the panel again, since the new scale has changed the boundary.
  SetPosition(Vec2(0));
}
