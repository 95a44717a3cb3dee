// The cards of the running battle: which are offered, which is selected, and what has been spent.
#pragma once

#include "battle/battle_type.h"
#include "game/pvp/model/combat_unit_item_data.h"

namespace BattleModel {

/// The reinforcement, if there is one, and then the cards of the current army.
const CombatCards& CurrentCombatArmy();
/// The cards of one army, without the reinforcement.
const CombatCards& CombatUnitsOf(int armyIndex);
/// What the next deployment spends; may be empty, or used up.
Ref<CombatUnitItemData> CurrentCombatUnit();
/// Empty in a battle without a reinforcement.
Ref<CombatUnitItemData> ReinforceData();
int CurrentCombatArmyIndex();
void SetCurrentCombatArmyIndex(int index);

/// Builds the cards for the fight scene that is being entered.
void RefreshCombatProcess();
/// The same for a battle of the given type that the shown scene becomes, as a look at a map becomes a friendly match.
void RefreshCombatProcess(BattleType type);
void ClearProcess();

void SelectedOneArmy(int index);
void ClickOneMonster(Ref<CombatUnitItemData> card);

/// Spends one unit of the selected card, or all that it has left.
void LineupOneMonster_Process(bool allInBattle);
void LineupOneMonster_Replay(int monsterId, bool reinforce);
/// By position in `CurrentCombatArmy`.
void LineupOneMonster_Recovering(int index);

bool AllCombatUnitHaveBeenDispatched();
bool AllReplayMonsterHasBeenDispatched();

}  // namespace BattleModel
