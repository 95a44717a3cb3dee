// Map objects and cells in the form in which the server is told of them.
#pragma once

#include "base/geometry.h"
#include "game/map/model/map_fwd.h"
#include "network.pb.h"

namespace ComUtil {

// Whether changes to the current map are reported. Those to a visited map or in a battle never are.

/// The same as the next.
bool CanSendToServer();
bool CanSendToServerForBaseCamp();
bool CanSendToServerForDefensive();
bool CanSendToServerForChapter();
constexpr bool CanSendToServerForSecret() { return false; }
/// On the base camp while the game connection is down: a change of the camp that came now would be dropped from the
/// outbox, and the reconnection that follows brings the server's game data in its place. A timer's change whose local
/// half the game data would not take back waits for the connection.
bool CampIsCutOff();

data::Coordinate ConvertPointToCoordinate(Point point);
data::CoordinateData ConvertPointToCoordinateData(Point point, int id);
/// Cut toward zero.
data::UnlimitedCoordinate ConvertVector3ToUnlimitedCoordinate(Vec3 position);

data::MapObjectData ConvertMapObjectGameDataToMapObjectData(const MapObjectGameData& object);
network::ObjectInfo ConvertObjectInfoData(const MapObjectGameData& object, Point point);
// These three carry its anchor cell.
network::ObjectInfo ConverMapObjectToObjectInfo(const MapObject& mapObject);
data::DefensiveGridInfo ConverMapObjectToFightGridInfo(const MapObject& mapObject);
data::ObjectData ConvertMapObjectToObjectData(const MapObject& mapObject);
/// With its world position.
data::FlyObjectInfo ConvertMapobjectToFlyObjectInfo(const MapObject& mapObject);

/// A loot ball and what it holds.
data::FloatingInfo ConvertMapObjectGameDataToFloatingInfo(const MapObjectGameData& ball);
data::FloatingInfo ConvertMapObjectToFloatingInfo(const MapObject& ball);

data::SingleMonster ConverMapObjectToSingleMonster(const MapObject& monster);
/// Keyed by its id.
data::MonsterInfo ConvertMapObjectGameDataToMonsterInfo(const MapObjectGameData& monster);
/// Keyed by its unique id, and without its action points.
data::MonsterInfo ConverMapObjectToMonsterInfo(const MapObject& monster);
/// `monster` is the worker, and may be null.
data::WorkData ConvertMapObjectToWorkData(const MapObject& worked, const MapObject* monster);

data::GridInfo ConvertMapGridToGridData(const MapGrid& grid);

}  // namespace ComUtil
