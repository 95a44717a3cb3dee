// Presses and clicks on map objects, and moving an object by pressing it and then tapping an empty cell.
// Positions are the finger's, in the world.
#pragma once

#include "base/event.h"
#include "game/map/model/map_fwd.h"

namespace ClickObjectMgr {

/// Every press, with no object when it hit none.
inline Event<Vec2, Loan<MapObject>> Event_PressObject;
inline Event<Vec2, Loan<MapObject>> Event_ClickObject;

/// The object that a tap on an empty cell would move.
inline Loan<MapObject> SelectedMoveMapObject;

/// The object that was pressed last.
Loan<MapObject> SelectedMapObject();

void PressObject(Vec2 finger, Loan<MapObject> object);
/// Does nothing unless the press was on the same object.
void ClickObject(Vec2 finger, Loan<MapObject> object);
/// Moves `SelectedMoveMapObject` to the cell under the finger if it can go there, and forgets it either way.
void ClickToMoveObject(Vec2 finger);
void ExitClickObject();
/// Forgets the object. True when it was held in any way.
bool CancelOperate(Loan<MapObject> object);

void DrawOutLine(Loan<MapObject> object);

}  // namespace ClickObjectMgr
