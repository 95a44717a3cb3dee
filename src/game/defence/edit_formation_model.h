// The formation editor's working layout: where each building of the defence map stands, or that it is in the stock.
#pragma once

#include <vector>

#include "base/event.h"
#include "game/map/model/map_fwd.h"

struct EditFormationCacheData;
struct MapObjectTableData;

/// One building.
struct EditFormationOneMapObjectData {
  int id = 0;
  /// Hidden, and on no cell. A building that is being dragged keeps what it had.
  bool enterStock = false;
  Loan<MapObject> mapObject;
  /// Its anchor when the editor opened.
  Point basePoint;
  /// The walls that a link piece joined then.
  std::vector<Ref<MapGrid>> linkMapObject;

  EditFormationCacheData CacheData() const;
};

/// The buildings of one object id.
struct EditFormationMapObjectData {
  Ref<const MapObjectTableData> data;
  std::vector<Ref<EditFormationOneMapObjectData>> dataList;

  /// The first that is in the stock, if any.
  Ref<EditFormationOneMapObjectData> GetOneEditFormationMapObject() const;
  /// The one of that object, if any.
  Ref<EditFormationOneMapObjectData> GetOneEditFormationForMapObject(const Loan<MapObject>& mapobject) const;
  /// How many are in the stock.
  int GetCanUseForUICount() const;
  /// Those in the stock stay hidden.
  void ActiveAllMapObject(bool show) const;
};

namespace EditFormationModel {

using Record = Ref<EditFormationOneMapObjectData>;
using Group = Ref<EditFormationMapObjectData>;

/// The stock has changed.
inline Event<> Event_EditFormationRefresh;
/// The server has answered a completed edit, with whatever code.
inline Event<> Event_EditFinish;
/// A cancelled edit has been undone.
inline Event<> Event_EeductionPostionFinish;

/// Whether the editor is open.
bool StartOperation();
void SetStartOperation(bool editing);
/// A view filter is on: nothing can be dragged, and no fan opens.
inline bool restrictedOperation = false;

// The layout
/// Takes the snapshot.
void GetDefensiveSenceMapObject();
void TakeOutAllMapObject();
/// Puts one building into the stock.
void RemoveOneMapObjectFormMap(Loan<MapObject> object);
/// Puts everything back as the snapshot has it.
void EeductionPostion();
/// Sends the layout.
void Server_EditFightMapEvent();
/// The map manager tells of every object that comes or goes.
void AddAndRemoveWallLink(bool addOrHide, Loan<MapObject> object);

std::vector<Record> AllRecords();
Record GetOperationEditFormationMapObject(const Loan<MapObject>& object);
/// The link pieces that are on the map now.
const std::vector<Loan<MapObject>>& WallLinks();
/// The groups that have a building in the stock.
std::vector<Group> GetRefreshList();
bool IsExistEnterTheSceneMapObject();
bool IsAllEnterTheSceneMapObject();

/// Frees the building's cells; it stays in sight.
void Lift(const Record& record);
void Place(const Record& record, Point anchor);

// The view filters
void SetActiveWall(bool onlyWalls);
/// What an attacker would see.
void SetActiveReconnaissance(bool show);

// An interrupted edit (edit_formation_cache.cpp)
/// Whether one has been loaded, and can be continued.
bool HasCacheData();
void LoadCacheData();
/// Stores the layout while the editor is open. Editing goes on.
void SaveCacheData();
void DeleteCacheData();
/// Rebuilds the loaded layout. Everything must be in the stock.
void WriteCacheDataInSenceMapObject();

// Dragging (edit_formation_drag.cpp)
/// The building under the finger, and then the one that follows it.
inline Loan<MapObject> dragObject;
void ConnectDrag();
/// A finger has come down on the object.
void DragCheck(Loan<MapObject> object);
/// Takes a building out of the stock, under the finger.
void DragStart(const Record& record);
/// Every frame while the editor is open.
void UpdateDrag();
/// Sends a dragged building back to where it came from.
void AbandonDrag();

}  // namespace EditFormationModel
