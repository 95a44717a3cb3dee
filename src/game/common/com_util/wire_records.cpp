/*
 * Turns live map objects, cells and monsters into protobuf records, and tells from the game state
 * whether changes are reported. The converters are layered: small ones fill a cell, a deadline or
 * a monster's attributes, and larger ones embed their results, so a field added to
 * ConvertMapObjectGameDataToMapObjectData reaches each record that carries an object. They read
 * their arguments and return a new message by value. None of them asks the CanSendToServer tests,
 * so that check stays with the caller.
 */
#include "game/common/com_util/wire_records.h"

#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/map/loading/map_grid.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"

namespace ComUtil {
namespace {

// Expresses the end of an object's life on one of two clocks, and sets only the field of that
// clock. An object that has no limited time, or fails CanSurvical, gets a record with neither
// field set.
data::MapObjectTimeData DeadlineOf(const MapObjectGameData& object) {
  data::MapObjectTimeData deadline;
  if (!object.IsLimitedTimePaidObject() || !object.CanSurvical()) return deadline;
  if (object.naturalDeathTableData->recordTimeType == kOnlineTimeOnly) {
    // A point on the player's online clock, not a duration: with 500 seconds online so far and
    // 90.7 left, it is 590.
    deadline.set_onlinetime(PlayerModel::GameData().CumulativeOnlineTimeForSecond() +
                            TruncToInt(object.SurvivalRemainTime()));
  } else {
    deadline.set_timestamp(object.SurvivalTimeStamp());
  }
  return deadline;
}

// Holds the unique id but not Id(), which the callers add as a map key or as the monster id.
data::MonsterAttribute AttributeOf(const MapObjectGameData& monster) {
  data::MonsterAttribute attribute;
  attribute.set_onlyid(monster.onlyID);
  attribute.set_ap(monster.currentAp);
  return attribute;
}

}  // namespace

bool CanSendToServer() { return CanSendToServerForBaseCamp(); }
// The game state has one value, so at most one of these three tests holds at a time. A change made
// in a chapter or a defensive fight needs its own test, since CanSendToServer speaks for the main
// scene alone.
bool CanSendToServerForBaseCamp() { return GameMgr::GetGameState() == GameState::MainScene; }
bool CanSendToServerForDefensive() { return GameMgr::GetGameState() == GameState::FightDefMap; }
bool CanSendToServerForChapter() { return GameMgr::GetGameState() == GameState::ChapterScene; }
bool CampIsCutOff() { return CanSendToServerForBaseCamp() && !GameMgr::GameNetMgr().IsConnected(); }

data::Coordinate ConvertPointToCoordinate(Point point) {
  data::Coordinate cell;
  cell.set_x(point.x);
  cell.set_y(point.y);
  return cell;
}

data::CoordinateData ConvertPointToCoordinateData(Point point, int id) {
  data::CoordinateData cell;
  *cell.mutable_coordinate() = ConvertPointToCoordinate(point);
  cell.set_id(id);
  return cell;
}

// Both -0.4 and 0.4 become 0, so positions on either side of an axis can share a coordinate.
data::UnlimitedCoordinate ConvertVector3ToUnlimitedCoordinate(Vec3 position) {
  data::UnlimitedCoordinate place;
  place.set_x(TruncToInt(position.x));
  place.set_y(TruncToInt(position.y));
  return place;
}

data::MapObjectData ConvertMapObjectGameDataToMapObjectData(const MapObjectGameData& object) {
  data::MapObjectData record;
  record.set_id(object.Id());
  record.set_onlyid(object.onlyID);
  record.set_lefttapcount(object.clickOutputCurrentMount);
  record.set_leftspawncount(object.derivativeCurrentMount);
  record.set_leftcollectcount(object.remainCollectionCount);
  record.set_feedprogress(object.feedProgress);
  // The cast carries the number over unchanged, so both enums must number their states alike.
  record.set_status(static_cast<data::MapObjectStatus>(object.objectStatus));
  *record.mutable_deletetime() = DeadlineOf(object);
  // Calling mutable_fixedoutput() makes the submessage present even when the count is 0.
  record.mutable_fixedoutput()->set_leftcount(object.fixedOutPutAmount);
  record.mutable_fixedoutput()->mutable_rechargetime()->set_timestamp(object.FixedOutPutTimeStamp());
  // Adds up entries of the same id, as a missing key starts at 0: (7, 2) and (7, 3) become a stock
  // of 5 under 7.
  for (const Article& item : object.storeDataList) (*record.mutable_stock())[item.id] += item.count;
  return record;
}

// The cell comes from the caller, so an object can be described without its MapObject.
network::ObjectInfo ConvertObjectInfoData(const MapObjectGameData& object, Point point) {
  network::ObjectInfo info;
  *info.mutable_coordinate() = ConvertPointToCoordinateData(point, object.Id());
  *info.mutable_object() = ConvertMapObjectGameDataToMapObjectData(object);
  return info;
}

network::ObjectInfo ConverMapObjectToObjectInfo(const MapObject& mapObject) {
  return ConvertObjectInfoData(*mapObject.Data(), mapObject.StaticPos());
}

// The unique id here is fixedOutPutOnlyId, not the onlyID that the other object records carry.
data::DefensiveGridInfo ConverMapObjectToFightGridInfo(const MapObject& mapObject) {
  const MapObjectGameData& object = *mapObject.Data();
  data::DefensiveGridInfo info;
  *info.mutable_coordinate() = ConvertPointToCoordinate(mapObject.StaticPos());
  data::DefensiveGridData& cell = *info.mutable_griddata();
  cell.set_onlyid(object.fixedOutPutOnlyId);
  cell.set_repaired(mapObject.IsPurified());
  cell.set_baseid(object.Id());
  cell.set_starttime(object.FixedOutPutTimeStamp());
  cell.set_losses(object.fixedOutPutAmount);
  return info;
}

data::ObjectData ConvertMapObjectToObjectData(const MapObject& mapObject) {
  data::ObjectData record;
  *record.mutable_coordinate() = ConvertPointToCoordinate(mapObject.StaticPos());
  *record.mutable_obj() = ConvertMapObjectGameDataToMapObjectData(*mapObject.Data());
  return record;
}

data::FlyObjectInfo ConvertMapobjectToFlyObjectInfo(const MapObject& mapObject) {
  data::FlyObjectInfo info;
  *info.mutable_coordinate() = ConvertVector3ToUnlimitedCoordinate(mapObject.Data()->mapObjectPos);
  *info.mutable_obj() = ConvertMapObjectGameDataToMapObjectData(*mapObject.Data());
  return info;
}

// Needs basicTableData to be set, for the rarity. Items of the same id are added up, as in an
// object's stock.
data::FloatingInfo ConvertMapObjectGameDataToFloatingInfo(const MapObjectGameData& ball) {
  data::FloatingInfo info;
  for (const Article& item : ball.storeDataList) (*info.mutable_list())[item.id] += item.count;
  info.set_floatingonlyid(ball.trophyBallOnlyId);
  info.set_isserver(ball.fromServer);
  info.set_rarity(ball.basicTableData->rarity);
  return info;
}

data::FloatingInfo ConvertMapObjectToFloatingInfo(const MapObject& ball) {
  return ConvertMapObjectGameDataToFloatingInfo(*ball.Data());
}

data::SingleMonster ConverMapObjectToSingleMonster(const MapObject& monster) {
  data::SingleMonster record;
  record.set_monsterid(monster.Data()->Id());
  *record.mutable_attribute() = AttributeOf(*monster.Data());
  return record;
}

// Monsters with the same Id() share a key, so merging two such records would keep only one of
// them.
data::MonsterInfo ConvertMapObjectGameDataToMonsterInfo(const MapObjectGameData& monster) {
  data::MonsterInfo info;
  (*info.mutable_list())[monster.Id()] = AttributeOf(monster);
  return info;
}

data::MonsterInfo ConverMapObjectToMonsterInfo(const MapObject& monster) {
  const int onlyId = monster.Data()->onlyID;
  data::MonsterInfo info;
  (*info.mutable_list())[onlyId].set_onlyid(onlyId);
  return info;
}

data::WorkData ConvertMapObjectToWorkData(const MapObject& worked, const MapObject* monster) {
  data::WorkData work;
  data::WorkedObject& object = *work.mutable_object();
  object.set_objectid(worked.Data()->Id());
  object.set_onlyid(worked.Data()->onlyID);
  *object.mutable_coordinate() = ConvertPointToCoordinate(worked.StaticPos());
  // Without a worker the monster field is not touched and stays absent.
  if (monster) {
    *work.mutable_monster() = ConverMapObjectToSingleMonster(*monster);
    // The shared converter has filled in the action points; they are dropped here, so the worker
    // is named by its ids alone.
    work.mutable_monster()->mutable_attribute()->clear_ap();
  }
  return work;
}

data::GridInfo ConvertMapGridToGridData(const MapGrid& grid) {
  data::GridInfo info;
  *info.mutable_coordinate() = ConvertPointToCoordinate(grid.GetPoint());
  info.set_state(static_cast<data::GridState>(grid.State()));
  info.set_deadlevel(grid.data->GetRot());
  // An empty cell sends no entity and an unsealed one no lock id, so a reader must test for
  // presence.
  if (grid.entity) *info.mutable_entity() = ConvertMapObjectGameDataToMapObjectData(*grid.entity->Data());
  if (grid.data->sealLock) info.set_lockid(grid.data->sealLock->Id());
  return info;
}

}  // namespace ComUtil
