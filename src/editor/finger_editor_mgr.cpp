/*
 * Routes touch gestures, mouse buttons and the wheel to the `Event_` listeners and to the camera
 * through `ScreenGestureTool`. `OnAwake` hooks the recogniser's events to the `On...` methods, and
 * `FollowMouseButtons` calls those same methods for a held right or middle button, so listeners
 * can't tell the two sources apart. The wheel skips the events and zooms the camera directly. Each
 * frame `FollowUse` also picks the target frame rate from the time since the last input.
 * `mouseFinger_` is the state that joins one frame of a button press to the next.
 */
#include "editor/finger_editor_mgr.h"

#include "editor/operation_terrain_editor_ui.h"
#include "editor/terrain_editor.h"
#include "engine/application.h"
#include "engine/canvas/event_system.h"
#include "engine/render/camera.h"
#include "engine/scene/attributes.h"
#include "engine/scene/layers.h"
#include "engine/scene/time.h"
#include "game/map/input/screen_gesture_tool.h"

namespace {

constexpr float kStartSize = 22;
constexpr Vec3 kStartPosition{0, 19.6f, ScreenGestureTool::kCameraDepth};
/// Pixels of pinch for each step of the wheel.
constexpr float kWheelPixels = 150;
constexpr float kSmallestSize = 3;
constexpr float kLargestSize = 60;
/// Wide enough for the largest map; the editor's camera roams freely.
constexpr Rect kViewRange{{-1600, -200}, {1600, 1700}};

}  // namespace

REGISTER_COMPONENT(FingerEditorMgr)

void FingerEditorMgr::OnAttach() {
  // `OnAwake` and `Describe` use these two components without a check, so they have to be on the
  // node first.
  GetNode().GetOrAddComponent<ScreenPicker>();
  GetNode().GetOrAddComponent<GestureRecognizer>();
}

void FingerEditorMgr::OnAwake() {
  Instance = this;
  const Handle<GestureRecognizer> gestures = GetComponent<GestureRecognizer>();
  gestures->onDrag.Add(this, &FingerEditorMgr::OnDrag);
  gestures->onPinch.Add(this, &FingerEditorMgr::OnPinch);
  gestures->onLongPress.Add(this, &FingerEditorMgr::OnLongPress);
  gestures->onFingerDown.Add(this, &FingerEditorMgr::OnFingerDown);
  gestures->onFingerUp.Add(this, &FingerEditorMgr::OnFingerUp);
}

void FingerEditorMgr::OnDestroy() {
  // Cleared only while it still points here, so destroying an old manager doesn't drop a newer one
  // that has taken its place.
  if (Instance.Get() == this) Instance = nullptr;
  Application::SetWakeOnInput(false);
}

void FingerEditorMgr::ReadAttributes(Attributes& attributes) { attributes.Read("pinchSpeed", pinchSpeed_); }

void FingerEditorMgr::OnStart() {
  // The size limits, 3 to 60, and the view range are set before the camera gets its starting size
  // of 22, which lies between them.
  ScreenGestureTool::Init(kSmallestSize, kViewRange, kLargestSize);
  ScreenGestureTool::pinchSpeed = pinchSpeed_;
  // The few frames of an idle editor must not hold back the stroke that ends the rest.
  Application::SetWakeOnInput(true);
  const Handle<Camera> camera = ScreenGestureTool::MapCamera();
  camera->SetOrthographicSize(kStartSize);
  camera->GetNode().SetPosition(kStartPosition);
}

void FingerEditorMgr::OnUpdate() {
  if (const float wheel = Input::Wheel(); wheel != 0) {
    ScreenGestureTool::OnPinch(wheel * kWheelPixels);
    // A wheel step has no fingers that lift, so the pinch is ended in the same frame that it
    // began.
    ScreenGestureTool::PinchOver();
  }
  FollowMouseButtons();
  FollowUse();
}

void FingerEditorMgr::FollowUse() {
  const Vec2 pointer = Input::PointerPosition();
  // The exchange has to stay first: `||` stops at the first true term, and behind another one
  // `lastPointer_` would go stale and report a movement later.
  bool used = pointer != std::exchange(lastPointer_, pointer) || Input::Wheel() != 0 || Input::TouchCount() > 0 ||
              !Input::Typing().empty();
  for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    // The release counts as well as the hold, so the frame that ends a stroke is still a used one.
    used = used || Input::GetMouseButton(button) || Input::GetMouseButtonUp(button);
  }
  for (const Key key : {Key::G, Key::F, Key::H}) used = used || Input::GetKey(key) || Input::GetKeyUp(key);
  // A tip rises and fades by itself, as smoothly as the rest.
  used = used || (TerrainEditor::Instance && TerrainEditor::Instance->IsTipMoving());
  if (used) lastUse_ = Time::UnscaledNow();
  const double unused = Time::UnscaledNow() - lastUse_;
  Application::SetTargetFrameRate(unused > kRestingAfterSeconds ? kRestingFrameRate
                                  : unused > kIdleAfterSeconds  ? kIdleFrameRate
                                                                : kBusyFrameRate);
}

void FingerEditorMgr::OnLateUpdate() { ScreenGestureTool::Coast(); }

// For a held button, the start position and selection are those of the press. Without one, the
// start is the position itself.
FingerEvent FingerEditorMgr::Describe(Vec2 position) const {
  FingerEvent event;
  event.position = position;
  event.startPosition = mouseFinger_ ? mouseFinger_->start : position;
  event.selection = GetComponent<ScreenPicker>()->Pick(position);
  event.startSelection = mouseFinger_ ? mouseFinger_->startSelection : event.selection;
  return event;
}

// Turns a button's press, movement and release into finger down, drag started, updated, ended and
// finger up. One button is followed at a time: right goes before middle if both go down together,
// and a second button pressed meanwhile is ignored. While a touch is on the screen no button press
// is taken up.
void FingerEditorMgr::FollowMouseButtons() {
  const Vec2 pointer = Input::PointerPosition();
  if (!mouseFinger_ && Input::TouchCount() == 0) {
    for (const MouseButton button : {MouseButton::Right, MouseButton::Middle}) {
      if (!Input::GetMouseButtonDown(button)) continue;
      // Filled in before `Describe` is called, which reads the start from it.
      mouseFinger_ = MouseFinger{button, pointer, pointer};
      mouseFinger_->startSelection = GetComponent<ScreenPicker>()->Pick(pointer);
      OnFingerDown(Describe(pointer));
      return;
    }
  }
  if (!mouseFinger_) return;
  const auto report = [&](GesturePhase phase) {
    DragGesture drag;
    static_cast<Gesture&>(drag) = Describe(pointer);
    drag.phase = phase;
    // Measured before `last` moves on. As `last` stays at the press until the drag starts, the
    // first report covers the whole way: pressed at x 100 and started at x 112, it gives 12, and
    // the next at x 115 gives 3.
    drag.deltaMove = pointer - mouseFinger_->last;
    mouseFinger_->last = pointer;
    OnDrag(drag);
  };
  if (!Input::GetMouseButton(mouseFinger_->button)) {
    // A press that stayed under the drag threshold gets no drag events, just down and up.
    if (mouseFinger_->dragging) report(GesturePhase::Ended);
    OnFingerUp(Describe(pointer));
    // Reset comes last, because both reports above still describe the finger from it.
    mouseFinger_.reset();
    return;
  }
  if (!mouseFinger_->dragging) {
    if (glm::distance(pointer, mouseFinger_->start) < Input::DragThreshold()) return;
    mouseFinger_->dragging = true;
    report(GesturePhase::Started);
    return;
  }
  report(GesturePhase::Updated);
}

// Without a listener the camera stays put too. Listeners hear the drag before `CanDrag` is asked,
// so what they change in the panel already decides whether this same drag moves the camera.
void FingerEditorMgr::OnDrag(const DragGesture& drag) {
  if (Event_Drag.Empty()) return;
  Event_Drag.Raise(kOperationObject, drag);
  if (OperationTerrainEditorUI::Instance && OperationTerrainEditorUI::Instance->CanDrag()) {
    ScreenGestureTool::OnDrag(drag);
  }
}

// Unlike a drag, a pinch moves the camera without asking the panel, as long as somebody listens.
void FingerEditorMgr::OnPinch(const PinchGesture& pinch) {
  if (Event_Pinch.Empty()) return;
  Event_Pinch.Raise(kOperationObject, pinch);
  ScreenGestureTool::OnPinch(pinch);
}

void FingerEditorMgr::OnLongPress(const Gesture& press) {
  if (!Event_LongPress.Empty()) Event_LongPress.Raise(kOperationObject, press);
}

void FingerEditorMgr::OnFingerDown(const FingerEvent& finger) {
  if (!Event_FingerDown.Empty()) Event_FingerDown.Raise(kOperationObject, finger);
}

void FingerEditorMgr::OnFingerUp(const FingerEvent& finger) {
  if (!Event_FingerUp.Empty()) Event_FingerUp.Raise(kOperationObject, finger);
}

// True if any interface node lies under the pointer. During a drag, nodes on the `UIInGame` layer
// don't count: over such a node alone, this is true for a press and false for a drag.
bool FingerEditorMgr::ReturnIsTouchOnUi(bool dragging) const {
  const int inGame = Layers::FromName("UIInGame");
  int hits = 0;
  for (const Handle<Node>& hit : EventSystem::RaycastAll(Input::PointerPosition())) {
    if (!dragging || hit->Layer() != inGame) ++hits;
  }
  return hits > 0;
}
