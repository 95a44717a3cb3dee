#include "battle/cell_search.h"

#include <algorithm>

namespace {

constexpr double kOutsideCost = 10000;
constexpr double kDiagonalFactor = 1.414;
constexpr int kWindowGrowth = 8;

/// The sides, then the corners. This order decides ties.
constexpr Point kDirections[] = {Point::kSouth,     Point::kEast,      Point::kNorth,     Point::kWest,
                                 Point::kSouthEast, Point::kNorthEast, Point::kNorthWest, Point::kSouthWest};
constexpr std::uint8_t kFirstDiagonal = 4;

/// A half-destroyed wall costs half.
double GetTheCostOfDestroyingTheWall(const LogicMapObject& attacker, const LogicMapObject& wall) {
  const double whole = attacker.staticData.wallBeatingConsumption.at(wall.staticData.level - 1);
  return whole * (static_cast<double>(wall.runtimeData.hp) / std::max(wall.staticData.maxHP, 1));
}

/// The land outside the field is dear, so that a way round it is taken only where there is no other.
double GetTheCostOfSpace(const BattleUnits& units, Point cell) {
  return units.Field().Contains(cell) ? 1 : kOutsideCost;
}

}  // namespace

bool ShouldBreakWall(const LogicMapObject& attacker, Vec2 attackerPos, const LogicMapObject& victim) {
  return !attacker.ReachesFrom(attackerPos, victim);
}

struct CellSearch::Query {
  const BattleUnits& units;
  const LogicMapObject& attacker;
  const LogicMapObject* victim;
  Point start;
  Point end;

  double StepCost(Point from, Point to, bool diagonal) const {
    if (const LogicMapObject* wall = units.WallAt(to)) {
      const bool shootsOver = victim && attacker.staticData.bulletId > 0 &&
                              !ShouldBreakWall(attacker, BattleSpace::GetTheCenterPositionByGrid(from), *victim);
      return shootsOver ? 1 : GetTheCostOfDestroyingTheWall(attacker, *wall) + 1;
    }
    const double cost = GetTheCostOfSpace(units, to);
    return diagonal ? cost * kDiagonalFactor : cost;
  }
};

double CellSearch::GetTheTargetPath(const BattleUnits& units, const LogicMapObject& attacker, Vec2 end,
                                    const LogicMapObject* victim, std::vector<Point>& path) {
  const Query query{units, attacker, victim, BattleSpace::GetThePointByCalculatePosition(attacker.Position()),
                    BattleSpace::GetThePointByCalculatePosition(end)};
  path.clear();
  if (query.start == query.end) return 0;

  const CellArea needed = units.Field().Including(query.start).Including(query.end);
  if (!window_.Contains(needed.min) || !window_.Contains(needed.max)) SetWindow(needed.Widened(kWindowGrowth));
  while (!AStartSearch(query)) SetWindow(window_.Widened(kWindowGrowth));
  GetAStartPath(query, path);
  return At(query.end).spentCost;
}

void CellSearch::GetAStartPath(const Query& query, std::vector<Point>& path) {
  for (Point point = query.end; point != query.start; point = point - kDirections[At(point).arrivedBy]) {
    path.push_back(point);
  }
  path.push_back(query.start);
  std::ranges::reverse(path);
}

void CellSearch::SetWindow(const CellArea& window) {
  window_ = window;
  cells_.assign(window.Count(), {});
}

bool CellSearch::AStartSearch(const Query& query) {
  At(query.start) = {.search = ++search_};
  openMinHeap_.Clear();
  openMinHeap_.Enqueue({0, query.start});

  // It stops as soon as the end is first reached, not when that is the cheapest open cell.
  const CellArea inner = window_.Widened(-1);
  const Cell& end = At(query.end);
  while (end.search != search_) {
    const Point current = openMinHeap_.Dequeue().point;
    if (!inner.Contains(current)) return false;
    // An improved cell leaves its outdated entry in the heap.
    if (!std::exchange(At(current).closed, true)) GetNeighbour(query, current);
  }
  return true;
}

void CellSearch::GetNeighbour(const Query& query, Point current) {
  const double spentSoFar = At(current).spentCost;
  for (std::uint8_t direction = 0; direction < std::size(kDirections); ++direction) {
    const Point next = current + kDirections[direction];
    Cell& cell = At(next);
    const bool known = cell.search == search_;
    if (known && cell.closed) continue;

    const double spent = spentSoFar + query.StepCost(current, next, direction >= kFirstDiagonal);
    const double expected = spent + (std::abs(next.x - query.end.x) + std::abs(next.y - query.end.y));
    if (known && expected >= cell.expectedCost) continue;
    cell = {spent, expected, search_, false, direction};
    openMinHeap_.Enqueue({expected, next});
  }
}
