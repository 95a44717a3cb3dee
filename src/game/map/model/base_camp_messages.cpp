/*
 * Turns changes of the base camp's map into protocol events and hands them to the net manager.
 * Nearly all functions fill one event and queue it with CacheSend; the unlock of defence terrain
 * uses Send instead and waits for its reply. The functions that report terrain, objects, loot
 * balls or collections first ask ComUtil::CanSendToServer and drop the change when it refuses,
 * while the two unlocks, the move and the added floating object go out without that test. Curing a
 * cell can also change the object itself, because the life time whose deadline is sent starts
 * there.
 */
#include "game/map/model/base_camp_messages.h"
#include "game/common/reply_errors.h"

#include "base/debug.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/wire_records.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/store/map_db_writer.h"
#include "game/map/view/map_object.h"
#include "game/weather/weather_model.h"
#include "net/net_mgr.h"
#include "schema/member_name.h"

namespace BaseCampModel {
namespace {

/// Gives the deadline that the server is to keep.
data::MapObjectTimeData StartLifeTime(MapObject& object) {
  // Relies on the tests behind `startsLife` in SendUpdateTerrainEvent, since naturalDeathTableData
  // is read here without a null test.
  MapObjectGameData& record = *object.Data();
  // The top of the range is taken, not a random value: 60 to 90 gives 90 seconds. A row without a
  // range gives 0.
  const int seconds = TruncToInt(record.naturalDeathTableData->liveTime.value_or(Range{}).max);
  data::MapObjectTimeData deadline;
  // An object that ages only online gets its deadline as a total of online seconds: at 5000 s
  // online and a life of 90 s, it is 5090. LoadBaseCampGameDataFromServer subtracts the current
  // total again to find what is left.
  if (record.naturalDeathTableData->recordTimeType == kOnlineTimeOnly) {
    deadline.set_onlinetime(PlayerModel::GameData().CumulativeOnlineTimeForSecond() + seconds);
  } else {
    // The seconds are widened before the multiplication, because 30 days are already 2,592,000,000
    // ms, too many for 32 bits.
    deadline.set_timestamp(TimerMgr::TimestampMillisecond() + std::int64_t{seconds} * kMsPerSecond);
  }
  record.SetSurvivalRemainTime(seconds);
  if (record.CanSurvivalTime()) record.StartSurvivalTurnOnTheTimer(WeatherModel::WeatherChange());
  object.InitSurvival();
  return deadline;
}

/// Calls back once the server has unlocked the land; any other code is logged, and closes the connection.
ServerCallback SendDefSceneUnlockTerrainEventCallback(Action callback) {
  return OnReply(std::move(callback)).OnError(LogReplyError);
}

/// The server answers a change of a trophy ball with its code alone.
ServerCallback UpdateFloatingCallback() { return {}; }

}  // namespace

void SendBaseCampUnlockTerrainEvent(int id) {
  network::UnlockTerrainEvent event;
  event.set_id(id);
  GameMgr::GameNetMgr().CacheSend(cmd::UnlockTerrain, event);
}

void SendDefSceneUnlockTerrainEvent(int id, Action callback) {
  network::UnlockDefensiveTerrainEvent event;
  event.set_foggyid(id);
  GameMgr::GameNetMgr().Send(cmd::UnlockDefensiveTerrain, event,
                             SendDefSceneUnlockTerrainEventCallback(std::move(callback)), "解锁防守地形锁定块");
}

void SendMoveObjectEvent(const network::MoveObject& move) {
  network::MoveObjectEvent event;
  *event.add_movelist() = move;
  GameMgr::GameNetMgr().CacheSend(cmd::MoveObject, event);
}

void SendAddedFloatingEvent(data::FloatingSourceType type, const data::FloatingInfo& info) {
  network::AddFloatingEvent event;
  event.set_sourcetype(type);
  *event.mutable_addfloating() = info;
  GameMgr::GameNetMgr().CacheSend(cmd::AddFloating, event);
}

void SendUpdateTerrainEvent(int x, int y, int needValue, data::GridState state) {
  if (!ComUtil::CanSendToServer()) return;
  const Point point{x, y};
  const Loan<MapObject> object = MapMgr::GetEntity(point);
  // The step must cure the cell, and the cell must be the object's own position. Without the
  // position test, curing another cell of a large object would start its life again.
  const bool startsLife = state == data::GridStateUnlockAndCured && object && object->StaticPos() == point &&
                          object->Data()->IsLimitedTimePaidObject() && object->Data()->CanSurvical();
  network::CureTerrainEvent event;
  *event.mutable_coordinate() = ComUtil::ConvertPointToCoordinateData(point, object ? object->Data()->Id() : 0);
  event.set_curevalue(needValue);
  event.set_state(state);
  *event.mutable_deletetime() = startsLife ? StartLifeTime(*object) : data::MapObjectTimeData();
  GameMgr::GameNetMgr().CacheSend(cmd::CureTerrain, event);
}

void SendAddedObjectEvent(network::AddObjectType type, const network::ObjectInfo* info,
                          const data::FlyObjectInfo* flyInfo, std::string tag) {
  if (!ComUtil::CanSendToServer()) return;
  network::AddObjectEvent event;
  // A flying object overrides the type that the caller passed.
  event.set_type(flyInfo ? network::AddObjectTypeFlyObject : type);
  if (info) *event.add_objectlist() = *info;
  if (flyInfo) *event.add_flyobjectlist() = *flyInfo;
  GameMgr::GameNetMgr().CacheSend(cmd::AddObject, event, {}, std::move(tag));
}

void SendDeleteObjectEvent(network::DeleteObjectType type, const std::vector<Loan<MapObject>>& mapObjects) {
  if (!ComUtil::CanSendToServer()) return;
  network::DeleteObjectEvent event;
  event.set_type(type);
  // The list must hold no null entries; each object is named by its position and id, so this has
  // to run while its record is still there.
  for (const Loan<MapObject>& object : mapObjects) {
    *event.add_objectlist() = ComUtil::ConvertPointToCoordinateData(object->StaticPos(), object->Data()->Id());
  }
  GameMgr::GameNetMgr().CacheSend(cmd::DeleteObject, event);
}

void SendUpdateFloatingEvent(bool isDelete, const Ref<MapObjectGameData>& ball,
                             const std::vector<Loan<MapObject>>& mapObjects,
                             const std::vector<Loan<MapObject>>& monsters, int foodCount) {
  // Outside the base camp the change of the ball is only logged, and nothing is queued for later.
  if (!ComUtil::CanSendToServer()) {
    Debug::Log("战利品球更新部分： 如其他场景下需要和服务器交互的话在此处进行逻辑补全");
    return;
  }
  network::UpdateFloatingEvent event;
  event.set_onlyid(ball->trophyBallOnlyId);
  event.set_isserver(ball->fromServer);
  event.set_delete_(isDelete);
  event.set_addmoney(foodCount);
  // Objects and creatures travel as different records, so a creature belongs in `monsters` and not
  // in `mapObjects`.
  for (const Loan<MapObject>& object : mapObjects) {
    network::ObjectInfo& added = *event.add_addobject();
    added = ComUtil::ConverMapObjectToObjectInfo(*object);
    added.mutable_coordinate()->clear_id();  // in this message only the record names the object
  }
  for (const Loan<MapObject>& monster : monsters) {
    *event.add_addmonster() = ComUtil::ConverMapObjectToSingleMonster(*monster);
  }
  GameMgr::GameNetMgr().CacheSend(cmd::UpdateFloating, event, UpdateFloatingCallback(), "更新战利品球");
}

void SendCollectRefill(int id, int onlyId) {
  // One null covers both refusals: the scene may not send, in which case no lookup is made, or the
  // object is not found.
  const Loan<MapObject> object = ComUtil::CanSendToServer() ? MapMgr::GetMapObjectByIdAndOnlyId(id, onlyId) : nullptr;
  if (!object) return;
  network::UpdateObjectPartDataEvent event;
  event.set_type(network::UpdateObjectPartTypeCollect);
  *event.mutable_object() = ComUtil::ConverMapObjectToObjectInfo(*object);
  GameMgr::GameNetMgr().CacheSend(cmd::UpdateObjectPartData, event);
  // The server hears of the full count, and the local row loses the recharge's end with it; after the report, so
  // that a death before the report leaves the row with the recharge that is over, which the next login ends again.
  MapMgr::SaveEntityRowNow(*object);
}

}  // namespace BaseCampModel
