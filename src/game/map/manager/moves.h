// What happens on the map when an object is let go: it merges, pushes others aside, looks for room or goes home.
#pragma once

#include "game/map/manager/registry.h"

namespace MapMgr {

/// `dropCell` is under the finger; `lastValidAnchor` is where the object last fitted during the drag.
void DragEnd(Loan<MapObject> object, Point dropCell, Point lastValidAnchor);
/// Ends the drag of an object that stands on no cell.
void DragFloatingEnd(Loan<MapObject> object, Vec3 position);
/// Ends a move that was ordered by taps.
void MoveEnd(Loan<MapObject> object, Point target);
/// Lets an object that was taken up slide back to its own cells, and links its walls again.
void AbandonDrag(Loan<MapObject> object);
/// Takes a wall's links away before it moves. Gives the walls that are to be linked again afterwards.
/// On the map its neighbours let go of it at once; in the formation editor they hold on until it is set down.
MapObjectList LiftWall(Loan<MapObject> wall, bool neighboursLetGo = true);

/// True when the drop is still to be carried out; false when the object has found other room or has gone home.
bool JudgingCanSuccessMove(Loan<MapObject> object, Point lastValidAnchor, Point dropCell);
/// Whether all that stands in the way can be pushed aside. If not, the object goes home.
bool WhetherItCanBeMoved(Point anchor, Loan<MapObject> object, Vec3 dropPosition);
/// Takes the object to the nearest room if it may not take the cells at `dropCell`. True when it has done so.
bool FindEmptyPointMove(Point dropCell, Loan<MapObject> object, Vec3 dropPosition);
/// Moves the object, pushes aside what is in the way, and reports it all.
void SetMapObjectEntityEnterGrid(Loan<MapObject> object, Point anchor, const MapObjectList& wallsToLink);

/// Moves the object to other cells and lets it slide there. Reports nothing.
Loan<MapObject> MoveGridEntityByPoint(Point anchor, Loan<MapObject> object);
/// Lets the object slide from `from` to where it stands, and merges it there if it can.
void MoveOverCheckMerge(Loan<MapObject> object, Vec3 from);
void MoveOverCallBack(Loan<MapObject> object);

}  // namespace MapMgr
