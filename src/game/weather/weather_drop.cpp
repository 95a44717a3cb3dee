/*
 * Keeps weather drops on the empty cells around the camera. Starting records the camera's cell and
 * lays the drops; later drags and pinches lay them again, keeping those still covered and
 * recycling the rest. The recorded cell is also the switch: without it both camera handlers do
 * nothing, and recycling all drops clears it.
 */
#include "game/weather/weather_drop.h"

#include "base/random.h"
#include "framework/timer_mgr.h"
#include "game/map/input/gesture_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/loading/map_grid.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/placement.h"
#include "game/map/view/map_object.h"
#include "game/weather/weather_state.h"

REGISTER_COMPONENT(WeatherDrop)

void WeatherDrop::StartPlayAnimation(WeatherEnum weather) {
  constexpr int kShownPercent = 51;
  rainDrop->SetActive(false);
  // Draws run from 0 to 99, so 51 in 100 pass. A drop that fails keeps its cell but stays hidden
  // for as long as the cell remains covered.
  if (Random::Range(0, 100) >= kShownPercent) return;
  timer_ = TimerMgr::StartOneTimerWithSecond(Random::Range(0.1f, 1.f),
                                             Guarded(this, [this, weather] { Appear(weather); }), true);
}

void WeatherDrop::CloseTimer() { TimerMgr::CloseIfOpen(timer_); }

void WeatherDrop::Appear(WeatherEnum weather) {
  // Other kinds of weather still place the drop, but leave its image off.
  rainDrop->SetActive(weather == WeatherEnum::RainyDay);
  GetNode().SetLocalPosition({Random::Range(0.f, 0.5f), Random::Range(0.5f, 1.f), 0});
  rainDrop->SetLocalScale(Random::Range(0.5f, 1.f));
}

namespace WeatherModel {
namespace {

/// The cells from the middle of the view to its side, per unit of the camera's size.
constexpr float kCellsPerSize = 1.7857143f / 1.5f;
constexpr int kSpareCells = 2;

std::unordered_map<Point, Loan<WeatherDrop>> buildRainDropDic;
/// Where the camera was when the buildRainDropDic were last laid; absent while no weather is shown.
std::optional<Point> updateRainDropPoint;
float cameraSize = 0;

Point CellUnderCamera() { return MapMgr::GetPointByWorld(Vec3(ScreenGestureTool::MapCameraPos(), 0)); }

void LayDrop(Point cell) {
  const Loan<WeatherDrop> drop = buildRainDropDic[cell] = PoolMgr_WeatherDrop.Get();
  // Both the grid and its land are dereferenced, so the cell must have them.
  drop->GetNode().SetParent(MapMgr::GetMapGrid(cell)->land->GetNode());
  drop->GetNode().SetLocalPosition(Vec3(0));
  drop->StartPlayAnimation(state.weather);
}

void GenerateRainDrop() {
  if (state.weather == WeatherEnum::SunnyDay) return;
  // At a half height of 10 this is 11.9, cut to 11, plus 2 spare cells: 13.
  const int radius = static_cast<int>(ScreenGestureTool::CameraOrthoHalfHeight() * kCellsPerSize) + kSpareCells;
  auto uncovered = std::exchange(buildRainDropDic, {});
  for (const Point cell : MapMgr::GetEmptyGridList(*updateRainDropPoint, radius)) {
    // Moves the existing entry over without restarting its drop. If the cell had none, the
    // extracted node is empty, nothing is inserted and a new drop is laid. What remains in the old
    // map is out of view.
    if (!buildRainDropDic.insert(uncovered.extract(cell)).inserted) LayDrop(cell);
  }
  for (const auto& [cell, drop] : uncovered) PoolMgr_WeatherDrop.RecycleOne(drop);
}

void Event_DragNoJugeHandler() {
  if (!updateRainDropPoint) return;
  const Point moved = CellUnderCamera() - *updateRainDropPoint;
  // One cell along y is tolerated, while any change in x lays the drops anew. The recorded cell
  // changes only then, so small moves add up.
  if (moved.x != 0 || std::abs(moved.y) >= 2) StartDropToSence();
}

void Event_PinchHandler() {
  const float size = ScreenGestureTool::CameraOrthoHalfHeight();
  // Measured from the size last acted on, so a slow pinch adds up too: from 10, 10.8 does nothing
  // and 11.2 lays anew. The centre stays at the recorded cell.
  if (!updateRainDropPoint || std::abs(size - cameraSize) <= 1) return;
  cameraSize = size;
  GenerateRainDrop();
}

}  // namespace

void StartDropToSence() {
  updateRainDropPoint = CellUnderCamera();
  GenerateRainDrop();
}

void RecycleAllWeatherDrop() {
  PoolMgr_WeatherDrop.RecycleAll();
  buildRainDropDic.clear();
  updateRainDropPoint.reset();
}

void FollowCameraWithDrops() {
  GestureMgr::Event_Pinch.Add(&Event_PinchHandler);
  ScreenGestureTool::Event_DragNoJuge.Add(&Event_DragNoJugeHandler);
}

}  // namespace WeatherModel
