// Reports what happens to an object's stock and state. Outside the base camp nothing is sent.
// Each message is started, filled and sent by the functions of its group, in the order in which they stand.
#pragma once

#include <string>

#include "game/map/model/map_fwd.h"
#include "network.pb.h"
#include "tables/article.h"

namespace MapMgr {

// Articles have joined an object's stock.

void Server_AddObjectStockData();
void Server_AddObjectStockSelf(network::AddObjectStockDataType type, Point point, int id);
void Server_AddObjectStockOutput(Article article);
void Server_RequestAddObjectStockObject(std::string label);

// A part of an object's state has been renewed.

void Server_UpdateObjectPartData();
void Server_UpdateObjectPartDataAddSelf(network::UpdateObjectPartType type, Loan<MapObject> object);
void Server_RequestUpdateObjectPartObject(std::string label);

// An object has released its stock onto the map.

void Server_StoreReadyObjectData();
void Server_StoreSelfData(Point point, int id);
void Server_StoreAddObjectData(Loan<MapObject> object);
/// The message holds one gain: a later one replaces it.
void Server_StoreAddMaterial(Article gain);
void Server_StoreWhetherRemove(bool removed);
void Server_RequestStoreObject();

}  // namespace MapMgr
