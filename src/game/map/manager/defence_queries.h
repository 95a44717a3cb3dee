// Questions about the player's defence map, which need not be the map that is shown.
#pragma once

#include <vector>

#include "game/map/model/map_fwd.h"

struct PreCollectGold {
  int ready = 0;
  int capacity = 0;
};

/// What waits to be collected; a greater value ranks higher.
enum DefenceRedDot { kNothingToCollect = 0, kGoldToCollect = 3, kLotteryToCollect = 4, kDiamondsToCollect = 5 };

namespace MapMgr {

// These fall back on the stored cells while the map is not built.

Ref<MapGridData> GetDefensiveSenceMapObejct(Point point);
/// The gold mines on unlocked land that are not ruins.
std::vector<Ref<MapObjectGameData>> GetDefensiveSenceResBuilding();
PreCollectGold GetDefensiveSencePreCollectGold();

// These find nothing while the map is not built.

/// The first object of the id on unlocked land.
Loan<MapObject> GetDefensiveSenceMapObejctById(int id);
bool GetfightDefMapobjectForId(int id);
DefenceRedDot GetFightDefCanShowRedDot();
bool GetFightDefCanLevelUp();

/// The cells of the buildings that other players have attacked.
inline std::vector<Point> beAttackList;

}  // namespace MapMgr
