/*
 * Fills a card to its maximum, which `ArmyCard` gives for that monster and kind.
 */
#include "game/pvp/model/combat_unit_item_data.h"

#include "battle/attack_army.h"

void CombatUnitItemData::Initialize(int id, CombatUnitType type) {
  unitType = type;
  monsterId = id;
  maxCount = remainCount = ArmyCard::Of(id, type == CombatUnitType::Reinforce).count;
}
