// Moves map objects from one status to the next.
#pragma once

#include "base/handle.h"
#include "battle/status_name.h"

class MapObject;

namespace MapMgr {

void AwakeStatusMachine();
/// Refused while `statusMachineSwitch` is off. Entering a status may switch again.
void SwitchStatus(Loan<MapObject> item, StatusName newStatus);
/// One frame of the awake creatures, the enemies and the floating objects.
void UpdateStatusMachine();

}  // namespace MapMgr
