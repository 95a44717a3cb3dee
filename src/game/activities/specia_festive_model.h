// The festival, at which objects of one kind are exchanged for prizes.
#pragma once

#include "game/map/model/map_fwd.h"

namespace SpeciaFestiveModel {

/// The object type that is exchanged.
int ExchangeType();
void AddSpeciaFestiveMapObject(Loan<MapObject> object);
void RemoveSpeciaFestiveMapObject(Loan<MapObject> object);

}  // namespace SpeciaFestiveModel
