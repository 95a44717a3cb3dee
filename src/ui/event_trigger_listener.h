// The pointer events of a node, for listeners: `EventTriggerListener::Get(node)->onDown.Add(this, ...)`.
#pragma once

#include "base/event.h"
#include "engine/canvas/event_system.h"

/// Takes every kind of pointer event, so none reaches the nodes above it.
class EventTriggerListener : public Component,
                             public PressHandler,
                             public DragHandler,
                             public HoverHandler,
                             public SelectHandler {
 public:
  /// Adds the listener if the node has none.
  static Handle<EventTriggerListener> Get(Node& node);
  static void Des(Node& node);

  Event<Node&> onClick;
  Event<Node&> onDown, onButtonDown, onButtonObjectDown;
  Event<Node&> onUp, onButtonUp, onButtonObjectUp;
  Event<Node&> onEnter, onExit;
  Event<Node&> onSelect, onUpdateSelect;
  Event<Node&> onBeginDrag, onEndDrag;
  Event<Node&, const PointerEvent&> onDrag;
  /// Whether clicks and drags also go to everything else under the pointer.
  bool openPass = false;

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent&) override { onBeginDrag.Raise(GetNode()); }
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override { onEndDrag.Raise(GetNode()); }
  void OnPointerEnter(const PointerEvent&) override { onEnter.Raise(GetNode()); }
  void OnPointerExit(const PointerEvent&) override { onExit.Raise(GetNode()); }
  void OnSelect() override { onSelect.Raise(GetNode()); }
  void OnUpdateSelected() override { onUpdateSelect.Raise(GetNode()); }
  void ReadAttributes(Attributes& attributes) override;

 private:
  template <class Handler>
  void PassEvent(void (Handler::*method)(const PointerEvent&), const PointerEvent& event);
};
