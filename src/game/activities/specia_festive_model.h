// The festival, at which objects of one kind are exchanged for prizes.
#pragma once

#include "game/map/model/map_fwd.h"
#include "game/map/model/point.h"

namespace SpeciaFestiveModel {

/// The object type that is exchanged.
int ExchangeType();
void AddSpeciaFestiveMapObject(Loan<MapObject> object);
void RemoveSpeciaFestiveMapObject(Loan<MapObject> object);

/// After every merge while the festival is open.
void CheckAndOutPutSpeciaFestiveMapObject(int mergeId, Point point);

/// The festival's coins.
int ExchangeCount();
void AddExchangeGold(int count);

}  // namespace SpeciaFestiveModel
