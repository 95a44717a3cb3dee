/*
 * Places what spawners bring forth and what withering objects leave behind, each when a countdown
 * kept in the object's game data runs out. Listing an object subscribes the handler of its
 * countdown; unlisting it stops the countdown and unsubscribes. A spawner's expiry rolls and
 * places the output, reports it and then sets up the next countdown. A withering object is locked,
 * copied and removed before its remains are placed, and the copy is handed to the death animation.
 * The server reports are filled along the way and go out once the placing is done.
 */
#include "game/creatures/spawners.h"

#include "base/debug.h"
#include "game/common/com_util/wire_records.h"
#include "game/creatures/creature_util.h"
#include "game/creatures/object_lists.h"
#include "game/creatures/purifying_devices.h"
#include "game/map/land/resident_queries.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/merge/pausing_statuses.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/output_placement.h"
#include "game/map/output/output_records.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"
#include "game/tasks/task_mgr.h"
#include "game/weather/weather_model.h"
#include "tables/rolls.h"

namespace MapMgr {
namespace {

bool IsSunny() { return WeatherModel::Weather() == WeatherEnum::SunnyDay; }

/// Rolls that fail are left out.
std::vector<Article> RollOutputs(std::string_view output, const std::optional<Range>& count) {
  std::vector<Article> items;
  // A drawn count of 3 with one failed roll gives two articles. Each has amount 1, and the same id
  // rolled twice stays two entries, so that every piece is placed by itself.
  for (int left = TableDataMgr::GetRandomValue(count); left > 0; --left) {
    if (const auto row = TableDataMgr::RandomOutput(output)) items.push_back({row->id, 1});
  }
  return items;
}

// Serves both reports, since each has a repeated `addobject` field.
template <class Report>
void ListPlaced(const OutputReturnData& output, Report& report) {
  for (const Loan<MapObject>& placed : output.buildGridEntityList) {
    *report.add_addobject() = ComUtil::ConverMapObjectToObjectInfo(*placed);
  }
}

// The reports of a spawn and of a death, filled as the objects are placed. Sent from the base camp only.

void Server_AddDerivativePostion(const MapObject& spawner, network::SpawnObjectEvent& derivativeSendData) {
  *derivativeSendData.mutable_coordinate() = CoordinateOf(spawner);
}

network::SpawnObjectEvent Server_ReadyDerivativeData(const MapObject& spawner) {
  network::SpawnObjectEvent derivativeSendData;
  Server_AddDerivativePostion(spawner, derivativeSendData);
  return derivativeSendData;
}

void Server_AddDerivativeOutPutObject(const OutputReturnData& output, network::SpawnObjectEvent& derivativeSendData) {
  ListPlaced(output, derivativeSendData);
}

/// What found no room, and waits in the spawner.
void Server_AddDerivativeExtrasData(const Article& unplaced, network::SpawnObjectEvent& derivativeSendData) {
  *derivativeSendData.add_list() = ToCommonItem(unplaced);
}

void Server_RequestDerivativeObject(const network::SpawnObjectEvent& derivativeSendData) {
  ReportToServer(cmd::SpawnObject, derivativeSendData, "衍生");
}

void Server_AddSurvivalPostion(const MapObject& object, network::DieOutObjectEvent& survivalSendData) {
  *survivalSendData.mutable_object() = CoordinateOf(object);
}

// To be called while the object still stands, because the report is sent only after its removal.
network::DieOutObjectEvent Server_ReadySurvivalData(const MapObject& object) {
  network::DieOutObjectEvent survivalSendData;
  Server_AddSurvivalPostion(object, survivalSendData);
  return survivalSendData;
}

void Server_AddSurvivalOutPutObject(const OutputReturnData& output, network::DieOutObjectEvent& survivalSendData) {
  ListPlaced(output, survivalSendData);
}

void Server_RequestSurvivalObject(const network::DieOutObjectEvent& survivalSendData) {
  ReportToServer(cmd::DieOutObject, survivalSendData, "消亡");
}

// Spawning

void DerivativeOutputData(const Loan<MapObject>& spawner, bool followsWeather) {
  // Leaves the spawner's data untouched unless something was really put out; the next countdown is
  // GoOnDerivative's.
  MapObjectGameData& data = *spawner->Data();
  const SpawnEventTableData& rule = *data.spawnData;
  // The weather's own output needs both a spawner that follows the weather and a day that is not
  // sunny. On a sunny day such a spawner rolls from the ordinary output.
  const std::vector<Article> items =
      RollOutputs(followsWeather && !IsSunny() ? rule.weatherOutput : rule.output, rule.outputCount);
  // Returning here, or below when the placing yields nothing, costs the spawner none of its
  // remaining spawns.
  if (items.empty()) return;
  const OutputReturnData output =
      OutputDerivativeSceneObjectList(spawner, items, spawner->GetNode().Position(), false, rule.radius);
  if (output.outputResultType == OutputResultEnum::None) return;

  // An unlimited spawner keeps the marker value instead of counting. A limited one goes from 3 to
  // 2, and the test above zero holds it at 0, where DerivativeTimerOverEvent no longer spawns.
  if (rule.spawnCount == kUnlimitedCount) {
    data.derivativeCurrentMount = kUnlimitedCount;
  } else if (data.derivativeCurrentMount > 0) {
    --data.derivativeCurrentMount;
  }
  data.StopDerivativeTimer();

  network::SpawnObjectEvent derivativeSendData = Server_ReadyDerivativeData(*spawner);
  Server_AddDerivativeOutPutObject(output, derivativeSendData);
  // Articles without room are not lost: they join the spawner's store, and the report names them
  // so that the server learns of them too.
  for (const Article& unplaced : output.notPutInList) {
    data.storeDataList.push_back(unplaced);
    Server_AddDerivativeExtrasData(unplaced, derivativeSendData);
  }
  spawner->PlayDerivativeAnimation(output.buildMapObject,
                                   followsWeather ? WeatherModel::Weather() : WeatherEnum::SunnyDay);
  // Sent only after the loop above, so that one report holds both the placed and the stored
  // articles.
  Server_RequestDerivativeObject(derivativeSendData);
  output.AddNumericalInGame();
}

// Sets up the next countdown, or closes the bar if the data allows no further spawn. The full time
// must be stored first, since both the remaining time and the bar are taken from it.
void GoOnDerivative(MapObject& spawner) {
  MapObjectGameData& data = *spawner.Data();
  if (!data.CanGoOnDerivative()) return spawner.CloseDerivativeProgressBar();
  // A time given for the present weather takes precedence; without one, the time is drawn from the
  // row's interval.
  const std::optional<int> inThisWeather = data.DerivativeAffectedByTheWeather(WeatherModel::Weather());
  data.derivativeDerMaxTime = inThisWeather ? *inThisWeather : TableDataMgr::GetRandomValue(data.spawnData->interval);
  data.SetDerivativeRemainTime(data.derivativeDerMaxTime);
  data.StartDerivativeTurnOnTheTimer(WeatherModel::WeatherChange());
  spawner.OpenDerivativeBar(data.derivativeTimeForm, data.derivativeDerMaxTime);
}

// Gets only the data, so the spawner has to be looked up and may be gone by now. A count of 0 ends
// the matter before that, and no new countdown starts.
void DerivativeTimerOverEvent(Ref<MapObjectGameData> data) {
  if (data->derivativeCurrentMount == 0) return;
  const Loan<MapObject> spawner = FindDerivativeEntity(*data);
  if (!spawner) return;
  const bool followsWeather = data->DerivativeAffectedByTheWeather(WeatherModel::Weather()).has_value();
  // A spawner without an interval still spawns in a weather that has a time for it. With neither,
  // the output is skipped.
  if (followsWeather || data->spawnData->interval) DerivativeOutputData(spawner, followsWeather);
  GoOnDerivative(*spawner);
}

// Withering

MapObjectList SurvivalOutput(const MapObjectGameData& dead, Point cell, network::DieOutObjectEvent& survivalSendData) {
  const NaturalDeathTableData& rule = *dead.naturalDeathTableData;
  // Without an output count, the object leaves a single creature, chosen by the dead object's id;
  // 0 means that there is none, and the remains are empty.
  if (!rule.outputCount) {
    const int creature = GetAllMonsterFromBaseCampCache(dead.Id());
    if (creature == 0) return {};
    return OutputOneSceneObject({creature, 1}, GetWorldPosByPoint(cell), true).buildMapObject;
  }

  const bool inItsWeather = !IsSunny() && dead.SurvivalAffectedByTheWeather(WeatherModel::Weather());
  MapObjectList remains;
  // Each article is placed by its own call around the same cell, and the results are gathered into
  // one list for the death animation.
  for (const Article& item : RollOutputs(inItsWeather ? rule.weatherOutput : rule.output, rule.outputCount)) {
    const OutputReturnData output = OutputOneSceneObject(item, GetWorldPosByPoint(cell), true);
    Server_AddSurvivalOutPutObject(output, survivalSendData);
    std::ranges::copy(output.buildMapObject, std::back_inserter(remains));
    output.AddNumericalInGame();
  }
  return remains;
}

/// Gives what the object leaves behind.
MapObjectList DisappearAnimationFinish(const Loan<MapObject>& object) {
  // The data and the cell are fetched before RemoveOneMapObject, because the task update, the
  // choice of remains and their placing still need them.
  const Ref<MapObjectGameData> data = object->Data();
  if (data->IsHolyWaterSprayCan()) SprayBeforeWithering(object);
  network::DieOutObjectEvent survivalSendData = Server_ReadySurvivalData(*object);
  const Point cell = object->StaticPos();
  ReturnToIdle(object);
  TaskMgr::UpdateTask(TaskType::Item_Aoto_WitherUp, data->basicTableData, 1);
  RemoveOneMapObject(object);

  MapObjectList remains = SurvivalOutput(*data, cell, survivalSendData);
  Server_RequestSurvivalObject(survivalSendData);
  return remains;
}

void SurvivalTimerOverEvent(Ref<MapObjectGameData> data) {
  if (const Loan<MapObject> object = FindSurvivalMapObject(*data)) Dead(object);
}

}  // namespace

void AddDerivativeEntityToList(Loan<MapObject> object) {
  // Subscribes only if the list took the object. A second subscription would make one expiry spawn
  // twice.
  if (derivativeEntityList.Add(object)) object->Data()->DerivativeTimerOverEvent.Add(DerivativeTimerOverEvent);
}

void RemoveDerivativeEntityToList(Loan<MapObject> object) {
  if (!derivativeEntityList.Remove(object)) return;
  object->Data()->StopDerivativeTimer();
  object->Data()->DerivativeTimerOverEvent.Remove(DerivativeTimerOverEvent);
  object->CloseDerivativeProgressBar();
}

void AddSurvivalEntityToList(Loan<MapObject> object) {
  // Tied to the list in the same way, so that one expiry calls Dead once.
  if (survivalEntityDict.Add(object)) object->Data()->SurvivalTimerOverEvent.Add(SurvivalTimerOverEvent);
}

void RemoveSurvivalEntityToList(Loan<MapObject> object) {
  // No error: a paid object that has been bought was never listed.
  if (!survivalEntityDict.Contains(object))
    return Debug::LogI("移除消亡管理类中不存在的点击物体" + object->MapObjectName());
  survivalEntityDict.Remove(object);
  object->Data()->StopSurvivalTimer();
  object->Data()->SurvivalTimerOverEvent.Remove(SurvivalTimerOverEvent);
  object->CloseSurvivalProgressBar();
}

void Dead(Loan<MapObject> mapObject) {
  EnsureStatus(mapObject, StatusName::Lock);
  // Has to be copied before DisappearAnimationFinish removes the original. The remains are placed
  // before the animation starts, since it is given both.
  const Loan<MapObject> copy = CopyMapObjectPropertiesModel::CopyMapObject(Handle<MapObject>(mapObject));
  // Back in its pool, it still knows how its kind dies.
  const Handle<MapObject> pooled = mapObject;
  const MapObjectList remains = DisappearAnimationFinish(mapObject);
  pooled->PlayDieAnimation(copy, remains);
}

void SetTimeForWeatherChange() {
  for (const Loan<MapObject>& object : affectedByWeatherList.Members()) {
    if (!object->IsPurified()) continue;
    object->Data()->EnableGameData_AffectedWeather();
    object->UnfreezeMapObject();
    const StatusName status = object->CurrentStatus;
    // The unfreezing above is undone for an object that is being dragged or merged, so it takes in
    // the new weather but stays paused.
    if (status == StatusName::Drag || status == StatusName::Merge || status == StatusName::MergeAnimation) {
      object->Data()->FreezeGameData();
      object->FreezeMapObject();
    }
  }
}

// Looks the footprint up in the table and adds its offset, leaving the depth as it is. An object
// of 2 by 1 cells at (10, 4) gives (10.75, 5.2); a footprint that is not listed gives the object's
// own position.
Vec3 GetSpatialPostion(Loan<MapObject> mapObject) {
  static constexpr std::pair<Point, Vec2> kOffsets[] = {{{1, 1}, {0, 0.75f}},
                                                        {{2, 1}, {0.75f, 1.2f}},
                                                        {{1, 2}, {-1.46f, 0.75f}},
                                                        {{2, 2}, {0, 1.5f}},
                                                        {{3, 3}, {0, 2.14f}}};
  const Vec3 position = mapObject->GetNode().Position();
  for (const auto& [area, offset] : kOffsets) {
    if (area == mapObject->Data()->Area()) return position + Vec3(offset, 0);
  }
  return position;
}

}  // namespace MapMgr
