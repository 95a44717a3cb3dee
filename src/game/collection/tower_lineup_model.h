// Which monsters man the sentry towers.
#pragma once

#include "game/map/model/map_fwd.h"

struct LineupSingleMonsterData {
  Loan<MapObject> mapObject;
  bool islineUIUp = false;
};

namespace TowerLineupModel {

/// From a mounted monster to its tower.
inline OrderedMap<Loan<MapObject>, Loan<MapObject>> lineupMapObjectDic;

int GetTheNumberOfNoLineUp(const LineupSingleMonsterData& data);

}  // namespace TowerLineupModel
