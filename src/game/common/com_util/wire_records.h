// Map objects in the form in which the server is told of them.
#pragma once

#include "game/map/model/map_fwd.h"
#include "network.pb.h"

namespace ComUtil {

/// Changes to the map are reported only in the base camp.
bool CanSendToServer();

data::CoordinateData ConvertPointToCoordinateData(Point point, int id);
data::MapObjectData ConvertMapObjectGameDataToMapObjectData(const MapObjectGameData& object);
/// With its anchor cell.
network::ObjectInfo ConverMapObjectToObjectInfo(const MapObject& mapObject);
data::SingleMonster ConverMapObjectToSingleMonster(const MapObject& monster);

data::DefensiveGridInfo ConverMapObjectToFightGridInfo(const MapObject& mapObject);

data::FlyObjectInfo ConvertMapobjectToFlyObjectInfo(const MapObject& mapObject);
data::FloatingInfo ConvertMapObjectGameDataToFloatingInfo(const MapObjectGameData& ball);

}  // namespace ComUtil
