// The codex of discovered objects, and the defence buildings that it grants.
#pragma once

#include "base/ref.h"

struct MapObjectTableData;

namespace MuseumModel {

/// The highest building of that type that the codex allows, if any.
Ref<const MapObjectTableData> GetMappingLevelByTypeForDefensive(int type);

/// Whether the codex maps that object type to a defence building.
bool ExistMapping(int objectType);

}  // namespace MuseumModel
