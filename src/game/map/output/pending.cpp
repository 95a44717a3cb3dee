/*
 * Gives functions from the included headers bodies that do nothing. Those with a result return the
 * default value of its type: false, an empty handle, an empty optional or an empty list. No
 * argument is read, no state changes and nothing is sent, so control comes straight back to the
 * caller. The parameters have no names because the bodies do not use them.
 */
#include "base/pending.h"

#include "game/map/output/blind_boxes.h"
#include "game/map/output/entrances.h"
#include "game/map/output/feeding.h"
#include "game/map/output/output_placement.h"
#include "game/map/output/paid_objects.h"
#include "game/map/output/stock_messages.h"
#include "game/map/output/stored_output.h"
#include "game/map/output/tap_dispatch.h"
#include "game/map/output/tap_output.h"

// Stands outside MapMgr because OutputReturnData is declared in the global namespace.
PENDING void OutputReturnData::AddNumericalInGame() const {}

namespace MapMgr {

// From here on each parameter list has to match its header. Within the namespace, a different list
// would define a new overload and leave the declared function without this body.
PENDING void OpenBlindBox(Loan<MapObject>) {}
PENDING Loan<MapObject> FindBlindBoxEntity(const MapObjectGameData&) { return {}; }
PENDING void InitBlindBoxMgrData() {}
PENDING void ClearBlindBoxEntity() {}
// False tells ClickInPeriodTimeLiftUp that the tap was not handled, so it tries the next handler.
PENDING bool ClickEntrance(Loan<MapObject>) { return {}; }
PENDING Loan<MapObject> GetEntranceEntity(int) { return {}; }
PENDING Loan<MapObject> FindEntranceEntity(const MapObjectGameData&) { return {}; }
PENDING void InitEntranceMgrData() {}
// The empty braces make an optional without a value, which is not the same as one that holds 0.
PENDING std::optional<int> CanBeUsedAsFood(int, int) { return {}; }
PENDING bool DragEnForFeedBehaviorResponse(int, Loan<MapObject>, Point) { return {}; }
PENDING bool FedMapObject(int, Loan<MapObject>) { return {}; }
PENDING Loan<MapObject> FindFeedEntity(const MapObjectGameData&) { return {}; }
PENDING void InitFeedMgrData() {}
// The default result has the type None and empty lists.
PENDING OutputReturnData OutputSceneObjectList(const std::vector<Article>&, Vec3, bool) { return {}; }
// This overload differs from the one above only by the list of empty points, so both need a body
// of their own.
PENDING OutputReturnData OutputSceneObjectList(const std::vector<Article>&, const std::vector<Point>&, Vec3, bool) {
  return {};
}
PENDING OutputReturnData OutputDerivativeSceneObjectList(Loan<MapObject>, const std::vector<Article>&, Vec3, bool,
                                                         int) {
  return {};
}
PENDING OutputReturnData OutputOneSceneObject(Article, Vec3, bool) { return {}; }
PENDING OutputReturnData OnlyAddGameSuppliesList(const std::vector<Article>&, Vec3, bool) { return {}; }
PENDING Loan<MapObject> OutputOneMapObject(int, const OutputAttachData&) { return {}; }
PENDING void ShowNoPostionTip(const OutputReturnData&) {}
PENDING std::vector<Article> MergeSameID(const std::vector<Article>&) { return {}; }
PENDING Vec3 GetWorldPosByPointCenter(Point) { return {}; }
PENDING void ClickInLockObject(Loan<MapObject>) {}
PENDING void ClickPrayingDevice(Loan<MapObject>) {}
PENDING void Event_TreasureChestInteractionComplete(bool, int, Loan<MapObject>) {}
PENDING void Event_SpecialBallInteractionComplete(bool, int, Loan<MapObject>) {}
PENDING void Event_PrayingDeviceRainhandle(bool, int, Loan<MapObject>) {}
PENDING void Event_PrayingForRain(bool, Loan<MapObject>) {}
PENDING void Event_BuyTreasureOver(Loan<MapObject>) {}
// The functions of the three message groups neither fill nor send anything here.
PENDING void Server_AddObjectStockData() {}
PENDING void Server_AddObjectStockSelf(network::AddObjectStockDataType, Point, int) {}
PENDING void Server_AddObjectStockOutput(Article) {}
PENDING void Server_RequestAddObjectStockObject(std::string) {}
PENDING void Server_UpdateObjectPartData() {}
PENDING void Server_UpdateObjectPartDataAddSelf(network::UpdateObjectPartType, Loan<MapObject>) {}
PENDING void Server_RequestUpdateObjectPartObject(std::string) {}
PENDING void Server_StoreReadyObjectData() {}
PENDING void Server_StoreSelfData(Point, int) {}
PENDING void Server_StoreAddObjectData(Loan<MapObject>) {}
PENDING void Server_StoreAddMaterial(Article) {}
PENDING void Server_StoreWhetherRemove(bool) {}
PENDING void Server_RequestStoreObject() {}
// False is also the answer for an object without stock, so the tap goes on to
// ClickInSpecificObject.
PENDING bool ClickStoreObject(Loan<MapObject>) { return {}; }
PENDING bool ChangeTrophyBall(Loan<MapObject>) { return {}; }
PENDING void ClickInPeriodTimeLiftUp(Loan<MapObject>) {}
PENDING void DoubleClick(Loan<MapObject>) {}
PENDING void ClickUpgradeMapObject(Loan<MapObject>) {}
PENDING void DragFlyObjectToMove(Loan<MapObject>) {}
PENDING void ClickOutput(Loan<MapObject>) {}
// An empty list stands for no articles, so a loop over it does nothing.
PENDING std::vector<Article> ObjectOutput(const TapEventTableData&) { return {}; }
PENDING std::vector<Article> NumericalValueOutput(const TapEventTableData&) { return {}; }
// Takes a Ref to the data, where its neighbours take a Loan of the object.
PENDING void Event_ClickOutputRechargeTimerOver(Ref<MapObjectGameData>) {}
PENDING Loan<MapObject> FindClickOutputEntity(const MapObjectGameData&) { return {}; }
PENDING bool ClickOutputCanStartUp(Loan<MapObject>) { return {}; }
PENDING void ResetClickOutputData() {}
PENDING void ClearClickOutputEntity() {}

}  // namespace MapMgr
