// The objects that a weather brings: from the sky, over the sea, or on empty ground.

#include "base/random.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/wire_records.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/output_placement.h"
#include "game/map/view/map_object.h"
#include "game/tasks/base_camp_task_model.h"
#include "game/tasks/task_data.h"
#include "game/weather/weather_state.h"
#include "net/net_mgr.h"
#include "tables/rolls.h"
#include "tables/table_data_mgr.h"

namespace WeatherModel {
namespace {

// The bits of a row's `outputScenario`.
constexpr int kOnBaseCamp = 1, kInChapters = 2;

constexpr int kMainTaskChain = 1;
/// Its reward comes with a shower of the sunny weather's objects.
constexpr int kShowerTask = 1009;
/// Asks for something from the sky, so the wait for that is short.
constexpr int kCatchingTask = 1014;
constexpr int kCatchingWait = 30;

constexpr float kViewAspect = 1.7857143f;
constexpr float kCornerSpread = 6;
constexpr float kScatter = 3;

int buildAssociatedObjectTimer = 0;
/// Counts the stops. A timer that comes due in the frame of a stop, as the map is left, still fires: the stop makes it
/// stale, or it would drop an object into the next map while that loads.
int stops = 0;

/// The row of the current weather, if it brings anything on this map.
Ref<const WeatherTableData> GetOutTableData() {
  const GameState scene = GameMgr::GetGameState();
  const int bit = scene == GameState::MainScene ? kOnBaseCamp : scene == GameState::ChapterScene ? kInChapters : 0;
  const auto row = TableDataMgr::GetSingleWeatherTableData(static_cast<int>(state.weather));
  return (row->outputScenario & bit) == bit ? row : nullptr;
}

OutputReturnData Place(Article article, Vec2 position) {
  OutputReturnData output = MapMgr::OutputOneSceneObject(article, Vec3(position, 0), false);
  for (const Loan<MapObject>& object : output.buildMapObject) {
    if (!object->Data()->IsFloatingObject()) continue;
    const Vec3 offset{Random::Range(-kScatter, kScatter), Random::Range(-kScatter, kScatter), 0};
    object->GetNode().SetPosition(object->GetNode().Position() + offset);
  }
  return output;
}

/// The placed objects are already on the map; the outbox keeps the report until the server has it.
void WeatherAddObjectCallBack() {}

void Server_RequestWeatherChangeAddObject(const MapObjectList& objects) {
  if (!ComUtil::CanSendToServerForBaseCamp()) return;
  network::WeatherAddObjectEvent event;
  for (const Loan<MapObject>& object : objects) {
    const MapObjectGameData& data = *object->Data();
    if (!data.IsFloatingObject()) {
      *event.add_addobject() = ComUtil::ConverMapObjectToObjectInfo(*object);
    } else if (data.Id() == ObjectId::kDriftingBottle) {
      *event.add_addflyobject() = ComUtil::ConvertMapobjectToFlyObjectInfo(*object);
    }
    Debug::LogFormat("产出物体ID：{0}", data.Id());
  }
  GameMgr::GameNetMgr().CacheSend(cmd::WeatherAddObject, event, OnReply(WeatherAddObjectCallBack), "天气添加物体");
}

void PlaceAndReport(int id, Point cell) {
  const OutputReturnData output = Place({id, 1}, MapMgr::GetWorldPosByPoint(cell));
  if (output.buildMapObject.empty()) return;
  Server_RequestWeatherChangeAddObject(output.buildMapObject);
  output.AddNumericalInGame();
}

/// Above the top left corner of the view.
void DropFromSky(Article article, int times) {
  const float size = ScreenGestureTool::CameraOrthoHalfHeight();
  const Vec2 corner = ScreenGestureTool::MapCameraPos() + Vec2(-size * kViewAspect, size);
  for (int i = 0; i < times; ++i) {
    Place(article, corner + Vec2{Random::Range(0.f, kCornerSpread), Random::Range(0.f, kCornerSpread)});
  }
}

void Bring(const MapObjectTableData& item, int count) {
  if (!item.detachGrid) {
    for (int i = 0; i < count && !MapMgr::GroundEmptyList().empty(); ++i) {
      PlaceAndReport(item.id, Random::Pick(MapMgr::GroundEmptyList()));
    }
  } else if (item.objectType != ObjectKind::ObjectType_Drifting_Bottle) {
    DropFromSky({item.id, 1}, count);
  } else if (const std::optional<Point> shore = MapMgr::GetDriftingBottleGrid(Random::Range(1, 3))) {
    for (int i = 0; i < count; ++i) PlaceAndReport(item.id, *shore);
  }
}

void BuildWeatherAssociatedObjectTimerEndHandler();

void WaitForOutput(int seconds) {
  if (seconds <= 0) return;
  const auto due = [chain = stops] {
    if (chain == stops) BuildWeatherAssociatedObjectTimerEndHandler();
  };
  buildAssociatedObjectTimer = TimerMgr::StartOneTimerWithSecond(seconds, due, true);
}

void BuildWeatherAssociatedObjectTimerEndHandler() {
  const auto weatherOutputTableData = GetOutTableData();
  const auto item = weatherOutputTableData ? TableDataMgr::RandomOutput(weatherOutputTableData->output) : nullptr;
  if (!item) return;
  Bring(*item, TableDataMgr::GetRandomValue(weatherOutputTableData->outputCount));
  WaitForOutput(TableDataMgr::GetRandomValue(weatherOutputTableData->outputInterval));
}

bool IsAtCatchingTask() {
  auto& chains = BaseCampTaskModel::TaskDataDict();
  return chains.contains(kMainTaskChain) && chains[kMainTaskChain] && chains[kMainTaskChain]->id == kCatchingTask;
}

}  // namespace

void BuildWeatherAssociatedObject() {
  StopWeatherAssociatedObject();
  const auto row = GetOutTableData();
  if (!row) return;
  const bool hurried = state.weather == WeatherEnum::SunnyDay && IsAtCatchingTask();
  WaitForOutput(hurried ? kCatchingWait : TableDataMgr::GetRandomValue(row->outputInterval));
}

void StopWeatherAssociatedObject() {
  ++stops;
  TimerMgr::CloseIfOpen(buildAssociatedObjectTimer);
}

void Event_TaskRewardRecieveHandler(int taskId) {
  if (taskId != kShowerTask || GameMgr::GetGameState() != GameState::MainScene) return;
  const auto row = TableDataMgr::GetSingleWeatherTableData(static_cast<int>(WeatherEnum::SunnyDay));
  if (const auto item = TableDataMgr::RandomOutput(row->output)) {
    DropFromSky({item->id, 2}, TableDataMgr::GetRandomValue(row->outputCount));
  }
}

}  // namespace WeatherModel
