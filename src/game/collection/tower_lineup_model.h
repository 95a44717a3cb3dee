// Which monsters man the sentry towers.
#pragma once

#include "game/map/model/map_fwd.h"

struct LineupSingleMonsterData {
  Loan<MapObject> mapObject;
  bool islineUIUp = false;
};

namespace TowerLineupModel {

int GetTheNumberOfNoLineUp(const LineupSingleMonsterData& data);

}  // namespace TowerLineupModel
