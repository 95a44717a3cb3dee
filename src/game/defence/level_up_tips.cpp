/*
 * Carries level tips from the base camp to the defence map through the player profile, as a JSON
 * list of object ids. CheckLevelUpMapObject adds an id in the camp; ShowBeLevelUp later matches
 * the ids to standing buildings by kind, plays them and deletes the list.
 */
#include "game/defence/level_up_tips.h"

#include "base/json.h"
#include "framework/player_profile.h"
#include "game/defence/defence_lists.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/shown_map.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/novice_guide_system.h"
#include "tables/table_data_mgr.h"

namespace MapMgr {
namespace {

/// The ids of the buildings that have become possible.
std::vector<int> LoadTips() {
  // Text that does not parse as a list of ids counts as an empty list.
  return TryFromJson<std::vector<int>>(PlayerProfile::LoadLevelUpTipData()).value_or(std::vector<int>{});
}

}  // namespace

void CheckLevelUpMapObject(Loan<MapObject> object) {
  if (loadingMap || !InBaseCamp() || mapperEntityList.empty()) return;
  const MapObjectTableData& row = *object->Data()->basicTableData;
  const auto kind = TableDataMgr::TryGetSingleItemTypeTableData(row.objectType);
  // An equal level counts as high enough, so the object must not be in `mapperEntityList` yet, or
  // it would find itself and no tip would be noted.
  const auto isAsHigh = [&](const Loan<MapObject>& other) {
    return other->Data()->IsOfType(row.objectType) && other->Data()->basicTableData->level >= row.level;
  };
  if (!kind || kind->mapObjectType == 0 || std::ranges::any_of(mapperEntityList, isAsHigh)) return;
  std::vector<int> beLevelUpList = LoadTips();
  AppendOnce(beLevelUpList, ObjectIdOf(kind->mapObjectType, row.level));
  PlayerProfile::SaveLevelUpTipData(ToJson(beLevelUpList));
}

void ShowBeLevelUp() {
  // Returning before the delete keeps the tips for a later call.
  if (!NoviceGuideSystem::IsCompleted(NoviceGuideSection::RepairTower)) return;
  const std::vector<int> beLevelUpList = LoadTips();
  for (const Loan<MapObject>& building : towerLandObjectEntityList.All()) {
    const auto tip = std::ranges::find(beLevelUpList, building->Data()->basicTableData->objectType, KindOfObject);
    if (tip != beLevelUpList.end() && !building->Data()->IsRuins()) building->ShowBeLevelUp(LevelOfObject(*tip));
  }
  PlayerProfile::DeletLevelUpTipData();
}

}  // namespace MapMgr
