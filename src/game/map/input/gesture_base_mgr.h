// Every gesture as the recogniser reports it, before any gate, also those over the interface.
#pragma once

#include "engine/input/gestures.h"

namespace GestureBaseMgr {

inline Event<const DragGesture&> Event_Drag;
inline Event<const PinchGesture&> Event_Pinch;
inline Event<const Gesture&> Event_LongPress;
inline Event<const FingerEvent&> Event_FingerDown;
inline Event<const FingerEvent&> Event_FingerUp;
inline Event<const Gesture&> Event_Tap;

}  // namespace GestureBaseMgr
