// The map of the fight scene and the opponent, which are filled right before each fight.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/battle_type.h"
#include "data.pb.h"
#include "game/map/model/map_data_analyze_base.h"

struct VuziEatData;

namespace FightingSceneModel {

struct Fight {
  BattleType fightingType = BattleType::PVE;
  LaidMap map;  ///< It has no creatures, loot balls or floating objects.
  std::vector<Ref<VuziEatData>> vuziList;

  // The last opponent.
  std::optional<data::PlayerData> currentPlayerData;
  std::optional<data::DefensiveData> currentDefensiveData;
  std::string name = "Test";
  std::string avatarUrl;
  int level = 10;
};

Fight& Current();

/// The level whose id is the map index.
void LoadPveData();
/// Each record may be null.
void LoadPvpData(BattleType battleType, const data::PlayerData* playerData, const data::DefensiveData* defensiveData,
                 const data::DuvaData* duva);
/// A copy of the own defence map as it is shown.
void LoadSelfData();

/// The world position of the base-camp building; the origin when there is none.
Vec3 GetBaseCampPos();

}  // namespace FightingSceneModel
