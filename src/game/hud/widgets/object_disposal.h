// Selling and deleting an object of the map. The map changes at once, and the server hears of it through the outbox.
#pragma once

#include "game/map/model/map_fwd.h"

/// Both ask first where the object's row says so.
namespace ObjectDisposal {

void Sell(Loan<MapObject> object);
void Delete(Loan<MapObject> object);

}  // namespace ObjectDisposal
