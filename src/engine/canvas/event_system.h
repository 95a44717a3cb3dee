// Turns the first finger, or the mouse, into events on the interface.
// An event goes to the nearest node, from the one that was hit upwards, with a running component that handles its kind.
#pragma once

#include <vector>

#include "engine/scene/layers.h"
#include "engine/scene/node.h"

/// Positions are screen pixels.
struct PointerEvent {
  Vec2 position{0};
  Vec2 delta{0};  ///< Since the previous frame.
  Vec2 pressPosition{0};
  float wheel = 0;   ///< Notches turned away from the user.
  Handle<Node> hit;  ///< The topmost node under the pointer now.
  bool dragging = false;
};

/// A click is a release over the pressed node. A drag that another node takes ends the press without one.
class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}

 protected:
  ~PressHandler() = default;
};

/// A drag stays with the node that it began on, wherever the finger goes.
class DragHandler {
 public:
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

 protected:
  ~DragHandler() = default;
};

class HoverHandler {
 public:
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}

 protected:
  ~HoverHandler() = default;
};

class WheelHandler {
 public:
  virtual void OnWheel(const PointerEvent&) = 0;

 protected:
  ~WheelHandler() = default;
};

/// A press selects the node, and a press anywhere else deselects it.
class SelectHandler {
 public:
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  /// Each frame while it is selected.
  virtual void OnUpdateSelected() {}

 protected:
  ~SelectHandler() = default;
};

/// Beside a camera: the colliders that it sees get pointer events too, behind all canvases.
/// Attribute: `eventLayers`, the names of the layers that count.
class ColliderRaycaster : public Component {
 public:
  LayerMask eventMask = Layers::kAll;

  void ReadAttributes(Attributes& attributes) override;

 protected:
  void OnEnable() override;
};

namespace EventSystem {

/// Listens to the input from now on; canvases and raycasters call it.
void Start();

/// The nodes of the graphics that catch a pointer there, the topmost first.
std::vector<Handle<Node>> RaycastAll(Vec2 screenPoint);
bool IsOverInterface(Vec2 screenPoint);
bool IsPointerOverInterface();
/// The node that a press there would start from: a graphic's, else a collider's.
Handle<Node> HitAt(Vec2 screenPoint);

Handle<Node> Selected();
void SetSelected(Handle<Node> node);
/// The node that the pointer is pressing, until it lets go or drags; empty when none is.
Handle<Node> Pressed();

/// Calls `call` with each running component of the node that is a `Handler`.
template <class Handler, class Call>
void ForEachHandler(const Handle<Node>& node, const Call& call) {
  // By index: a handler may add components.
  for (std::size_t i = 0; node && i < node->OwnedComponents().size(); ++i) {
    Component* component = node->OwnedComponents()[i].get();
    auto* handler = dynamic_cast<Handler*>(component);
    if (handler && component->IsRunning()) call(*handler);
  }
}

/// Delivers an event to that very node: `Send(node, &PressHandler::OnPointerClick, event)`.
template <class Handler>
void Send(const Handle<Node>& node, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
  ForEachHandler<Handler>(node, [&](Handler& handler) { (handler.*method)(event); });
}

/// The nearest node from `node` upwards that handles such events.
template <class Handler>
Handle<Node> FindHandler(Handle<Node> node) {
  for (; node; node = node->Parent()) {
    bool handles = false;
    ForEachHandler<Handler>(node, [&handles](Handler&) { handles = true; });
    if (handles) break;
  }
  return node;
}

}  // namespace EventSystem
