// Tells the server of changes to the base camp's map, through the outbox unless a function says otherwise.
#pragma once

#include <string>
#include <vector>

#include "game/map/model/map_fwd.h"
#include "network.pb.h"

namespace BaseCampModel {

void SendBaseCampUnlockTerrainEvent(int id);
/// Asks directly, and calls back only if the server agrees.
void SendDefSceneUnlockTerrainEvent(int id, Action callback);
void SendMoveObjectEvent(const network::MoveObject& move);
void SendAddedFloatingEvent(data::FloatingSourceType type, const data::FloatingInfo& info);

// These send nothing outside the base camp.

/// `needValue` is what this step adds. Curing a limited-time paid object also starts its life time.
void SendUpdateTerrainEvent(int x, int y, int needValue, data::GridState state);
/// Either record may be null.
void SendAddedObjectEvent(network::AddObjectType type, const network::ObjectInfo* info,
                          const data::FlyObjectInfo* flyInfo, std::string tag = {});
void SendDeleteObjectEvent(network::DeleteObjectType type, const std::vector<Loan<MapObject>>& mapObjects);
/// What a loot ball has given out.
void SendUpdateFloatingEvent(bool isDelete, const Ref<MapObjectGameData>& ball,
                             const std::vector<Loan<MapObject>>& mapObjects,
                             const std::vector<Loan<MapObject>>& monsters, int foodCount);
/// A shown object's collections have recharged.
void SendCollectRefill(int id, int onlyId);

}  // namespace BaseCampModel
