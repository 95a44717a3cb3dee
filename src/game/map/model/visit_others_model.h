// Another player's base camp and defence map, from the start of one visit to the next.
#pragma once

#include <string>

#include "game/map/model/map_data_analyze_base.h"

namespace network {
class VisitFriendResponse;
}

namespace VisitOthersModel {

struct Visit {
  std::string name = "Test";
  std::string avatarUrl;
  int exp = 500;
  int level = 10;
  LaidMap baseCamp;
  /// The few creatures that are shown. A visit shows no loot balls, and nothing floats on the defence map.
  GameDataDict baseCampMonsterDict;
  GameDataDict baseCampStoredFloatingDict;
  LaidMap fightDefMap;
};

const Visit& Current();
// What the loaders of the visit build the two maps from.
int BaseCampMapWidth();
int BaseCampMapHeight();
const MapGridDatas& BaseCampGridDatas();
const std::vector<DecorateClassData>& BaseCampDecList();
int FightDefMapWidth();
int FightDefMapHeight();
const MapGridDatas& FightDefMapGridDatas();
const std::vector<DecorateClassData>& fightDefDecList();

/// Asks for the player's maps and enters their camp. `callback` runs when the server answers, whatever it says.
void RequestVisitOthersBaseCamp(int uid, Action callback = {});
/// Takes the answer over; false when it is too incomplete to be shown.
bool AnalyzeServerData(const network::VisitFriendResponse& response);

}  // namespace VisitOthersModel
