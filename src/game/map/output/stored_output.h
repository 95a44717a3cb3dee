// Releases the articles that an object holds onto the map. What finds no room stays in it.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// False when the object holds nothing.
bool ClickStoreObject(Loan<MapObject> object);
/// Opens a loot ball. False when nothing came out.
bool ChangeTrophyBall(Loan<MapObject> ball);

}  // namespace MapMgr
