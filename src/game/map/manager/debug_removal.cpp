// The developer's menu can sweep the map of its creatures or of its objects.

#include "game/common/com_util/wire_records.h"
#include "game/creatures/sleeping.h"
#include "game/hud/nest/biological_recovery_model.h"
#include "game/map/loading/map_grid_control_base.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/shown_map.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"

namespace MapMgr {
namespace {

bool IsIndispensable(const MapObjectGameData& data) {
  return data.IsVuziHouse() || data.IsBiologicalNest() || data.IsBaseCamp() || data.IsGuildEntrance();
}

/// The server answers the sweep with its code alone.
ServerCallback RemoveAllEntityCallBack() { return {}; }

}  // namespace

void RemoveAllMonster() {
  network::RemoveMonsterEvent event;
  event.set_type(network::RemoveMonsterTypeDebugRemoveAll);
  // The loop walks a copy of both lists, so a change that removal makes to either of them cannot
  // upset the iteration.
  MapObjectList monsters = activeMonsterList;
  monsters.insert(monsters.end(), sleepingMonsterList.begin(), sleepingMonsterList.end());
  for (const Loan<MapObject>& monster : monsters) {
    *event.add_removemonster() = ComUtil::ConverMapObjectToSingleMonster(*monster);
    // The creature is put into the event and brought to rest while it is still in play.
    // `RemoveMonsterEntity` comes last because it hands the object over for recycling.
    ReturnToIdle(monster);
    RemoveMonsterEntity(monster);
  }
  activeMonsterList.clear();
  sleepingMonsterList.clear();

  // Outside the base camp the sweep stays local: the event has been filled by now but is not sent.
  if (!InBaseCamp()) return;
  BiologicalRecoveryModel::RemoveAllMonster();
  GameMgr::GameNetMgr().CacheSend(cmd::RemoveMonster, event);
}

void RemoveAllEntity() {
  network::DeleteObjectEvent event;
  for (const Ref<MapGrid>& cell : MapGridControlBase::GridObjects()) {
    // Held by value, because the removal below sets `cell->entity` to null while the object is
    // still in use.
    const Loan<MapObject> object = cell->entity;
    // An object over several cells is met at the first of them that is cured, and its removal
    // empties the others, so a 2x2 object gives one entry and not four.
    if (!object || cell->State() != MapGridState::UnlockAndCured || IsIndispensable(*object->Data())) continue;
    *event.add_objectlist() = ComUtil::ConvertPointToCoordinateData(object->StaticPos(), object->Data()->Id());
    RemoveGridEntityByMapObject(object);
  }
  if (InBaseCamp()) GameMgr::GameNetMgr().CacheSend(cmd::DeleteObject, event, RemoveAllEntityCallBack());
}

}  // namespace MapMgr
