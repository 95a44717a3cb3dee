// Turns the routed gestures into presses, clicks, double taps and drags of map objects.
#pragma once

#include "game/map/model/map_fwd.h"

class Node;

namespace SceneObjectGestureMgr {

void Connect();

/// Makes every gesture controller forget an object that leaves the map.
void CancelOperate(Loan<MapObject> object);
/// Whether an object follows the finger, and where it is; zero without one.
bool IsDragingObject();
Vec3 DragObjectPostion();

}  // namespace SceneObjectGestureMgr

/// The map object of a node that a finger has picked, if it has one.
Loan<MapObject> MapObjectOf(const Handle<Node>& selection);
