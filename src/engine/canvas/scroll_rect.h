// A window onto larger content that a finger drags and flings, and the wheel turns.
#pragma once

#include "base/event.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"

/// Its own rectangle is the viewport, and clips. The content is its child "content", else its first child; content
/// without an anchor spans the viewport and is as long as what it holds.
/// A drag across its direction goes to the scroll view around it, if there is one.
/// Attributes: `scroll` ("vertical", "horizontal" or "both"), `elastic`, `inertia`.
class ScrollRect : public Widget, public PressHandler, public DragHandler, public WheelHandler {
 public:
  /// Raised with the normalised position in each frame in which the content has moved or changed its size.
  Event<Vec2> onValueChanged;

  bool horizontal = false;
  bool vertical = true;
  /// Whether the content may be pulled past its ends, to spring back.
  bool elastic = true;
  bool inertia = true;

  Handle<RectTransform> Content() const;
  RectTransform& Viewport() const { return GetRect(); }

  /// 0 shows the content's left or bottom end, 1 its right or top end.
  Vec2 NormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position) { ScrollTo(0, position); }
  void SetVerticalNormalizedPosition(float position) { ScrollTo(1, position); }
  Vec2 Velocity() const { return velocity_; }
  void StopMovement();

  void OnPointerDown(const PointerEvent&) override { StopMovement(); }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;
  void ReadAttributes(Attributes& attributes) override;

 protected:
  void OnAttach() override;
  void OnAwake() override;
  void OnDisable() override;

 private:
  void OnLateUpdate() override;
  void Glide(float seconds);
  void ScrollTo(int axis, float normalized);
  /// The anchored positions at which the content leaves no gap in the viewport.
  Rect Limits() const;
  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }

  Vec2 velocity_{0};
  Vec2 wheelDistance_{0};  ///< What the wheel has asked for and the content has yet to go.
  bool dragging_ = false;
  Handle<Node> dragTaker_;  ///< The scroll view around this one that has the drag.
  Vec2 dragStartPointer_{0};
  Vec2 dragStartContent_{0};
  Vec2 lastPosition_{0};
  Rect lastLimits_{};
};
