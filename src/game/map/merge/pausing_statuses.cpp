#include "game/map/merge/pausing_statuses.h"

#include "game/creatures/status_machine.h"
#include "game/map/manager/classification.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace {

/// Nothing runs on dead land, so there is nothing to pause.
bool IsAwake(const MapObject& object) { return object.Data() && object.IsPurified(); }

}  // namespace

void PausingStatus::StatusEnter(Loan<MapObject> object) {
  MapMgr::InterruptedInteraction_OperateMapObject(object);
  if (!IsAwake(*object)) return;
  object->Data()->FreezeGameData();
  object->FreezeMapObject();
}

void PausingStatus::StatusQuit(Loan<MapObject> object) {
  if (!IsAwake(*object)) return;
  object->Data()->UnfreezeGameData();
  object->UnfreezeMapObject();
}

void DragStatus::StatusEnter(Loan<MapObject> object) {
  PausingStatus::StatusEnter(object);
  object->DragStatusEnter();
}

void MapMgr::EnsureStatus(const Loan<MapObject>& object, StatusName status) {
  if (object->CurrentStatus != status) SwitchStatus(object, status);
}
