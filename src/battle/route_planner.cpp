/*
 * Turns a choice of victim into a walk: a search gives cells, the cells are cut at the first wall
 * that has to be broken, and the rest becomes positions with needless waypoints dropped. Unless a
 * wall is the target, the path is searched twice, first to the victim itself and then to a place
 * on the circle from which it can be hit. The steps hand their results on through nodeList_ and
 * positionList_, so their order matters and each plan overwrites the one before.
 */
#include "battle/route_planner.h"

#include <algorithm>

#include "base/debug.h"

using namespace BattleSpace;

namespace {

/// A path this dear is as good as none.
constexpr double kHopelessCost = 1'000'000;
/// Applied twice, so that the walk ends safely inside the attack range.
constexpr double kRangeShare = 0.95f;
/// Degrees around the victim by which attackers spread out.
constexpr float kSpreadAngles[] = {4, -4, 8, -8, 12, -12, 16, -16, 20};

/// Whether the line through two points cuts the cell's diamond.
bool PassThrough(Vec2 p1, Vec2 p2, Point cell) {
  const Vec2 center = GetTheCenterPositionByGrid(cell);
  bool anyBelow = false;
  bool anyAbove = false;
  for (const Vec2 offset :
       {Vec2(kHalfGridWidth, 0), Vec2(-kHalfGridWidth, 0), Vec2(0, kHalfGridHeight), Vec2(0, -kHalfGridHeight)}) {
    const Vec2 corner = center + offset;
    // The sign tells on which side of the line the corner lies: for p1 (0, 0) and p2 (2, 0) it is
    // 2 * corner.y. A line that only touches a corner gives 0 there and does not count as a cut.
    const float side = (p1.y - p2.y) * corner.x + (p2.x - p1.x) * corner.y + p1.x * p2.y - p1.y * p2.x;
    anyBelow |= side < 0;
    anyAbove |= side > 0;
  }
  return anyBelow && anyAbove;
}

/// The extra waypoint of a diagonal step. Only its y is halved; recorded battles rely on that.
std::optional<Vec2> DiagonalWaypoint(Point from, Point to) {
  if (from.x == to.x || from.y == to.y) return std::nullopt;
  const Vec2 start = GetTheCenterPositionByGrid(from);
  // From a start of (0, 0) to a centre at (2, 4) the waypoint is (2, 2).
  return start + (GetTheCenterPositionByGrid(to) - start) * Vec2(1, 0.5f);
}

}  // namespace

Route RoutePlanner::ChoiceTheTarget(const LogicMapObject& attacker, std::span<LogicMapObject* const> candidates) {
  nodeList_.clear();
  positionList_.clear();
  for (LogicMapObject* candidate : candidates) {
    if (attacker.Reaches(*candidate)) return {candidate, positionList_};
  }

  LogicMapObject* best = nullptr;
  double bestCost = kHopelessCost;
  for (LogicMapObject* candidate : candidates) {
    const double cost = search_.GetTheTargetPath(units_, attacker, candidate->Position(), candidate, trialPath_);
    // On equal cost the earlier candidate stays, so the order in which candidates are given
    // settles ties.
    if (cost >= bestCost) continue;
    best = candidate;
    bestCost = cost;
    // Keeps the best path without a copy; the next trial reuses the storage of the beaten one.
    nodeList_.swap(trialPath_);
  }
  if (nodeList_.empty()) return {best, positionList_};

  LogicMapObject& victim = CorrectionTheTargetPath(attacker, *best);
  return Approach(attacker, victim, victim.Position());
}

Route RoutePlanner::GetThePathToTheTarget(const LogicMapObject& attacker, LogicMapObject& victim) {
  positionList_.clear();
  search_.GetTheTargetPath(units_, attacker, victim.Position(), &victim, nodeList_);
  if (nodeList_.empty()) return {&victim, positionList_};
  return Approach(attacker, CorrectionTheTargetPath(attacker, victim), victim.Position());
}

Route RoutePlanner::Approach(const LogicMapObject& attacker, LogicMapObject& target, Vec2 end) {
  ConvertNodeListToPositionList(attacker.Position(), end);
  // The walk to a wall ends by a range test in MoveToAttackStatusUpdate, so no place to attack
  // from is needed.
  if (target.Is(CombatUnitEnum::Wall)) return {&target, positionList_};

  const std::optional<Vec2> place = CalculateTheAttackPosition(attacker, target);
  if (!place) {
    Debug::LogError("路径与目标圆没有交点");
    return {&target, positionList_};
  }
  search_.GetTheTargetPath(units_, attacker, *place, nullptr, nodeList_);
  // The path to the new place may meet a wall that the first one did not, so it is cut again and
  // the target may still become a wall.
  LogicMapObject& result = CorrectionTheTargetPath_Second(target);
  ConvertNodeListToPositionList(attacker.Position(), *place);
  return {&result, positionList_};
}

/// Leaves the wall's cell as the last of the path.
LogicMapObject& RoutePlanner::CorrectionTheTargetPath_Second(LogicMapObject& target) {
  const auto walled = std::ranges::find_if(nodeList_, [this](Point cell) { return units_.WallAt(cell); });
  if (walled == nodeList_.end()) return target;
  nodeList_.erase(walled + 1, nodeList_.end());
  return *units_.WallAt(nodeList_.back());
}

LogicMapObject& RoutePlanner::CorrectionTheTargetPath(const LogicMapObject& attacker, LogicMapObject& target) {
  LogicMapObject& wall = CorrectionTheTargetPath_Second(target);
  if (&wall == &target) return target;
  // An attacker without a bullet has to break the wall; for others ShouldBreakWall decides,
  // judging from the last place before it.
  if (attacker.staticData.bulletId <= 0) return wall;

  const std::size_t count = nodeList_.size();
  const Vec2 beforeWall = count == 1 ? attacker.Position() : GetTheCenterPositionByGrid(nodeList_[count - 2]);
  return ShouldBreakWall(attacker, beforeWall, target) ? wall : target;
}

void RoutePlanner::ConvertNodeListToPositionList(Vec2 start, Vec2 end) {
  // The first and last cells give way to the exact start and end. Four cells become start, centres
  // of the second and third, and end, plus a waypoint where the first or last step is diagonal.
  positionList_.assign(1, start);
  if (const std::size_t count = nodeList_.size(); count > 1) {
    if (const auto first = DiagonalWaypoint(nodeList_[0], nodeList_[1])) positionList_.push_back(*first);
    for (std::size_t i = 1; i + 1 < count; ++i) positionList_.push_back(GetTheCenterPositionByGrid(nodeList_[i]));
    if (const auto last = DiagonalWaypoint(nodeList_[count - 2], nodeList_.back())) positionList_.push_back(*last);
  }
  positionList_.push_back(end);
  OptimizeTheTargetPath();
}

/// Drops the waypoints that a straight walk can skip.
void RoutePlanner::OptimizeTheTargetPath() {
  for (std::size_t i = 0; i < positionList_.size(); ++i) {
    std::size_t last = i;
    while (last + 1 < positionList_.size() && !IsBlocked(positionList_[i], positionList_[last + 1])) ++last;
    // If point 0 sees points 1, 2 and 3 but not 4, points 1 and 2 go and 3 stays as the next stop.
    if (last > i) positionList_.erase(positionList_.begin() + i + 1, positionList_.begin() + last);
  }
}

bool RoutePlanner::IsBlocked(Vec2 from, Vec2 to) const {
  const Point start = GetThePointByCalculatePosition(from);
  // PassThrough tests an endless line, so only cells in the rectangle spanned by both ends are
  // asked.
  const CellArea area = CellArea{start, start}.Including(GetThePointByCalculatePosition(to));
  for (Point cell = area.min; cell.y <= area.max.y; ++cell.y) {
    for (cell.x = area.min.x; cell.x <= area.max.x; ++cell.x) {
      if (units_.WallAt(cell) && PassThrough(from, to, cell)) return true;
    }
  }
  return false;
}

/// A place near where the waypoints last enter the circle from which the attacker reaches the victim.
std::optional<Vec2> RoutePlanner::CalculateTheAttackPosition(const LogicMapObject& attacker,
                                                             const LogicMapObject& victim) {
  const Vec2 center = victim.Position();
  const double radius =
      (attacker.staticData.maxAttackDistance + victim.staticData.volumeRadius) * kGridWidth * kRangeShare * kRangeShare;
  const auto enters = [&](Vec2 inner, Vec2 outer) {
    return Distance(outer, center) > radius && Distance(inner, center) <= radius;
  };
  // Searched from the end, so segment[0] is the later point, inside the circle, and segment[1] the
  // earlier one outside. A path that starts inside and stays there has no such pair.
  const auto segment = std::adjacent_find(positionList_.rbegin(), positionList_.rend(), enters);
  if (segment == positionList_.rend()) return std::nullopt;

  const Vec2 outer = segment[1];
  const Vec2 along = Normalized(segment[0] - outer);
  const Vec2 foot = outer + along * Distance(center, outer) * CosineBetween(center - outer, along);
  // Steps back from the foot by the radius less the foot's distance, which ends on or inside the
  // circle: with radius 5 and distance 3 it goes back 2 and lies about 3.6 from the centre.
  const Vec2 entry = foot - along * static_cast<float>(radius - Distance(foot, center));

  tempAttackPositionList_.assign(1, entry);
  const float bearing = DegreesOf(entry - center);
  for (const float spread : kSpreadAngles) {
    const Vec2 place = center + Polar(bearing + spread, radius);
    if (!units_.WallAt(place)) tempAttackPositionList_.push_back(place);
  }
  // The entry point is in the list without a wall test, so the list is not empty. If it is alone,
  // Next(0, 0) draws nothing, so walls nearby affect the later random numbers.
  return tempAttackPositionList_[random_.Next(0, static_cast<int>(tempAttackPositionList_.size()) - 1)];
}
