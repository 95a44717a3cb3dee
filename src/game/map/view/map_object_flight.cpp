// Objects that drift across the map, and the particles that carry healing to dead land.
#include <numbers>

#include "base/random.h"
#include "engine/render/camera.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/loading/map_grid.h"
#include "game/map/manager/cells.h"
#include "game/map/tiles/tile_map.h"
#include "game/map/view/map_object.h"
#include "game/weather/weather_model.h"
#include "tables/rolls.h"
#include "tables/table_data_mgr.h"

namespace {

/// World units per cell of the map's size, out to where flights begin and end.
constexpr float kReach = 1.5f;
// Handles two separate motions. Drifting objects get a direction across the map, and in some
// weather a speed, from InitializeFlyObject; UpdateFlyObjectDer aims them anew. Healing particles
// start in PurificationPowerMoveTo, which sets flyDirection_ before PlayCurveFlyToTarget derives
// the sideways bulge from it. The tween moves the node in a line while the update shifts the body
// within it, and together they draw the curve.
constexpr float kExitHeightShare = 0.25f;
constexpr float kWindFactor = 5;

constexpr float kParticleSpeed = 7;
constexpr float kLeastExtraSeconds = 0.5f;
constexpr float kBulgePerDistance = 1.f / 8;
constexpr float kLeastVisibleBulge = 0.1f;

Vec2 MapSize() { return Vec2(MapMgr::LandTile().MapWidth(), MapMgr::LandTile().MapHeight()); }

/// Beyond the right edge of the map.
Vec3 RandomExit() { return {kReach * MapSize().x, Random::Range(0.f, kExitHeightShare * MapSize().y), 0}; }

}  // namespace

void MapObject::InitializeFlyObject() {
  // Starts beyond the upper left: on a map of 40 by 20 the entry is (-60, 30), and the exit lies
  // at x = 60 with y between 0 and 5.
  const Vec3 entry{-kReach * MapSize().x, kReach * MapSize().y, 0};
  flyObjectDer = Normalized(RandomExit() - entry);
  CanFlyObject = true;

  const WeatherEnum weather = WeatherModel::Weather();
  const bool blows = weather == WeatherEnum::RainyDay || weather == WeatherEnum::Windy || weather == WeatherEnum::Night;
  // The direction is already set by now; in other weather or scenes only flySpeed keeps its
  // earlier value.
  if (!blows || GameMgr::GetGameState() != GameState::MainScene) return;
  const auto row = TableDataMgr::GetSingleWeatherTableData(static_cast<int>(weather));
  if (row) flySpeed = TableDataMgr::GetRandomValueFloat(row->windOutputSpeed) * kWindFactor;
}

void MapObject::UpdateFlyObjectDer() {
  const Vec3 exit = RandomExit() + Vec3(0, Random::Range(-1, 1), 0);
  // Aims from the camera's position, not from the object's own.
  flyObjectDer = Normalized(exit - ScreenGestureTool::MapCamera()->GetNode().Position());
  flyObjectDer.z = 0;
}

void MapObject::PurificationPowerMoveTo(const Ref<MapGrid>& mapGrid, int powerValue,
                                        PurificationFinishCallback onFinish) {
  entityTransform_->SetActive(true);
  const Handle<Node> purificationPowerIcon = GetNode().Child(0);
  purificationPowerIcon->SetLocalScale(1);
  GetNode().SetName(std::to_string(purificationIndex));
  purificationPowerValue = powerValue;
  purifyTargetGrid = mapGrid;

  const Vec3 target = mapGrid->land->GetNode().Position();
  // Flattened to the map plane, so depth adds nothing to the distance or to the bulge.
  flyDirection_ = Vec3(Vec2(target - GetNode().Position()), 0);
  const float flyDistance = glm::length(flyDirection_);
  // 14 units take 2 seconds at speed 7 plus 0.5 to 1 more, so particles sent together arrive
  // apart.
  const float seconds = flyDistance / kParticleSpeed + Random::Range(kLeastExtraSeconds, 1.f);
  // The value is read on arrival, from the member and not from the argument.
  PlayCurveFlyToTarget(target, seconds, [this, onFinish] { onFinish(this, purificationPowerValue); });
}

void MapObject::PlayCurveFlyToTarget(Vec3 target, float duration, Action onDone) {
  flyTimer_ = 0;
  flyDuration_ = duration;
  const float side = Random::Range(0, 2) == 1 ? 1.f : -1.f;
  // Turns the flight direction by a right angle to either side. A flight of 8 units along x bulges
  // by 1 to 2 units along y.
  offsetDirection_ = Vec3(flyDirection_.y, -flyDirection_.x, 0) * side * kBulgePerDistance * Random::Range(1.f, 2.f);
  Tweens::Move(GetNode(), target, duration)
      .SetEase(AnimMgr::PurificationPowerFlyCurve())
      .OnUpdate([this] { PlayCurveFlyToTargetUpdate(); })
      .OnComplete(std::move(onDone));
}

void MapObject::PlayCurveFlyToTargetUpdate() {
  // The sine is 0 at the start, 1 at half of flyDuration_ and 0 at the end, so the body leaves and
  // arrives on the straight line.
  const Vec3 bulge = std::sin(std::numbers::pi_v<float> / flyDuration_ * flyTimer_) * offsetDirection_;
  if (bulge.y > kLeastVisibleBulge) entityTransform_->SetLocalPosition(entityLocalPosition + bulge);
}
