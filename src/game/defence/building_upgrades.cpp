/*
 * Raises a building by taking its object off the map and putting a new one with a higher id on the
 * same cell. `Replace` does this swap for two paths. A player's request climbs one level at a time
 * up to a limit through `RaiseTowards`, while a finished research goes through `ApplyResearch` to
 * the id named in its table row and carries a mine's state over. A request is sent before the map
 * changes, and the map does not wait for the answer. After a swap the old object is spent, so
 * whatever is needed from it must be read first.
 */
#include "game/defence/building_upgrades.h"

#include "engine/input/input.h"
#include "game/account/player_model.h"
#include "game/collection/museum_model.h"
#include "game/collection/tower_lineup_model.h"
#include "game/creatures/semicircle_menu.h"
#include "game/defence/defence_lists.h"
#include "game/defence/laboratory_model.h"
#include "game/map/input/drag_object_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/shown_map.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "network.pb.h"
#include "sound/sound_mgr.h"
#include "tables/table_data_mgr.h"

namespace MapMgr {
namespace {

/// The new building takes over the server's number, and a sentry's monster.
Loan<MapObject> Replace(const Loan<MapObject>& building, int id) {
  // Number, monster and cell are read before the removal, because the old object goes back to its
  // pool there and can't be relied on afterwards.
  const Ref<MapObjectGameData> old = building->Data();
  const int onlyId = old->fixedOutPutOnlyId;
  const int monsterId = old->sentryTowerMountMonsterId;
  const int monsterOnlyId = old->sentryTowerMountMonsterOnlyId;
  const Point anchor = building->StaticPos();
  RemoveOneMapObject(building);

  const Loan<MapObject> raised = AddOneMapObject_Ground(anchor, id);
  raised->Data()->fixedOutPutOnlyId = onlyId;
  if (monsterId != 0) {
    raised->Data()->sentryTowerMountMonsterId = monsterId;
    raised->Data()->sentryTowerMountMonsterOnlyId = monsterOnlyId;
    raised->RefreshSentryTowerSkeleton(monsterId);
    // The lineup maps each monster to its tower. Entries that still name the old tower are pointed
    // at the new one, or they would hold a pooled object.
    for (auto& [monster, tower] : TowerLineupModel::lineupMapObjectDic) {
      if (tower == building) tower = raised;
    }
  }
  return raised;
}

/// False for a building that is no lower than the limit.
bool RaiseTowards(const Loan<MapObject>& building, int limitLevel) {
  // The row of the old level is held across the swap, so `row->level` still means the level before
  // it. With level 3 and a limit of 5, one call raises the building to 4; reaching 5 takes a
  // second call.
  const Ref<const MapObjectTableData> row = building->Data()->basicTableData;
  if (building->Data()->IsRuins() || row->level >= limitLevel) return false;
  Replace(building, ObjectIdOf(row->objectType, row->level + 1))->ShowBeLevelUp(row->level);
  SoundMgr::PlayGameVioce(Sounds::kBuildingLevelUp);
  return true;
}

/// The upgrade is the map's already; the answer carries nothing.
ServerCallback RequestUpgradeDefenceEntityCallBack() {
  return OnReply([] {});
}

// The keep is reported by its own id, and other buildings by the level 0 id of their kind, as a
// request raises the whole kind at once.
void Server_RequestUpgradeDefenceEntity(const MapObjectGameData& data) {
  if (!OnDefenceMap()) return;
  network::UpgradeBuildingEvent event;
  event.set_baseid(data.IsBaseCamp() ? data.Id() : ObjectIdOf(KindOfObject(data.Id()), 0));
  GameMgr::GameNetMgr().Send(cmd::UpgradeBuilding, event, RequestUpgradeDefenceEntityCallBack(),
                             "请求升级防守场景建筑");
}

int CapacityOf(const MapObjectGameData& mine) { return static_cast<int>(mine.fixedOutPutData->outputCount->max); }

void ApplyResearch(const Loan<MapObject>& building, int targetId) {
  // A building that is being dragged is put down at the pointer first. `Replace` then reads its
  // cell after the drag has ended, and no drag goes on with an object that has left the map.
  if (DragObjectMgr::dragObject == building && DragObjectMgr::StartResponse()) {
    DragObjectMgr::DragEnd(ScreenGestureTool::ScreenToMap(Input::PointerPosition()));
    RecycleSemicircleComponent();
  }
  const Ref<MapObjectGameData> old = building->Data();
  const bool isMine = old->CanFixOut();
  // What is missing from a full store is carried over, not the amount itself. A mine with 7 of 10
  // lacks 3; if the next level holds 15, it starts with 12, so the added capacity arrives filled.
  const int lost = isMine ? CapacityOf(*old) - old->fixedOutPutAmount : 0;
  const float remainTime = isMine ? old->FixedOutPutRemainTime() : 0;

  const Loan<MapObject> raised = Replace(building, targetId);
  if (MapObjectGameData& mine = *raised->Data(); isMine && mine.CanFixOut()) {
    // The timer rests while time and amount are set, and is then started from the remaining time
    // of the old mine.
    mine.StopFixedOutPutTimer();
    mine.SetFixedOutPutRemainTime(remainTime);
    mine.fixedOutPutAmount = CapacityOf(mine) - lost;
    mine.StartFixedOutPutTurnOnTheTimer();
    raised->RefreshFixOutPutSkeletonAnimation(mine.FixedOutPutProgress());
    raised->RefreshFixedOutPut();
  }
  Event_OneResourceBuildingUpgradeFinish.Raise(building, raised);
}

// Raises the buildings that pass the test and whose next step the keep allows. The closing event
// is raised once, even if nothing was due.
template <class Test>
void ApplyResearchWhere(Test isDue) {
  // A building may be in both registers; `AppendOnce` keeps it from being raised twice. The list
  // is a copy, since each swap may change the registers during the walk.
  MapObjectList buildings = mappingForDefenceEntityList.All();
  for (const Loan<MapObject>& building : towerLandObjectEntityList.All()) AppendOnce(buildings, building);
  for (const Loan<MapObject>& building : buildings) {
    if (!building || building->Data()->IsRuins()) continue;
    const auto step = TableDataMgr::TryGetSingleResearchUpgradeTableData(building->Data()->Id());
    // Despite its name, `houseLevel` is compared with the keep's id, not with its level.
    if (step && BaseCampID >= step->houseLevel && isDue(*building->Data()->basicTableData)) {
      ApplyResearch(building, step->targetId);
    }
  }
  Event_UpgradeResourceBuildingFinish.Raise();
}

}  // namespace

void RequestUpgradeDefenceEntity(Loan<MapObject> object) {
  if (!object || !mappingForDefenceEntityList.Contains(object) || !GameMgr::GameNetMgr().IsConnected()) return;
  const Ref<MapObjectGameData> data = object->Data();
  const Ref<const MapObjectTableData> row = data->basicTableData;
  // Sent for ruins as well; for them the function ends after the request and the map stays as it
  // is.
  Server_RequestUpgradeDefenceEntity(*data);
  if (data->IsRuins()) return;

  if (MuseumModel::ExistMapping(row->objectType)) {
    const auto granted = MuseumModel::GetMappingLevelByTypeForDefensive(row->objectType);
    for (const Loan<MapObject>& building : fightDefMapLoad->GetMapObjectListByObjectType(row->objectType)) {
      // A kind without a granted level gets a limit of 0, so nothing is raised.
      RaiseTowards(building, granted ? granted->level : 0);
    }
  } else if (data->IsBaseCamp()) {
    const int allowedId = TableDataMgr::GetSingleRoleLevelTableData(PlayerModel::GameData().Level())->houseLevel;
    // `row` still describes the old keep, hence the added 1 for the level that listeners receive.
    if (RaiseTowards(object, LevelOfObject(allowedId))) Event_BaseCampLevelUp.Raise(row->level + 1);
  }
}

void CheckUpgradeResourceBuildingEntity() {
  ApplyResearchWhere([](const MapObjectTableData& row) {
    const auto researched = LaboratoryModel::CurrentRow(row.objectType);
    return researched && row.id < researched->id;
  });
}

void RequestUpgradeResourceBuildingEntity(int objectType) {
  ApplyResearchWhere([objectType](const MapObjectTableData& row) { return row.objectType == objectType; });
}

}  // namespace MapMgr
