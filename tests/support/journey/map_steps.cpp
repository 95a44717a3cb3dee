#include "support/journey/map_steps.h"

#include "engine/canvas/event_system.h"
#include "engine/input/collider.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "framework/com_util/layers.h"
#include "game/defence/defence_seal_locks.h"
#include "game/map/input/scene_object_gesture_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace {

/// The share of the screen, around its middle, that the interface leaves free.
constexpr float kFreeShare = 0.5f;

Vec2 ToScreen(Vec2 world) { return ScreenGestureTool::MapCamera()->WorldToScreenPoint(Vec3(world, 0)); }

MapObjectList AllOf(int id) {
  MapObjectList objects = MapMgr::GetMapObjectListForId(id).Values();
  for (const auto& object : MapMgr::StoredFloatingEntityMapObjectDict().ValueOr(id).Values()) objects.push_back(object);
  return objects;
}

bool IsOnCuredLand(const Loan<MapObject>& object) { return object->IsPurified(); }

bool IsInTheFreeMiddle(Vec2 world) {
  const Vec2 halfFree =
      kFreeShare * Vec2(ScreenGestureTool::CameraOrthoHalfWidth(), ScreenGestureTool::CameraOrthoHalfHeight());
  return glm::all(glm::lessThanEqual(glm::abs(world - ScreenGestureTool::MapCameraPos()), halfFree));
}

/// As a player does: the view moves only when what the finger needs lies out of the free middle of the screen.
void Frame(Player& player, Vec2 one, Vec2 other) {
  player.WaitUntil([] { return !ScreenGestureTool::IsCameraMoving(); });
  if (IsInTheFreeMiddle(one) && IsInTheFreeMiddle(other)) return player.Step();
  const Vec2 halfSpan = glm::abs(other - one) / 2.f;
  const float needed = std::max(halfSpan.y, halfSpan.x * Screen::Height() / Screen::Width()) / kFreeShare;
  if (needed > ScreenGestureTool::CameraOrthoHalfHeight()) ScreenGestureTool::ScaleCameraInstant(needed);
  ScreenGestureTool::MoveCameraInstant(Vec3((one + other) / 2.f, 0));
  player.Step();
}

/// The point of the area nearest to its middle at which a finger picks `wanted`, or nothing if that is null. As a
/// player does, it takes a point that no widget over the map covers, such as a seal's tip, where there is one.
std::optional<Vec2> FindReach(const Rect& area, const MapObject* wanted) {
  constexpr int kSteps = 8;
  const LayerMask pickable = ~Layers::Mask({ComUtil::L_MAP_LAND}) & ScreenGestureTool::MapCamera()->cullingMask;
  std::optional<Vec2> best, bestInSight;
  const auto nearer = [&](Vec2 point, const std::optional<Vec2>& than) {
    return !than || glm::distance(point, area.Center()) < glm::distance(*than, area.Center());
  };
  for (const Point step : FootprintAt(Point{1 - kSteps, 1 - kSteps}, Point{2 * kSteps - 1, 2 * kSteps - 1})) {
    const Vec2 point = area.Center() + area.Size() / 2.f * step.ToVec2() / static_cast<float>(kSteps);
    if (!nearer(point, best) && !nearer(point, bestInSight)) continue;
    const Handle<Collider2D> front = Physics2D::OverlapPoint(point, pickable);
    if ((front ? MapObjectOf(front->GetNode()).Get() : nullptr) != wanted) continue;
    if (nearer(point, best)) best = point;
    if (nearer(point, bestInSight) && EventSystem::RaycastAll(ToScreen(point)).empty()) bestInSight = point;
  }
  return bestInSight ? bestInSight : best;
}

Vec2 Reach(const Rect& area, const MapObject* wanted) {
  const std::optional<Vec2> best = FindReach(area, wanted);
  if (!best) throw std::runtime_error("No finger can reach " + (wanted ? wanted->MapObjectName() : "the ground"));
  return ToScreen(*best);
}

}  // namespace

int IdAt(Point cell) {
  const Loan<MapObject> object = MapMgr::GetEntity(cell);
  return object ? object->Data()->Id() : 0;
}

int CountOnMap(int id) { return static_cast<int>(AllOf(id).size()); }

int CountOnCuredLand(int id) { return static_cast<int>(std::ranges::count_if(AllOf(id), IsOnCuredLand)); }

Loan<MapObject> FindOnMap(int id) {
  for (const Loan<MapObject>& object : AllOf(id)) {
    if (IsOnCuredLand(object)) return object;
  }
  throw std::runtime_error("The map has no object " + std::to_string(id));
}

Vec2 ScreenPointOf(Point cell) { return ToScreen(MapMgr::GetPointCenterPosition(cell)); }

void BringIntoView(Player& player, Point cell) { BringIntoView(player, cell, cell); }

void LookSoThat(Player& player, Vec3 world, Vec2 point) {
  const Camera& camera = *ScreenGestureTool::MapCamera();
  const Vec3 shift =
      camera.ScreenToWorldPoint(point) - camera.ScreenToWorldPoint(Vec2(camera.WorldToScreenPoint(world)));
  ScreenGestureTool::MoveCameraInstant(Vec3(ScreenGestureTool::MapCameraPos(), 0) - shift);
  player.Step();
}

void BringIntoView(Player& player, Point one, Point other) {
  Frame(player, MapMgr::GetPointCenterPosition(one), MapMgr::GetPointCenterPosition(other));
}

bool CanGrip(const MapObject& object) { return FindReach(object.entityCollider->Bounds(), &object).has_value(); }
Vec2 GripOf(const MapObject& object) { return Reach(object.entityCollider->Bounds(), &object); }

void TapCell(Player& player, Point cell) {
  if (const Loan<MapObject> object = MapMgr::GetEntity(cell)) return TapObject(player, object);
  constexpr Vec2 kInsideOfCell{1.5f, 0.75f};
  BringIntoView(player, cell);
  player.Tap(Reach(Rect::Around(MapMgr::GetPointCenterPosition(cell), kInsideOfCell), nullptr));
}

void DoubleTap(Player& player, Point cell) {
  TapCell(player, cell);
  player.Tap(GripOf(*MapMgr::GetEntity(cell)));
}

void TapObject(Player& player, Loan<MapObject> object) {
  const Vec2 place = object->entityCollider->Bounds().Center();
  Frame(player, place, place);
  player.Tap(GripOf(*object));
}

void HoldOver(Player& player, Point from, Point to) {
  BringIntoView(player, from, to);
  const Loan<MapObject> object = MapMgr::GetEntity(from);
  const Vec2 grip = GripOf(*object);
  player.Press(grip);

  // A large object keeps the offset that the finger has when the drag begins; a small one hangs under the finger.
  player.MoveTo(grip + Vec2(0, 2 * Input::DragThreshold()), Player::kFrame);
  player.Step();
  const Vec2 way = ToScreen(MapMgr::GetWorldPosByPoint(to)) - ToScreen(object->GetNode().Position());
  player.MoveTo(object->Data()->Area() == Point::kOne ? ScreenPointOf(to) : Input::PointerPosition() + way);
  player.Step();
}

void DragCell(Player& player, Point from, Point to) {
  HoldOver(player, from, to);
  player.Release();
  player.RunFor(500ms);
}

namespace {

void ChangeMap(Player& player, std::string_view button, std::string_view buttonBack) {
  // While the land of an unlock rises into view, which takes its area's cells a sixth of a second each, the defence
  // map's ways out only say to wait for it.
  player.WaitUntil([&] { return player.CanTap(button) && !MapMgr::isFightSeallockPlayAnimation; });
  player.Tap(button);
  player.WaitUntil([&] { return player.CanTap(buttonBack); });
  player.RunFor(3s);
}

}  // namespace

void GoToDefenceMap(Player& player) { ChangeMap(player, "defensiveEntranceButton", "baseCampEntranceButton"); }
void GoToBaseCamp(Player& player) { ChangeMap(player, "baseCampEntranceButton", "defensiveEntranceButton"); }
