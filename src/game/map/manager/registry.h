// Files the objects of the current map in the registries, and finds them by object id and unique id.
#pragma once

#include <algorithm>
#include <vector>

#include "game/map/manager/map_registries.h"

using MapObjectList = std::vector<Loan<MapObject>>;
/// The objects of one id, by unique id.
using MapObjectsOfId = OrderedMap<int, Loan<MapObject>>;

/// Appends the item unless the list holds it. True when it has done so.
template <class T>
bool AppendOnce(std::vector<T>& list, const T& item) {
  const bool isNew = std::ranges::find(list, item) == list.end();
  if (isNew) list.push_back(item);
  return isNew;
}

namespace MapMgr {

/// None for seal locks, which are filed by name.
MapObjectDict* RegistryOf(MapObjectPoolDictType type);
Loan<MapObject> FindIn(const MapObjectDict& registry, int id, int onlyId);

void SetEntityToIdPool(MapObjectPoolDictType type, Loan<MapObject> object);
/// The first object that is filed under a pair of ids stays.
void SetMapObjectManageDict(MapObjectDict& registry, Loan<MapObject> object);
void RemoveMapObjectManageDict(MapObjectDict& registry, Loan<MapObject> object);

/// From the first registry that knows the id. Saved floating objects are not searched.
MapObjectsOfId GetMapObjectListForId(int id);
/// Logs an error when there is none.
Loan<MapObject> GetMapObjectByIdAndOnlyId(int id, int onlyId);
/// Every object that stands on cells, by id.
OrderedMap<int, MapObjectList> GetMapObjectListForDefensiveSence();

}  // namespace MapMgr
