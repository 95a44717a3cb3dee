/*
 * Turns the pointer calls of the event system into events that other code can listen to, each
 * raised with the listener's node. Clicks and drags can also be passed on to whatever else lies
 * under the pointer; presses, releases and the rest stay here. One flag shared by all listeners
 * marks that a pass is running.
 */
#include "ui/event_trigger_listener.h"

#include "base/debug.h"
#include "engine/scene/attributes.h"

REGISTER_COMPONENT(EventTriggerListener)

namespace {

/// Keeps two listeners that both pass events on from handing one to and fro for ever.
bool passing = false;

}  // namespace

Handle<EventTriggerListener> EventTriggerListener::Get(Node& node) {
  return node.GetOrAddComponent<EventTriggerListener>();
}

void EventTriggerListener::Des(Node& node) {
  if (const auto listener = node.GetComponent<EventTriggerListener>()) listener->DestroyComponent();
}

void EventTriggerListener::ReadAttributes(Attributes& attributes) { attributes.Read("openPass", openPass); }

template <class Handler>
void EventTriggerListener::PassEvent(void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
  // `openPass` is tested first, so a listener that passes nothing on never sets the flag. One
  // reached during another's pass still raises its own event, but returns here and leaves the flag
  // to the outer call.
  if (!openPass || std::exchange(passing, true)) return;
  for (const Handle<Node>& node : EventSystem::RaycastAll(event.position)) {
    // The node that was hit and the listener's own are skipped, as the event has already come by
    // way of them.
    if (node != event.hit && node.Get() != &GetNode()) Debug::Contain([&] { EventSystem::Send(node, method, event); });
  }
  passing = false;
}

void EventTriggerListener::OnPointerDown(const PointerEvent&) {
  for (const auto* event : {&onDown, &onButtonDown, &onButtonObjectDown}) event->Raise(GetNode());
}

void EventTriggerListener::OnPointerUp(const PointerEvent&) {
  for (const auto* event : {&onUp, &onButtonUp, &onButtonObjectUp}) event->Raise(GetNode());
}

void EventTriggerListener::OnPointerClick(const PointerEvent& event) {
  onClick.Raise(GetNode());
  PassEvent(&PressHandler::OnPointerClick, event);
}

void EventTriggerListener::OnDrag(const PointerEvent& event) {
  onDrag.Raise(GetNode(), event);
  PassEvent(&DragHandler::OnDrag, event);
}
