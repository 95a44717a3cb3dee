// What a unit's view shows in each status of a battle.
#pragma once

#include "base/handle.h"
#include "battle/status_name.h"

class MapObject;

namespace BattleSystem {

void SwitchStatus(Loan<MapObject> view, StatusName next);
/// The per-frame work of the view's current status.
void UpdateStatus(Loan<MapObject> view);

// The map's own statuses pass these on while the fight scene is shown.

void IdleStatusEnter(Loan<MapObject> view);
void MoveToAttackStatusEnter(Loan<MapObject> view);
void AttackingStatusEnter(Loan<MapObject> view);
void AttackingStatusUpdate(Loan<MapObject> view);
void AttackWaitStatusEnter(Loan<MapObject> view);
void DeadStatusEnter(Loan<MapObject> view);

}  // namespace BattleSystem
