#include "game/common/com_util/wire_records.h"

#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace ComUtil {
namespace {

data::MapObjectTimeData DeadlineOf(const MapObjectGameData& object) {
  data::MapObjectTimeData deadline;
  if (!object.IsLimitedTimePaidObject() || !object.CanSurvical()) return deadline;
  if (object.naturalDeathTableData->recordTimeType == kOnlineTimeOnly) {
    deadline.set_onlinetime(PlayerModel::GameData().CumulativeOnlineTimeForSecond() +
                            TruncToInt(object.SurvivalRemainTime()));
  } else {
    deadline.set_timestamp(object.SurvivalTimeStamp());
  }
  return deadline;
}

}  // namespace

bool CanSendToServer() { return GameMgr::GetGameState() == GameState::MainScene; }

data::CoordinateData ConvertPointToCoordinateData(Point point, int id) {
  data::CoordinateData cell;
  cell.mutable_coordinate()->set_x(point.x);
  cell.mutable_coordinate()->set_y(point.y);
  cell.set_id(id);
  return cell;
}

data::MapObjectData ConvertMapObjectGameDataToMapObjectData(const MapObjectGameData& object) {
  data::MapObjectData record;
  record.set_id(object.Id());
  record.set_onlyid(object.onlyID);
  record.set_lefttapcount(object.clickOutputCurrentMount);
  record.set_leftspawncount(object.derivativeCurrentMount);
  record.set_leftcollectcount(object.remainCollectionCount);
  record.set_status(static_cast<data::MapObjectStatus>(object.objectStatus));
  *record.mutable_deletetime() = DeadlineOf(object);
  record.mutable_fixedoutput()->set_leftcount(object.fixedOutPutAmount);
  record.mutable_fixedoutput()->mutable_rechargetime()->set_timestamp(object.FixedOutPutTimeStamp());
  for (const Article& item : object.storeDataList) (*record.mutable_stock())[item.id] += item.count;
  return record;
}

network::ObjectInfo ConverMapObjectToObjectInfo(const MapObject& mapObject) {
  network::ObjectInfo info;
  *info.mutable_coordinate() = ConvertPointToCoordinateData(mapObject.StaticPos(), mapObject.Data()->Id());
  *info.mutable_object() = ConvertMapObjectGameDataToMapObjectData(*mapObject.Data());
  return info;
}

data::SingleMonster ConverMapObjectToSingleMonster(const MapObject& monster) {
  data::SingleMonster record;
  record.set_monsterid(monster.Data()->Id());
  record.mutable_attribute()->set_onlyid(monster.Data()->onlyID);
  record.mutable_attribute()->set_ap(monster.Data()->currentAp);
  return record;
}

}  // namespace ComUtil
