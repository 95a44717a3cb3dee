// The names of a map's records and of their containers, for headers that only pass them on.
#pragma once

#include "base/handle.h"
#include "base/ordered_map.h"
#include "base/ref.h"
#include "game/map/model/cell_array.h"

class MapGrid;
class MapGridData;
class MapObject;
class MapObjectGameData;

/// From object id to unique id to value.
template <class T>
using ObjectDict = OrderedMap<int, OrderedMap<int, T>>;

using GameDataDict = ObjectDict<Ref<MapObjectGameData>>;
using MapObjectDict = ObjectDict<Loan<MapObject>>;
/// A copy of the array shares its cells.
using MapGridDatas = CellArray<Ref<MapGridData>>;
