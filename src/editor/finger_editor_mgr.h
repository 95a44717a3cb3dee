// The editor's input: passes the recogniser's gestures on to the panel, makes the right and middle mouse buttons act
// as fingers too, moves the camera while the panel allows it, and zooms it with the wheel.
#pragma once

#include <optional>

#include "base/event.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"

/// Every event goes with `FingerMgrOperation` `OperationObject`.
class FingerEditorMgr : public Component {
 public:
  static constexpr int kOperationObject = 1;
  static inline Handle<FingerEditorMgr> Instance;

  Event<int, const DragGesture&> Event_Drag;
  Event<int, const PinchGesture&> Event_Pinch;
  Event<int, const Gesture&> Event_LongPress;
  Event<int, const FingerEvent&> Event_FingerDown;
  Event<int, const FingerEvent&> Event_FingerUp;

  void OnDrag(const DragGesture& drag);
  void OnPinch(const PinchGesture& pinch);
  void OnLongPress(const Gesture& press);
  void OnFingerDown(const FingerEvent& finger);
  void OnFingerUp(const FingerEvent& finger);
  bool ReturnIsTouchOnUi(bool dragging) const;
  bool DisableGestureFunction(bool dragging) const { return ReturnIsTouchOnUi(dragging); }

 private:
  /// The right or the middle button, held down like a finger.
  struct MouseFinger {
    MouseButton button;
    Vec2 start;
    Vec2 last;
    Handle<Node> startSelection;
    bool dragging = false;
  };

  void OnAttach() override;
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;
  void FollowMouseButtons();
  FingerEvent Describe(Vec2 position) const;

  std::optional<MouseFinger> mouseFinger_;
};
