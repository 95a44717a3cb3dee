// For an item of a horizontal list that can be dragged itself: the list scrolls only once the finger goes sideways.
#pragma once

#include "base/event.h"
#include "engine/canvas/scroll_rect.h"

/// Attribute: `scrolllRect`, the node of the list.
class ExpressionButtonEvent : public Component, public PressHandler, public DragHandler {
 public:
  /// Silences all such items while something else owns the pointer.
  static inline bool stop = false;

  Handle<ScrollRect> scrolllRect;
  Event<const PointerEvent&> Event_PointerDown, Event_PointerUp, Event_OnBeginDrag, Event_Drag;

  void OnPointerDown(const PointerEvent& event) override { Report(Event_PointerDown, event); }
  void OnPointerUp(const PointerEvent& event) override { Report(Event_PointerUp, event); }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void ReadAttributes(Attributes& attributes) override;

 private:
  void Report(const Event<const PointerEvent&>& listeners, const PointerEvent& event);

  /// Pixels gone sideways.
  float offset_ = 0;
};
