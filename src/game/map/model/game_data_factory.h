// Makes the records that the layers of a cell hold. Each call gives a new one.
#pragma once

#include "game/map/model/map_enums.h"
#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// An empty slot, of id 0.
Ref<MapObjectGameData> GetNullGameData(MapObjectDataUseStateEnum useState = MapObjectDataUseStateEnum::Unused);
/// Sea, sand, land or a seal lock, which have no table rows.
Ref<MapObjectGameData> GetTerrianGameData(int id, MapObjectTypeEnum layer,
                                          MapObjectDataUseStateEnum useState = MapObjectDataUseStateEnum::Using);
/// An object with full counts and fresh countdowns.
Ref<MapObjectGameData> CreateEntityGameData(int id);

}  // namespace MapMgr
