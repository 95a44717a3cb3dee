// Paid objects that wither unless they are bought in time.
#pragma once

#include "base/handle.h"

class MapObject;

namespace MapMgr {

/// It has been bought: its countdown ends.
void UnlockSpecialOver(Loan<MapObject> object);
/// The item takes the ball's place.
void OutputSpecialObject(Loan<MapObject> ball);
/// Only tells the server that the ball is gone.
void DeleteSpecailBall(Loan<MapObject> ball);

}  // namespace MapMgr
