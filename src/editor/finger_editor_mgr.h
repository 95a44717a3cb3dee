// The editor's input: passes the recogniser's gestures on to the panel, makes the right and middle mouse buttons act
// as fingers too, moves the camera while the panel allows it, zooms it with the wheel, and lets the editor draw few
// frames while nobody uses it.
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

  /// The frame rate while the pointer, the wheel, a button or a key is used, and for a second after.
  static constexpr int kBusyFrameRate = 60;
  /// A whole map on a software renderer costs more than half a second of a core a frame, so an idle editor draws this
  /// few, and after a longer rest fewer still; the first use after a rest wakes the next frame at once.
  static constexpr int kIdleFrameRate = 5;
  static constexpr double kIdleAfterSeconds = 1;
  static constexpr int kRestingFrameRate = 1;
  static constexpr double kRestingAfterSeconds = 10;

  void ReadAttributes(Attributes& attributes) override;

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
  void FollowUse();
  FingerEvent Describe(Vec2 position) const;

  std::optional<MouseFinger> mouseFinger_;
  /// The share of the wheel's pixels of pinch by which the view's half height changes, set in the scene.
  float pinchSpeed_ = 0.5f;
  Vec2 lastPointer_{0};
  double lastUse_ = 0;
};
