// Moves map objects from one status to the next.
#pragma once

#include "base/handle.h"
#include "game/creatures/status_name.h"

class MapObject;

namespace MapMgr {

void SwitchStatus(Loan<MapObject> item, StatusName newStatus);

void AwakeStatusMachine();
void UpdateStatusMachine();
void ClearAttackRelated();
void ClearWanderRelated();
void ClearPolluteRelated();
void ClearSleepRelated();

}  // namespace MapMgr
