/*
 * Holds the layout being edited as records grouped by object id, each pointing at a live map
 * object and flagged when it is in the stock. GetDefensiveSenceMapObject fills the records; the
 * other functions work on what it left and find nothing before it has run. A building's current
 * anchor is not stored here but read from its map object, while basePoint keeps the one to go back
 * to. Wall link pieces stay out of the groups, in one list for the snapshot and one for the
 * present map. Completing an edit sends the present state, and cancelling rebuilds the snapshot
 * and then drops it.
 */
#include "game/defence/edit_formation_model.h"

#include "base/debug.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/com_util/object_numbers.h"
#include "game/common/com_util/wire_records.h"
#include "game/defence/defence_terrain.h"
#include "game/defence/walls.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "tables/records/progress_records.h"
#include "tables/table_data_mgr.h"

EditFormationCacheData EditFormationOneMapObjectData::CacheData() const {
  const Point current = mapObject->StaticPos();
  return {id, mapObject->Data()->fixedOutPutOnlyId, enterStock, basePoint.x, basePoint.y, current.x, current.y};
}

Ref<EditFormationOneMapObjectData> EditFormationMapObjectData::GetOneEditFormationMapObject() const {
  const auto found = std::ranges::find_if(dataList, [](const auto& record) { return record->enterStock; });
  return found == dataList.end() ? nullptr : *found;
}

Ref<EditFormationOneMapObjectData> EditFormationMapObjectData::GetOneEditFormationForMapObject(
    const Loan<MapObject>& mapobject) const {
  // Without this test a null argument could match a record whose own object is gone.
  if (!mapobject) return nullptr;
  const auto found = std::ranges::find(dataList, mapobject, &EditFormationOneMapObjectData::mapObject);
  return found == dataList.end() ? nullptr : *found;
}

int EditFormationMapObjectData::GetCanUseForUICount() const {
  return static_cast<int>(std::ranges::count_if(dataList, [](const auto& record) { return record->enterStock; }));
}

void EditFormationMapObjectData::ActiveAllMapObject(bool show) const {
  for (const auto& record : dataList) {
    if (record->mapObject) record->mapObject->SetActive(show && !record->enterStock);
  }
}

namespace EditFormationModel {
namespace {

bool startOperation = false;
std::vector<Group> dataList;
/// The link pieces of the snapshot, and those on the map now.
std::vector<Record> wallLineList;
// Changed by the snapshot, by AddAndRemoveWallLink and by RemoveWallLinks; AppendOnce keeps a
// piece from being listed twice.
MapObjectList addAndDelwallLineList;

void ClearSnapshot() {
  dataList.clear();
  wallLineList.clear();
  addAndDelwallLineList.clear();
}

// The building must be on the map and its object alive; both callers skip records that are already
// in the stock.
void Stock(const Record& record) {
  Lift(record);
  record->enterStock = true;
  record->mapObject->SetActive(false);
}

// The list is emptied before the loop because each removal may be reported back to
// AddAndRemoveWallLink, which erases from that same list and would upset an iteration over it.
void RemoveWallLinks() {
  for (const Loan<MapObject>& link : std::exchange(addAndDelwallLineList, {})) MapMgr::RemoveOneMapObject(link);
}

// Adds a new piece at the old anchor, since the earlier one was removed from the map. With fewer
// than two recorded walls the piece is added but joined to nothing.
void RestoreWallLink(const EditFormationOneMapObjectData& record) {
  const Loan<MapObject> link = MapMgr::AddOneMapObject_Ground(record.basePoint, record.id);
  const auto& walls = record.linkMapObject;
  if (walls.size() >= 2) link->SetLinkWallObject(walls[0], walls[1], 1);
}

/// The server keeps a building by its kind; the keep has no level 0.
int BaseIdOf(const MapObjectGameData& data) {
  return data.IsDecorate() ? data.Id() : ObjectIdOf(KindOfObject(data.Id()), data.IsBaseCamp() ? 1 : 0);
}

// The grid map is keyed by the serialized anchor, so a second call with the same anchor overwrites
// the first entry instead of adding one.
void AddCell(network::EditDefensiveMapEvent& event, Point anchor, int onlyId, int baseId) {
  data::DefensiveGridInfo& cell = (*event.mutable_gridmap())[ComUtil::SerializePointId(anchor)];
  *cell.mutable_coordinate() = ComUtil::ConvertPointToCoordinate(anchor);
  cell.mutable_griddata()->set_onlyid(onlyId);
  cell.mutable_griddata()->set_repaired(true);
  cell.mutable_griddata()->set_baseid(baseId);
}

}  // namespace

bool StartOperation() { return startOperation; }

void SetStartOperation(bool editing) { startOperation = editing; }

void GetDefensiveSenceMapObject() {
  ClearSnapshot();
  for (const auto& [id, objects] : MapMgr::GetMapObjectListForDefensiveSence()) {
    const Group group = MakeRef<EditFormationMapObjectData>();
    for (const Loan<MapObject>& object : objects) {
      // Ruins and objects that are not purified get no record, so the editor neither moves nor
      // sends them.
      if (!object->IsPurified() || object->Data()->IsRuins()) continue;
      const Record record = MakeRef<EditFormationOneMapObjectData>();
      *record = {
          .id = id, .mapObject = object, .basePoint = object->StaticPos(), .linkMapObject = object->linkMapObject};
      if (!object->Data()->IsWallLink()) {
        group->data = object->Data()->basicTableData;
        group->dataList.push_back(record);
      } else if (AppendOnce(addAndDelwallLineList, object)) {
        wallLineList.push_back(record);
      } else {
        Debug::Log("重复MapObject 加入");
      }
    }
    // A group gets its table data together with its first building, so dropping the empty ones
    // means that every listed group has data. An id that has only link pieces leaves no group.
    if (!group->dataList.empty()) dataList.push_back(group);
  }
}

// enterStock is left as it was, which lets AbandonDrag tell whether a lifted building came from
// the stock or from the map.
void Lift(const Record& record) {
  MapMgr::TakeOutGridEntityByMapObject(record->mapObject);
  record->mapObject->RemoveSentryTowerSkeleton();
}

// Does not check that the cells are free; the caller has to see to that, as DragEnd does with
// CheckCanBePlace.
void Place(const Record& record, Point anchor) {
  record->enterStock = false;
  record->mapObject->SetActive(true);
  MapMgr::SetGridEntityByPoint(anchor, record->mapObject);
}

// Raises no refresh event, so a caller that shows the stock has to refill it itself.
void TakeOutAllMapObject() {
  for (const Record& record : AllRecords()) {
    if (!record->enterStock) Stock(record);
    record->mapObject->HideAllAround();
  }
  RemoveWallLinks();
}

void RemoveOneMapObjectFormMap(Loan<MapObject> object) {
  const Record record = GetOperationEditFormationMapObject(object);
  if (!record || record->enterStock) return;
  Stock(record);
  if (object->Data()->IsWall()) {
    MapMgr::LinkWallNode(object, false);
    object->HideAllAround();
    MapMgr::RefreshSurrounding(object);
  }
  Event_EditFormationRefresh.Raise();
}

// A running drag is ended first, because it holds a record of this layout. Everything is then
// lifted before anything is placed, since old anchors may be taken: if A moved from (3,3) to (5,5)
// and B now stands on (3,3), placing A while B is still there would put two buildings on one cell.
// The snapshot is gone afterwards, so another edit needs a new one.
void EeductionPostion() {
  AbandonDrag();
  TakeOutAllMapObject();
  for (const Record& link : wallLineList) RestoreWallLink(*link);
  for (const Record& record : AllRecords()) Place(record, record->basePoint);
  MapMgr::ShowWallPerformance();
  ClearSnapshot();
  Event_EeductionPostionFinish.Raise();
}

namespace {

/// Whatever the code: a refused edit is the connection's to handle.
bool EditFightMapEventCallBack(int code) {
  Event_EditFinish.Raise();
  ComUtil::HideLinkServerUI();
  return code == network::StatusSuccess;
}

}  // namespace

// enterStock is not looked at, so a building in the stock would be sent with whatever position its
// object still has. OnCompleteButtonClick therefore calls this only when the stock is empty.
void Server_EditFightMapEvent() {
  if (!ComUtil::CanSendToServerForDefensive()) return;
  network::EditDefensiveMapEvent event;
  for (const Record& record : AllRecords()) {
    const MapObjectGameData& data = *record->mapObject->Data();
    AddCell(event, record->mapObject->StaticPos(), data.fixedOutPutOnlyId, BaseIdOf(data));
  }
  for (const Loan<MapObject>& link : addAndDelwallLineList) {
    AddCell(event, link->StaticPos(), link->Data()->onlyID, link->Data()->Id());
  }
  ComUtil::ShowLinkServerUI();
  GameMgr::GameNetMgr().Send(cmd::EditDefensiveMap, event, OnAnyReply(EditFightMapEventCallBack), "保存编辑地防守场景");
}

void AddAndRemoveWallLink(bool addOrHide, Loan<MapObject> object) {
  if (!startOperation || !object->Data()->IsWallLink()) return;
  if (addOrHide) {
    AppendOnce(addAndDelwallLineList, object);
  } else {
    std::erase(addAndDelwallLineList, object);
  }
}

// The vector is a copy but the records are shared, so changes made through it reach the layout.
// Records whose object is gone are left out, and callers use mapObject without testing it.
std::vector<Record> AllRecords() {
  std::vector<Record> records;
  for (const Group& group : dataList) {
    std::ranges::copy_if(group->dataList, std::back_inserter(records),
                         [](const Record& record) { return record->mapObject != nullptr; });
  }
  return records;
}

// Gives null for a link piece too, as those are in no group.
Record GetOperationEditFormationMapObject(const Loan<MapObject>& object) {
  for (const Group& group : dataList) {
    if (Record record = group->GetOneEditFormationForMapObject(object)) return record;
  }
  return nullptr;
}

const std::vector<Loan<MapObject>>& WallLinks() { return addAndDelwallLineList; }

std::vector<Group> GetRefreshList() {
  std::vector<Group> willRefreshList = dataList;
  std::erase_if(willRefreshList, [](const Group& group) { return group->GetCanUseForUICount() == 0; });
  return willRefreshList;
}

bool IsExistEnterTheSceneMapObject() {
  return std::ranges::any_of(AllRecords(), [](const Record& record) { return !record->enterStock; });
}

// Also true for an empty layout, for instance before the snapshot is taken.
bool IsAllEnterTheSceneMapObject() { return GetRefreshList().empty(); }

void SetActiveWall(bool onlyWalls) {
  for (const Group& group : dataList) {
    if (group->data->objectType != ObjectKind::WALL_TYPE) group->ActiveAllMapObject(!onlyWalls);
  }
}

// Turning it off shows every group again, except what is in the stock, and so also undoes
// SetActiveWall(true).
void SetActiveReconnaissance(bool show) {
  for (const Group& group : dataList) {
    group->ActiveAllMapObject(!show || group->data->defensiveType != static_cast<int>(CombatUnitEnum::Trap));
  }
  if (!show) return MapMgr::HideBattleIgnoreGrid();
  MapMgr::ShowAllTerrain();
  MapMgr::ShowBattleIgnoreGrid(0);
}

}  // namespace EditFormationModel
