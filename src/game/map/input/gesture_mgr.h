// Decides what each touch of the map operates on, pans and zooms the camera, and passes the gesture on.
// Touches of the interface, and those that the game state or the tutorial forbids, go no further.
#pragma once

#include "engine/input/gestures.h"

enum class FingerMgrOperation { None, OperationObject, OperationMap, OperationTerrain };

namespace GestureMgr {

inline Event<FingerMgrOperation, const DragGesture&> Event_Drag;
/// The wheel raises it too, with a blank record.
inline Event<FingerMgrOperation, const PinchGesture&> Event_Pinch;
inline Event<FingerMgrOperation, const Gesture&> Event_LongPress;
inline Event<FingerMgrOperation, const FingerEvent&> Event_FingerDown;
inline Event<FingerMgrOperation, const FingerEvent&> Event_FingerUp;
inline Event<FingerMgrOperation, const Gesture&> Event_Tap;

/// While set, only the wheel and a drag that holds no object get through.
inline bool disableGesture = false;

/// What the current touch operates on.
FingerMgrOperation Operation();
bool Draging();

/// Whether the pointer is over the interface. With `isDragging`, the widgets that stand in the world do not count.
bool ReturnIsTouchOnUi(bool isDragging = true);
/// The layers that a finger reaches through.
void SetIgnoreLayer(LayerMask layers);

/// Starts routing the gestures of the recogniser and picker on that node.
void Connect(Node& recogniser);
/// Once a frame.
void ReadWheel();

}  // namespace GestureMgr
