// The player's own defence map between loads.
#pragma once

#include "game/map/model/map_fwd.h"
#include "tables/records/map_template.h"

namespace FightDefMapModel {

const std::vector<DecorateClassData>& DecorateList();

MapGridDatas& GridDatas();

/// What the tutorial has laid over the map; empty otherwise.
MapGridDatas& GuideGridDatas();
/// The last area that was unlocked.
int CurUnlockId();

}  // namespace FightDefMapModel
