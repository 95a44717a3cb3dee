#include "game/pvp/model/combat_unit_item_data.h"

#include "tables/rows/combat.h"

void CombatUnitItemData::Initialize(int id, CombatUnitType type) {
  unitType = type;
  monsterId = id;
  maxCount = remainCount = TableDataMgr::GetSingleMonsterTableData(id)->soldierNumber;
}
