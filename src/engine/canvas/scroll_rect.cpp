/*
 * Scrolls content by rewriting its anchored position within the range that Limits works out afresh
 * from the current sizes. A drag places the content directly, while the wheel just queues a
 * distance. OnLateUpdate then either measures the finger's speed into velocity_ or, with no drag
 * under way, lets Glide spend velocity_ and wheelDistance_ and pull stray content back. Listeners
 * hear of the result last.
 */
#include "engine/canvas/scroll_rect.h"

#include <cmath>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/scene/attributes.h"
#include "engine/scene/time.h"

REGISTER_COMPONENT(ScrollRect)

namespace {

// Rates are per second, lengths in canvas units.
constexpr float kFrictionRate = 2.4f;
// Past an end this replaces the friction: a speed of 1000 coasts 1000 / 2.4 = 417 units between
// the ends, but 1000 / 28 = 36 beyond one.
constexpr float kBrakeRate = 28;
constexpr float kSpringRate = 14;
constexpr float kWheelRate = 18;
constexpr float kVelocityFollowRate = 20;
constexpr float kWheelNotch = 110;
constexpr float kRestingSpeed = 4;
constexpr float kRestingDistance = 0.1f;

float Remaining(float rate, float seconds) { return std::exp(-rate * seconds); }

/// How far the content follows a finger that is `excess` past the end: ever less, and never a whole view.
float Stretch(float excess, float viewLength) {
  constexpr float kGive = 0.55f;
  return excess * kGive / (1 + std::abs(excess) * kGive / std::max(viewLength, 1.f));
}

}  // namespace

void ScrollRect::OnAttach() {
  Widget::OnAttach();
  if (!GetComponent<Graphic>()) GetNode().AddComponent<Image>();
  GetNode().GetOrAddComponent<Clip>();
}

void ScrollRect::ReadAttributes(Attributes& attributes) {
  enum class Axes { Vertical, Horizontal, Both } axes{};
  if (attributes.Read("scroll", axes, {"vertical", "horizontal", "both"})) {
    horizontal = axes != Axes::Vertical;
    vertical = axes != Axes::Horizontal;
  }
  attributes.Read("elastic", elastic);
  attributes.Read("inertia", inertia);
}

void ScrollRect::OnAwake() {
  const Handle<RectTransform> content = Content();
  if (!content || content->IsAnchored()) return;
  // Vertical content is pinned to the top edge at full width, horizontal content to the left edge
  // at full height, and content that does both to the top left corner.
  content->SetAnchors({0, vertical ? 1 : 0}, {horizontal ? 0 : 1, 1});
  content->SetPivot({0, 1});
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  StopMovement();
}

Handle<RectTransform> ScrollRect::Content() const {
  Handle<Node> content = GetNode().Find("content");
  if (!content) content = GetNode().Child(0);
  return content ? content->GetComponent<RectTransform>() : nullptr;
}

Rect ScrollRect::Limits() const {
  const RectTransform& content = *Content();
  const Rect view = Viewport().LocalRect();
  const Vec2 size = content.Size() * Vec2(content.GetNode().LocalScale());
  const Vec2 anchorPoint = view.min + view.Size() * glm::mix(content.AnchorMin(), content.AnchorMax(), content.Pivot());
  // Content that is shorter than the view has one place, which its pivot chooses.
  const Vec2 length = glm::max(size, view.Size());
  // With a view from 0 to 100, content 300 long and pivot and anchors at 1, the highest position
  // is 0 + 300 - 100 = 200, which shows the bottom, and the lowest is 0, which shows the top.
  const Vec2 highest = view.min + length * content.Pivot() - anchorPoint;
  return {highest - (length - view.Size()), highest};
}

Vec2 ScrollRect::NormalizedPosition() const {
  const Rect limits = Limits();
  const Vec2 travelled = limits.max - Content()->AnchoredPosition();
  Vec2 normalized{0};
  for (const int axis : {0, 1}) {
    if (limits.Size()[axis] > 0) normalized[axis] = travelled[axis] / limits.Size()[axis];
  }
  return normalized;
}

void ScrollRect::ScrollTo(int axis, float normalized) {
  const Rect limits = Limits();
  Vec2 position = Content()->AnchoredPosition();
  position[axis] = LerpUnclamped(limits.max[axis], limits.min[axis], normalized);
  Content()->SetAnchoredPosition(position);
  StopMovement();
}

void ScrollRect::StopMovement() { velocity_ = wheelDistance_ = Vec2(0); }

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
  const Vec2 moved = glm::abs(event.position - event.pressPosition);
  // The larger part of the movement decides, a tie counting as vertical. With no taker further up,
  // this view keeps the drag even across its direction.
  dragTaker_ = Scrolls(moved.x > moved.y ? 0 : 1) ? nullptr : EventSystem::FindHandler<DragHandler>(GetNode().Parent());
  if (dragTaker_) return EventSystem::Send(dragTaker_, &DragHandler::OnBeginDrag, event);
  if (!Content() || !IsRunning()) return;
  dragging_ = true;
  StopMovement();
  // Measured from here and not from the press, so the content does not jump by the way the pointer
  // went before the drag began.
  dragStartPointer_ = Viewport().ScreenToLocal(event.position);
  dragStartContent_ = lastPosition_ = Content()->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  if (dragTaker_) return EventSystem::Send(dragTaker_, &DragHandler::OnDrag, event);
  if (!dragging_) return;
  const Rect limits = Limits();
  // Worked out from the drag's start each time; adding to the current position would stretch what
  // is already stretched.
  const Vec2 wanted = dragStartContent_ + Viewport().ScreenToLocal(event.position) - dragStartPointer_;
  Vec2 position = Content()->AnchoredPosition();
  for (const int axis : {0, 1}) {
    if (!Scrolls(axis)) continue;
    const float inside = Clamp(wanted[axis], limits.min[axis], limits.max[axis]);
    position[axis] = inside + (elastic ? Stretch(wanted[axis] - inside, Viewport().Size()[axis]) : 0);
  }
  Content()->SetAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent& event) {
  EventSystem::Send(std::exchange(dragTaker_, {}), &DragHandler::OnEndDrag, event);
  dragging_ = false;
  if (!inertia) StopMovement();
}

void ScrollRect::OnWheel(const PointerEvent& event) {
  velocity_ = Vec2(0);
  wheelDistance_ += (vertical ? Vec2(0, -1) : Vec2(1, 0)) * event.wheel * kWheelNotch;
}

void ScrollRect::Glide(float seconds) {
  const Rect limits = Limits();
  Vec2 position = Content()->AnchoredPosition();
  for (const int axis : {0, 1}) {
    if (!Scrolls(axis)) continue;
    float& at = position[axis];
    float& speed = velocity_[axis];
    const auto inside = [&] { return Clamp(at, limits.min[axis], limits.max[axis]); };

    const float rate = at == inside() ? kFrictionRate : kBrakeRate;
    at += speed * (1 - Remaining(rate, seconds)) / rate;
    speed = std::abs(speed) < kRestingSpeed ? 0 : speed * Remaining(rate, seconds);

    float& wheel = wheelDistance_[axis];
    const bool wheeling = wheel != 0;
    // In a frame of 1/60 s a notch of 110 leaves 110 * e^(-0.3) = 81.5 and moves 28.5. A remainder
    // under kRestingDistance goes in one step, so the whole distance is covered.
    const float wheelLeft = std::abs(wheel) < kRestingDistance ? 0 : wheel * Remaining(kWheelRate, seconds);
    at += std::exchange(wheel, wheelLeft) - wheelLeft;

    const float excess = at - inside();
    // The wheel stops hard at an end, while other excess springs back if elastic. What does not
    // spring is cut to the limit, and speed and wheel are cleared with it, or they would push
    // outwards again in the next frame.
    const bool springs = elastic && !wheeling && std::abs(excess) > kRestingDistance;
    at = inside() + (springs ? excess * Remaining(kSpringRate, seconds) : 0);
    if (excess != 0 && !springs) speed = wheel = 0;
  }
  Content()->SetAnchoredPosition(position);
}

void ScrollRect::OnLateUpdate() {
  const Handle<RectTransform> content = Content();
  const float seconds = Time::UnscaledDelta();
  if (!content || seconds <= 0) return;
  if (dragging_) {
    const Vec2 speed = (content->AnchoredPosition() - lastPosition_) / seconds;
    // Smoothed over several frames, since the speed of a single one is jumpy. A finger that rests
    // before it lifts lets this fade, so it flings little.
    velocity_ = Lerp(speed, velocity_, Remaining(kVelocityFollowRate, seconds));
  } else {
    Glide(seconds);
  }
  const Vec2 position = content->AnchoredPosition();
  const Rect limits = Limits();
  // Two statements, so that both old values are replaced; joined by || the second exchange could
  // be skipped.
  const bool moved = std::exchange(lastPosition_, position) != position;
  const bool resized = std::exchange(lastLimits_, limits) != limits;
  if (moved || resized) onValueChanged.Raise(NormalizedPosition());
}
