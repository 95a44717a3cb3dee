/*
 * Reports presses and drags on a list item, and hands the drag to the list once it has gone far
 * enough sideways. `offset_` gathers the sideways movement and starts from zero at each press,
 * release, and start or end of a drag.
 */
#include "ui/expression_button_event.h"

#include "engine/scene/attributes.h"

REGISTER_COMPONENT(ExpressionButtonEvent)

void ExpressionButtonEvent::ReadAttributes(Attributes& attributes) { attributes.Read("scrolllRect", scrolllRect); }

void ExpressionButtonEvent::Report(const Event<const PointerEvent&>& listeners, const PointerEvent& event) {
  if (stop) return;
  offset_ = 0;
  listeners.Raise(event);
}

void ExpressionButtonEvent::OnBeginDrag(const PointerEvent& event) {
  if (stop) return;
  Report(Event_OnBeginDrag, event);
  if (scrolllRect) scrolllRect->OnBeginDrag(event);
}

void ExpressionButtonEvent::OnDrag(const PointerEvent& event) {
  constexpr float kScrollThreshold = 20;
  if (stop) return;
  Event_Drag.Raise(event);
  // Steps of 8 pixels add up to 8, 16 and 24, so the third starts the scrolling. The sum then
  // stays put, and the list keeps following even if the finger turns back.
  if (std::abs(offset_) <= kScrollThreshold) offset_ += event.delta.x;
  if (scrolllRect && std::abs(offset_) > kScrollThreshold) scrolllRect->OnDrag(event);
}

void ExpressionButtonEvent::OnEndDrag(const PointerEvent& event) {
  // Does not look at `stop`, so a drag that the list has begun is ended even if `stop` was set
  // meanwhile.
  offset_ = 0;
  if (scrolllRect) scrolllRect->OnEndDrag(event);
}
