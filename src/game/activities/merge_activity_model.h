// The activity that rewards merging creatures.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MergeActivityModel {

void TryCompleteMergeActivity(const Ref<MapObjectGameData>& data);

}  // namespace MergeActivityModel
