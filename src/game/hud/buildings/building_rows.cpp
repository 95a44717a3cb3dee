/*
 * Looks up facts about a building in the tables and the tutorial's state, and builds texts that
 * link to an object.
 */
#include "game/hud/buildings/building_rows.h"

#include "game/map/model/map_object_game_data.h"
#include "game/tutorial/novice_guide_system.h"
#include "l10n/l10_mgr.h"
#include "schema/records.h"
#include "tables/table_data_mgr.h"

namespace Buildings {

int TopLevelId(const MapObjectGameData& building) {
  const int type = building.basicTableData->objectType;
  // The last player level names the highest headquarters that can be reached, so its id serves as
  // the top.
  if (building.IsBaseCamp()) return TableDataMgr::GetAllRoleLevelTableData().back()->houseLevel;
  if (building.CombatUnitType() == CombatUnitEnum::Trap) return TableDataMgr::GetTopTrapForType(type)->id;
  if (building.CombatUnitType() == CombatUnitEnum::Tower || building.IsWall())
    return TableDataMgr::GetTopTowerForType(type)->id;
  return 0;
}

Article RepairCost(const MapObjectGameData& ruin) {
  // A ruin without a cost gives an amount of 0, so callers need no case of their own for it.
  return ruin.clickOutputdata && ruin.clickOutputdata->cost ? *ruin.clickOutputdata->cost
                                                            : Article{data::VariableMoney, 0};
}

bool IsAtRepairStep(int step) {
  const auto section = NoviceGuideSystem::GetSection(NoviceGuideSection::RepairTower);
  // The section can be absent, which counts as not being at the step.
  return section && section->state == NoviceGuideState::Unlocked && section->currentIndex == step;
}

std::string TextWithLink(TextId text, int objectId) {
  const auto row = TableDataMgr::GetSingleMapObjectTableData(objectId);
  // The tag opens in the first argument and closes in the second. A translation must therefore put
  // the name before the level, and whatever it has between them becomes part of the link.
  return L10Mgr::GetText(text, Format("<link={0}>{1}", objectId, L10Mgr::GetText(row->name)),
                         Format("{0}</link>", row->level));
}

}  // namespace Buildings
