/*
 * Builds three kinds of message in objects that live as long as the program, and passes them to
 * the network manager. In each group the first function clears the message, the next ones fill it
 * and the last one hands it to Report. Filling goes on even when nothing can be sent, as only
 * Report asks CanSendToServer. Two reports of the same kind must not overlap, because they would
 * write into the same message.
 */
#include "game/map/output/stock_messages.h"

#include "game/app/game_mgr.h"
#include "game/common/com_util/wire_records.h"
#include "game/map/output/output_records.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"

namespace MapMgr {
namespace {

network::AddObjectStockDataEvent addObjectStockDataEvent;
network::UpdateObjectPartDataEvent updateObjectPartDataEvent;
network::RemoveObjectStockDataEvent storeDataEvent;

// The server answers each of these with its code alone: 0 takes the change, and any other closes the connection, after
// which the game rolls back.
ServerCallback AddObjectStockEventCallBack() { return {}; }
ServerCallback UpdateObjectPartDataCallBack() { return {}; }
ServerCallback StoreObjectEventCallBack() { return {}; }

void Report(int command, const Schema::Record& message, ServerCallback callBack, std::string label) {
  if (ComUtil::CanSendToServer()) GameMgr::GameNetMgr().CacheSend(command, message, callBack, std::move(label));
}

}  // namespace

// Needed before each report: the output list only grows, so the entries of the last report would
// be sent again.
void Server_AddObjectStockData() { addObjectStockDataEvent.Clear(); }

void Server_AddObjectStockSelf(network::AddObjectStockDataType type, Point point, int id) {
  addObjectStockDataEvent.set_type(type);
  *addObjectStockDataEvent.mutable_object() = ComUtil::ConvertPointToCoordinateData(point, id);
}

// Adds one entry per call, so three articles take three calls.
void Server_AddObjectStockOutput(Article article) { *addObjectStockDataEvent.add_list() = ToCommonItem(article); }

void Server_RequestAddObjectStockObject(std::string label) {
  Report(cmd::AddObjectStockData, addObjectStockDataEvent, AddObjectStockEventCallBack(), std::move(label));
}

void Server_UpdateObjectPartData() { updateObjectPartDataEvent.Clear(); }

void Server_UpdateObjectPartDataAddSelf(network::UpdateObjectPartType type, Loan<MapObject> object) {
  // Records the object as it is now. Changes made to it after this call are not in the message.
  updateObjectPartDataEvent.set_type(type);
  *updateObjectPartDataEvent.mutable_object() = ComUtil::ConverMapObjectToObjectInfo(*object);
}

void Server_RequestUpdateObjectPartObject(std::string label) {
  Report(cmd::UpdateObjectPartData, updateObjectPartDataEvent, UpdateObjectPartDataCallBack(), std::move(label));
}

void Server_StoreReadyObjectData() { storeDataEvent.Clear(); }

void Server_StoreSelfData(Point point, int id) {
  *storeDataEvent.mutable_coordinate() = ComUtil::ConvertPointToCoordinateData(point, id);
}

// Needs a live object, and appends it to those already listed.
void Server_StoreAddObjectData(Loan<MapObject> object) {
  *storeDataEvent.add_addobject() = ComUtil::ConverMapObjectToObjectInfo(*object);
}

void Server_StoreAddMaterial(Article gain) { *storeDataEvent.mutable_material() = ToMaterial(gain); }

void Server_StoreWhetherRemove(bool removed) { storeDataEvent.set_removeobj(removed); }

void Server_RequestStoreObject() {
  Report(cmd::RemoveObjectStockData, storeDataEvent, StoreObjectEventCallBack(), "释放库存");
}

}  // namespace MapMgr
