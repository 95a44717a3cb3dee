// Turns touches into taps, drags, pinches and the like, each with the node that lies under the finger.
#pragma once

#include <optional>
#include <vector>

#include "base/event.h"
#include "engine/input/input.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"

class Camera;

enum class GesturePhase { Started, Updated, Ended };
enum class SwipeDirection { Left, Right, Up, Down };

/// What every report has. Positions are screen pixels; with several fingers, their centre.
struct Gesture {
  Vec2 position{0};
  Vec2 startPosition{0};
  float elapsedTime = 0;        ///< Unscaled seconds since the finger came down; once it left, how long it was down.
  Handle<Node> selection;       ///< The node of the front collider at `position`, if any.
  Handle<Node> startSelection;  ///< The one at `startPosition` when the finger came down.
};

struct FingerEvent : Gesture {
  int fingerId = 0;
  double downAt = 0;  ///< When the finger came down, which may be before the frame that reports it.
};

/// Reported in every frame from its start to its end, moving or not. A start selects what the finger came down on.
struct DragGesture : Gesture {
  GesturePhase phase = GesturePhase::Started;
  Vec2 deltaMove{0};  ///< Since the previous report; at the end, the last movement if the finger left in motion.
};

struct PinchGesture : DragGesture {
  float delta = 0;  ///< How much further apart the fingers are than at the previous report.
};

struct SwipeGesture : Gesture {
  SwipeDirection direction = SwipeDirection::Left;
  int touchCount = 0;
};

/// Finds the collider under a point of the screen. Attributes: `camera` (a node), `ignoreLayers` (names).
class ScreenPicker : public Component {
 public:
  Handle<Node> Pick(Vec2 screenPoint) const;
  void ReadAttributes(Attributes& attributes) override;

  Handle<Camera> camera;
  LayerMask ignoreLayers = 0;
};

/// Reports every touch, over the interface too, selecting through the `ScreenPicker` of its node. A lifted finger gives
/// its tap, then finger up, then the end of its drag. A second finger starts a pinch and then ends the drag; one finger
/// left over from a pinch does nothing more. A long press is no tap, but may go on as a drag.
class GestureRecognizer : public Component {
 public:
  static constexpr float kLongPressSeconds = 0.5f;
  static constexpr float kDoubleTapSeconds = 0.35f;

  Event<const FingerEvent&> onFingerDown;
  Event<const FingerEvent&> onFingerUp;
  Event<const Gesture&> onTap;
  /// After the second tap's own report.
  Event<const Gesture&> onDoubleTap;
  Event<const Gesture&> onLongPress;
  Event<const DragGesture&> onDrag;
  Event<const PinchGesture&> onPinch;
  Event<const SwipeGesture&> onSwipe;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Finger {
    Touch touch;
    Handle<Node> startSelection;
  };
  /// From the first finger down to the last finger up.
  struct Contact {
    int mostFingers = 0;
    Vec2 travel{0};  ///< The sum of the ways of the fingers that have left.
    int liftedFingers = 0;
    bool longPressed = false;
    bool dragging = false;
    Vec2 lastMove{0};
    double lastMoveAt = 0;
  };
  struct Pinch {
    Finger origin;  ///< The centre, as if it were a finger.
    float gap = 0;
  };
  struct LastTap {
    Vec2 position;
    double at;
  };

  void Recognize();
  void FollowTouches();
  void FollowPinch();
  void FollowSingleFinger(const Finger& finger);
  void Lift(const Finger& finger);
  void ReportTap(const Finger& finger);
  void ReportDrag(const Finger& finger, GesturePhase phase, Vec2 move);
  void ReportSwipe(const Finger& last);
  Gesture Describe(const Finger& finger) const;
  Handle<Node> Pick(Vec2 position) const;

  std::vector<Finger> fingers_;
  Contact contact_;
  std::optional<Pinch> pinch_;
  std::optional<LastTap> lastTap_;
};
