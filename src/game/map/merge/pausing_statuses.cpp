/*
 * Pauses an object when it enters one of four statuses and lets it run again when it leaves. The
 * handlers share Pause and Resume, so a change to either reaches Merge, MergeAnimation, Lock and
 * Drag alike.
 */
#include "game/map/merge/pausing_statuses.h"

#include "game/creatures/status_machine.h"
#include "game/map/manager/classification.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace MapMgr {
namespace {

// An object without data counts as not awake, which keeps Pause and Resume from reaching through
// an empty pointer.
bool IsAwake(const MapObject& object) { return object.Data() && object.IsPurified(); }

void Pause(const Loan<MapObject>& object) {
  // Comes before the test for cured land, so collecting is broken off on dead land too.
  InterruptedInteraction_OperateMapObject(object);
  if (!IsAwake(*object)) return;
  object->Data()->FreezeGameData();
  object->FreezeMapObject();
}

/// Asks again whether the land is cured: an object that entered on dead land may leave on cured land.
void Resume(const Loan<MapObject>& object) {
  if (!IsAwake(*object)) return;
  object->Data()->UnfreezeGameData();
  object->UnfreezeMapObject();
}

}  // namespace

void MergeStatusEnter(Loan<MapObject> object) { Pause(object); }

void MergeStatusUpdate(Loan<MapObject>) {}

void MergeStatusQuit(Loan<MapObject> object) { Resume(object); }

void MergeAnimationStatusEnter(Loan<MapObject> object) { Pause(object); }

void MergeAnimationStatusQuit(Loan<MapObject> object) { Resume(object); }

void LockStatusEnter(Loan<MapObject> object) { Pause(object); }

void LockStatusQuit(Loan<MapObject> object) { Resume(object); }

void DragStatusEnter(Loan<MapObject> object) {
  Pause(object);
  object->DragStatusEnter();
}

void DragStatusQuit(Loan<MapObject> object) { Resume(object); }

void EnsureStatus(const Loan<MapObject>& object, StatusName status) {
  if (object->CurrentStatus != status) SwitchStatus(object, status);
}

}  // namespace MapMgr
