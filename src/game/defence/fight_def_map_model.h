// The player's own defence map between loads.
#pragma once

#include "game/map/model/map_fwd.h"
#include "tables/records/map_template.h"

namespace FightDefMapModel {

const std::vector<DecorateClassData>& DecorateList();

MapGridDatas& GridDatas();

}  // namespace FightDefMapModel
