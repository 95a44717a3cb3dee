/*
 * Follows one pointer and turns its changes into handler calls. `Start` hooks `Process` to the
 * input; it follows either one finger or the mouse, and `MoveTo` finds the hit and updates the
 * hover before `Press`, `Drag` or `Release` act on it. All of them share `pointer`, which also
 * holds the selection. Hits come from the canvases, nearest first, and from colliders if no
 * graphic is hit.
 */
#include "engine/canvas/event_system.h"

#include <algorithm>
#include <ranges>

#include "base/debug.h"
#include "engine/canvas/canvas.h"
#include "engine/input/collider.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/attributes.h"
#include "engine/scene/scene.h"

REGISTER_COMPONENT(ColliderRaycaster)

void ColliderRaycaster::OnEnable() { EventSystem::Start(); }

void ColliderRaycaster::ReadAttributes(Attributes& attributes) {
  std::vector<std::string> names;
  if (!attributes.Read("eventLayers", names)) return;
  // Named layers replace the default of all layers instead of adding to it.
  eventMask = 0;
  for (const std::string& name : names) eventMask |= Layers::Mask({name});
}

namespace EventSystem {
namespace {

constexpr float kWheelPerNotch = 0.1f;

struct Pointer {
  PointerEvent event;
  std::optional<int> finger;  ///< The one finger that the interface follows.
  Handle<Node> pressed;
  Handle<Node> dragged;
  Handle<Node> hovered;
  Handle<Node> selected;
} pointer;

/// A handler's exception must not leave the pointer half pressed.
template <class Handler>
void Deliver(Handle<Node> node, void (Handler::*method)(const PointerEvent&)) {
  // The handler gets a copy of the event, so a scene reset during the call does not change what it
  // is reading.
  Debug::Contain([&] { Send(node, method, PointerEvent(pointer.event)); });
}

void Hover(const Handle<Node>& hit) {
  const Handle<Node> hovered = FindHandler<HoverHandler>(hit);
  if (hovered == pointer.hovered) return;
  // The new node is stored before either call, so a handler that leads back here does not repeat
  // the exit.
  Deliver(std::exchange(pointer.hovered, hovered), &HoverHandler::OnPointerExit);
  Deliver(hovered, &HoverHandler::OnPointerEnter);
}

void MoveTo(Vec2 position, Vec2 delta) {
  pointer.event.position = position;
  pointer.event.delta = delta;
  pointer.event.hit = HitAt(position);
  Hover(pointer.event.hit);
}

void Press() {
  const Handle<Node> hit = pointer.event.hit;
  pointer.event.pressPosition = pointer.event.position;
  // Finding no handler yields an empty node, which is how a press elsewhere deselects.
  SetSelected(FindHandler<SelectHandler>(hit));
  pointer.pressed = FindHandler<PressHandler>(hit);
  // May differ from the pressed node, as with a button inside a scrolling list; `Drag` later
  // decides between them.
  pointer.dragged = FindHandler<DragHandler>(hit);
  Deliver(pointer.pressed, &PressHandler::OnPointerDown);
}

void Drag() {
  PointerEvent& event = pointer.event;
  if (!pointer.dragged || event.delta == Vec2(0)) return;
  if (!event.dragging) {
    // Measured from where the press began, not per frame, so a slow drag gets through as well.
    if (glm::distance(event.position, event.pressPosition) < Input::DragThreshold()) return;
    event.dragging = true;
    Deliver(pointer.dragged, &DragHandler::OnBeginDrag);
    // The pressed node is let go without a click, and emptying it keeps `Release` from sending a
    // second up. If one node handles both, its press goes on and can still end in a click.
    if (pointer.pressed != pointer.dragged) Deliver(std::exchange(pointer.pressed, {}), &PressHandler::OnPointerUp);
  }
  Deliver(pointer.dragged, &DragHandler::OnDrag);
}

void Release(bool canceled) {
  const Handle<Node> pressed = std::exchange(pointer.pressed, {});
  // Both sides may be empty after a drag took over; the click then goes to no node and nothing
  // happens.
  const bool clicked = !canceled && FindHandler<PressHandler>(pointer.event.hit) == pressed;
  Deliver(pressed, &PressHandler::OnPointerUp);
  if (clicked) Deliver(pressed, &PressHandler::OnPointerClick);
  if (pointer.event.dragging) Deliver(pointer.dragged, &DragHandler::OnEndDrag);
  pointer.event.dragging = false;
  pointer.dragged = {};
  pointer.finger.reset();
}

void FollowFinger(const Touch& touch) {
  if (touch.phase == TouchPhase::Stationary) return;
  MoveTo(touch.position, touch.delta);
  // A finger's last move is delivered as a drag before the release below ends it.
  touch.phase == TouchPhase::Began ? Press() : Drag();
  if (touch.IsOver()) Release(touch.phase == TouchPhase::Canceled);
}

void FollowMouse() {
  const Vec2 position = Input::PointerPosition();
  const float wheel = Input::Wheel();
  // Spares the hit test while the mouse rests, so what moves under a still pointer is not noticed
  // until it stirs.
  if (position == pointer.event.position && wheel == 0) return;
  MoveTo(position, position - pointer.event.position);
  // A raw 0.2 becomes 2 notches. It is cleared after delivery so that later events do not carry
  // it.
  pointer.event.wheel = wheel / kWheelPerNotch;
  if (wheel != 0) Deliver(FindHandler<WheelHandler>(pointer.event.hit), &WheelHandler::OnWheel);
  pointer.event.wheel = 0;
}

void Process() {
  if (pointer.selected && !pointer.selected->ActiveInHierarchy()) pointer.selected = {};
  ForEachHandler<SelectHandler>(Selected(), [](SelectHandler& handler) { handler.OnUpdateSelected(); });

  const std::span<const Touch> touches = Input::Touches();
  // Adopts a finger just as it lands. One that was already down when the followed finger lifted is
  // ignored.
  if (!pointer.finger && !touches.empty() && touches.front().phase == TouchPhase::Began) {
    pointer.finger = touches.front().fingerId;
  }
  if (pointer.finger) {
    const auto touch = std::ranges::find(touches, *pointer.finger, &Touch::fingerId);
    // A followed finger that is missing from the list counts as canceled: the press ends without a
    // click.
    touch != touches.end() ? FollowFinger(Touch(*touch)) : Release(true);
  } else if (touches.empty() && Input::HasFocus()) {
    FollowMouse();
  }
}

void Reset() { pointer = {}; }

Handle<Node> ColliderAt(Vec2 screenPoint) {
  const std::vector<Handle<Camera>> cameras = Camera::All();
  for (const Handle<Camera>& camera : cameras | std::views::reverse) {
    const Handle<ColliderRaycaster> raycaster = camera->GetComponent<ColliderRaycaster>();
    if (!raycaster || !raycaster->IsRunning()) continue;
    // A collider has to be on a layer that both the raycaster listens to and the camera shows.
    const LayerMask layers = raycaster->eventMask & camera->cullingMask;
    const Handle<Collider2D> collider = Physics2D::OverlapPoint(camera->ScreenToWorldPoint(screenPoint), layers);
    if (collider) return collider->GetNode();
  }
  return {};
}

/// Greater is nearer to the player.
auto Nearness(const Canvas& canvas) {
  const Handle<Camera> camera = canvas.GetCamera();
  // Compared from left to right: camera depth, then sorting layer, then order, and z just breaks
  // the remaining ties, smaller being nearer.
  return std::tuple(camera ? camera->depth : 0, SortingLayers::RankOf(canvas.SortingLayerId()), canvas.SortingOrder(),
                    -canvas.GetNode().Position().z);
}

}  // namespace

void Start() {
  Input::onInterface.Add(&Process);
  Scene::onReset.Add(&Reset);
}

std::vector<Handle<Node>> RaycastAll(Vec2 screenPoint) {
  std::vector<Handle<Canvas>> canvases = Canvas::All();
  // Sorts a copy, as the shared list keeps the order of enabling. The sort is stable and read
  // backwards, so among equals the canvas enabled last is in front.
  std::ranges::stable_sort(canvases, {}, [](const Handle<Canvas>& canvas) { return Nearness(*canvas); });
  std::vector<Handle<Node>> hits;
  for (const Handle<Canvas>& canvas : canvases | std::views::reverse) {
    for (const Handle<Graphic>& graphic : canvas->GraphicsAt(screenPoint)) hits.emplace_back(graphic->GetNode());
  }
  return hits;
}

// Counts graphics alone; a collider under the point does not make this true, though `HitAt` would
// return it.
bool IsOverInterface(Vec2 screenPoint) { return !RaycastAll(screenPoint).empty(); }
bool IsPointerOverInterface() { return IsOverInterface(Input::PointerPosition()); }

Handle<Node> HitAt(Vec2 screenPoint) {
  const std::vector<Handle<Node>> hits = RaycastAll(screenPoint);
  return hits.empty() ? ColliderAt(screenPoint) : hits.front();
}

Handle<Node> Selected() { return pointer.selected; }

Handle<Node> Pressed() { return pointer.pressed; }

void SetSelected(Handle<Node> node) {
  if (node == pointer.selected) return;
  // Stored before the calls, so `Selected` already gives the new node inside `OnDeselect`.
  const Handle<Node> previous = std::exchange(pointer.selected, node);
  ForEachHandler<SelectHandler>(previous, [](SelectHandler& handler) { handler.OnDeselect(); });
  ForEachHandler<SelectHandler>(node, [](SelectHandler& handler) { handler.OnSelect(); });
}

}  // namespace EventSystem
