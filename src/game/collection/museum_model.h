// The codex of discovered objects, and the defence buildings that it grants.
#pragma once

#include "base/ref.h"
#include "game/map/model/map_fwd.h"

struct MapObjectTableData;

namespace MuseumModel {

/// The highest building of that type that the codex allows, if any.
Ref<const MapObjectTableData> GetMappingLevelByTypeForDefensive(int type);

/// Whether the codex maps that object type to a defence building.
bool ExistMapping(int objectType);

void TryUnlockMuseum(Loan<MapObject> object);

}  // namespace MuseumModel
