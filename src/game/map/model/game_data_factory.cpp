/*
 * Builds the records through three constructors of MapObjectGameData: one for an empty slot, one
 * for terrain with its layer, one for an object's id.
 */
#include "game/map/model/game_data_factory.h"

#include "game/map/model/map_object_game_data.h"

namespace MapMgr {

Ref<MapObjectGameData> GetNullGameData(MapObjectDataUseStateEnum useState) {
  return MakeRef<MapObjectGameData>(useState);
}

Ref<MapObjectGameData> GetTerrianGameData(int id, MapObjectTypeEnum layer, MapObjectDataUseStateEnum useState) {
  return MakeRef<MapObjectGameData>(id, layer, useState);
}

Ref<MapObjectGameData> CreateEntityGameData(int id) { return MakeRef<MapObjectGameData>(id); }

}  // namespace MapMgr
