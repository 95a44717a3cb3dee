// The player's own defence map between loads.
#pragma once

#include "tables/records/map_template.h"

namespace FightDefMapModel {

const std::vector<DecorateClassData>& DecorateList();

}  // namespace FightDefMapModel
