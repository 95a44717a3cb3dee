#include "game/creatures/wandering.h"

#include <cmath>

#include "game/companion/vuzi_entity.h"
#include "game/creatures/creature_util.h"
#include "game/creatures/status_machine.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/loading/map_grid.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/view/map_object.h"

namespace MapMgr {
namespace {

constexpr float kStride = 4;
/// Near the shore one draw in a few lands on the sea or on sealed ground, and a walk there would leave the island.
constexpr int kDrawsForLand = 12;
constexpr float kArrivalDistance = 0.1f;
/// A wanderer stops no nearer to the companion than this many cells, so that neither stands in the other.
constexpr int kCompanionRoom = 2;
/// The steps, in world units, at which a walk is looked at: a cell is 3 wide and 1.5 high.
constexpr float kWalkProbe = 0.25f;

OrderedMap<Loan<MapObject>, Vec3> wanderMonster;

Vec3 DrawPoint(Vec3 currentPos) {
  const Vec2 draw = Random::InsideUnitCircle();
  const Vec2 point = Vec2(currentPos) + draw * (glm::length(draw) + kStride);
  const Rect range = ScreenGestureTool::ViewRange();
  return {Clamp(point.x, range.min.x, range.max.x), Clamp(point.y, range.min.y, range.max.y), 0};
}

bool IsBesideACompanion(Point cell) {
  return std::ranges::any_of(Companions(), [cell](const Loan<MapObject>& companion) {
    const Point at = GetPointByWorld(companion->LogicPosition());
    return std::max(std::abs(at.x - cell.x), std::abs(at.y - cell.y)) < kCompanionRoom;
  });
}

/// Off the sea and sealed ground, which would take the wanderer off the island, and out of the companion's figure.
bool CanStopAt(Vec3 position) {
  const Ref<MapGrid> cell = GetMapGrid(position);
  if (!cell || !cell->IsLand() || cell->State() == MapGridState::Locked) return false;
  return !IsBesideACompanion(cell->GetPoint());
}

/// An object of more than one cell, such as Vuzi's house, the keep or the den.
Loan<MapObject> BuildingOn(Vec3 position) {
  const Ref<MapGrid> cell = GetMapGrid(position);
  const Loan<MapObject> object = cell ? cell->entity : nullptr;
  return object && object->StaticMapGridList().size() > 1 ? object : nullptr;
}

/// Whether the straight walk keeps off the cells of every building but one that it starts on. A walk through a
/// building would show the wanderer in front of it up to its middle and behind it from there on, as if it went
/// through the walls.
bool PassesBesideBuildings(Vec3 from, Vec3 to) {
  const Loan<MapObject> start = BuildingOn(from);
  const int steps = static_cast<int>(std::ceil(glm::distance(Vec2(from), Vec2(to)) / kWalkProbe));
  for (int step = 1; step <= steps; ++step) {
    const Loan<MapObject> building = BuildingOn(from + (to - from) * (static_cast<float>(step) / steps));
    if (building && building != start) return false;
  }
  return true;
}

}  // namespace

Vec3 GetWanderPosition(Vec3 currentPos) {
  for (int draws = 0; draws < kDrawsForLand; ++draws) {
    const Vec3 point = DrawPoint(currentPos);
    if (CanStopAt(point) && PassesBesideBuildings(currentPos, point)) return point;
  }
  return currentPos;
}

void StartWander(Loan<MapObject> monster, Vec3 targetPos) {
  wanderMonster[monster] = targetPos;
  SwitchStatus(monster, StatusName::WanderStatus);
}

void EndWander(Loan<MapObject> monster) {
  wanderMonster.erase(monster);
  if (statusMachineSwitch) ReturnToIdle(monster);  // escorts are also dropped while their map is cleared
}

void WanderStatusEnter(Loan<MapObject> monster) { monster->WanderStatusEnter(wanderMonster.at(monster)); }

void WanderStatusUpdate(Loan<MapObject> monster) {
  // A map that was left and kept comes back without its points.
  const Vec3* target = wanderMonster.Find(monster);
  if (!target || DistanceTo(*monster, *target) <= kArrivalDistance) return SwitchStatus(monster, StatusName::Idle);
  monster->WanderStatusUpdate(*target);
}

void WanderStatusQuit(Loan<MapObject> monster) { wanderMonster.erase(monster); }

void WnaderInterrupted_Remove(Loan<MapObject> object) {
  if (wanderMonster.contains(object)) EndWander(object);
}

void ClearWanderRelated() { wanderMonster.clear(); }

}  // namespace MapMgr
