// Carries a map object under the finger, shows where it would land, and hands it to the map when it is let go.
// Positions are the finger's, in the world.
#pragma once

#include "game/map/manager/registry.h"

class Node;

namespace DragObjectMgr {

/// Chosen when the finger comes down on it.
inline Loan<MapObject> dragObject;
/// The object that has been taken up; walls leave it out when they choose their looks.
inline Loan<MapObject> dragEndObject;
/// The walls whose links the drag has taken away.
inline MapObjectList wallRefreshCheck;

void Connect();
/// Whether `dragObject` has been taken up and follows the finger.
bool StartResponse();

void DragStart(Vec2 finger);
void DragObject(Vec2 finger);
void DragEnd(Vec2 finger);
/// Puts the dragged object back when another touch or a pinch selects `touched`. True when it has done so.
bool CancelOperation(const Handle<Node>& touched);

/// Whether the object may be put down with its anchor there, be it by pushing, merging or feeding.
bool CheckCanBePlace(Point anchor, Loan<MapObject> object);
/// Shows the links that a wall would make on that cell.
void LinkWallNode(int wallId, Point target, const std::vector<Point>& ignored);

}  // namespace DragObjectMgr
