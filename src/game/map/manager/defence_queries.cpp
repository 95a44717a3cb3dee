/*
 * Answers what stands on the defence map and what it has to offer: gold mines and their yield, red
 * dots and possible upgrades. With `haveMap` set, the record queries read the built grid;
 * otherwise they read the stored cells of `FightDefMapModel`. The queries that need a `MapObject`
 * use the grid alone. Nothing here changes the map or keeps a result, so a repeated question scans
 * the cells again.
 */
#include "game/map/manager/defence_queries.h"

#include "game/account/player_model.h"
#include "game/collection/museum_model.h"
#include "game/defence/fight_def_map_model.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "tables/table_data_mgr.h"

namespace MapMgr {
namespace {

/// The objects on unlocked cells of the built map, each once, in scan order.
MapObjectList Buildings() {
  MapObjectList buildings;
  for (const Ref<MapGrid>& cell : *fightDefMapLoad->cacheMapGrids) {
    // A building is the entity of every cell that it covers, so a plain append would list a 2x2
    // building four times.
    if (cell && cell->entity && cell->State() != MapGridState::Locked) AppendOnce(buildings, cell->entity);
  }
  return buildings;
}

std::vector<Ref<MapObjectGameData>> BuildingRecords() {
  std::vector<Ref<MapObjectGameData>> records;
  if (fightDefMapLoad->haveMap) {
    for (const Loan<MapObject>& building : Buildings()) records.push_back(building->Data());
    return records;
  }
  for (const Ref<MapGridData>& cell : FightDefMapModel::GridDatas()) {
    // In the stored cells `Using` marks the anchor and `Occupied` the rest of a footprint, so this
    // test takes a building once without comparing records.
    const bool anchors = cell && cell->entity->dataUseState == MapObjectDataUseStateEnum::Using;
    if (anchors && cell->State() != MapGridState::Locked) records.push_back(cell->entity);
  }
  return records;
}

DefenceRedDot RedDotOf(const MapObjectGameData& data) {
  if (!data.CanFixOut() || !data.CanGainFixedOutPut()) return kNothingToCollect;
  if (data.IsDiamondMine()) return kDiamondsToCollect;
  if (data.IsLotteryMine()) return kLotteryToCollect;
  return data.IsGoldMine() ? kGoldToCollect : kNothingToCollect;
}

bool CanLevelUp(const MapObjectGameData& data) {
  if (!data.IsExistMappingForDefence() || data.IsRuins()) return false;
  const MapObjectTableData& row = *data.basicTableData;
  const auto granted = MuseumModel::GetMappingLevelByTypeForDefensive(row.objectType);
  // Any difference counts, upwards or downwards; a granted level of 0 means that there is nothing
  // to compare with.
  if (granted && granted->level != 0 && granted->level != row.level) return true;
  if (!data.IsBaseCamp()) return false;
  // The base camp has a second way to qualify: the player's level names the id of the house row
  // that is allowed, and 0 names none.
  const int allowed = TableDataMgr::GetSingleRoleLevelTableData(PlayerModel::GameData().Level())->houseLevel;
  return allowed != 0 && allowed != row.id;
}

}  // namespace

Ref<MapGridData> GetDefensiveSenceMapObejct(Point point) {
  if (!fightDefMapLoad->haveMap) return FightDefMapModel::GridDatas().ValueOr(point);
  const Ref<MapGrid> cell = fightDefMapLoad->cacheMapGrids->ValueOr(point);
  return cell ? cell->data : nullptr;
}

std::vector<Ref<MapObjectGameData>> GetDefensiveSenceResBuilding() {
  std::vector<Ref<MapObjectGameData>> mines = BuildingRecords();
  std::erase_if(mines, [](const auto& data) { return !data->IsGoldMine() || data->IsRuins(); });
  return mines;
}

PreCollectGold GetDefensiveSencePreCollectGold() {
  PreCollectGold gold;
  for (const Ref<MapObjectGameData>& mine : GetDefensiveSenceResBuilding()) {
    const int charge = mine->fixedOutPutData->chargeTime;
    // With a charge time of 100 and 25.6 remaining, the remainder is cut to 25 and the share is 75
    // / 100 = 0.75. An amount of 10 then adds 7, since each mine's gold is rounded down before it
    // is summed. The cast keeps the division from being done in integers.
    const float charged = static_cast<float>(charge - TruncToInt(mine->FixedOutPutRemainTime())) / charge;
    gold.ready += TruncToInt(charged * mine->fixedOutPutAmount);
    gold.capacity += TruncToInt(mine->fixedOutPutData->outputCount->max);
  }
  return gold;
}

Loan<MapObject> GetDefensiveSenceMapObejctById(int id) {
  for (const Loan<MapObject>& building : Buildings()) {
    if (building->Data()->Id() == id) return building;
  }
  return nullptr;
}

bool GetfightDefMapobjectForId(int id) { return GetDefensiveSenceMapObejctById(id) != nullptr; }

DefenceRedDot GetFightDefCanShowRedDot() {
  DefenceRedDot best = kNothingToCollect;
  // Taking the maximum relies on the enum's values being in order of rank, so a new kind must be
  // given a number that fits its rank.
  for (const Loan<MapObject>& building : Buildings()) best = std::max(best, RedDotOf(*building->Data()));
  return best;
}

bool GetFightDefCanLevelUp() {
  return std::ranges::any_of(Buildings(),
                             [](const Loan<MapObject>& building) { return CanLevelUp(*building->Data()); });
}

}  // namespace MapMgr
