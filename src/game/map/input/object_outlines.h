// The marks on the ground that tell the player what a pressed or dragged object can do, and where it cannot go.
#pragma once

#include "game/map/model/map_fwd.h"

namespace ObjectOutlines {

void DrawSelection(Loan<MapObject> object);

void DrawDragOutLine(Loan<MapObject> object);
/// Takes the marks of a dragged object to other cells, and paints those red that it may not have.
void MoveDragOutLine(Loan<MapObject> object, Point anchor);
/// Paints red those cells of the object's footprint from the anchor that it may not have, and no others.
void DrawMapGridOutLine(Loan<MapObject> object, Point anchor);

}  // namespace ObjectOutlines
