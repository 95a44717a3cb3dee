#include "battle/cell_search.h"

#include <algorithm>

namespace {

/// The land outside the field is dear, so that a way round it is taken only where there is no other.
constexpr double kOutsideCost = 10000;
constexpr double kDiagonalFactor = 1.414;
constexpr double kOutsideDiagonalCost = kOutsideCost * kDiagonalFactor;
constexpr int kWindowGrowth = 8;
/// Searches remembered, some more than an attacker has targets to choose from.
constexpr std::size_t kFoundKept = 64;

/// The sides, then the corners. This order decides ties.
constexpr Point kDirections[] = {Point::kSouth,     Point::kEast,      Point::kNorth,     Point::kWest,
                                 Point::kSouthEast, Point::kNorthEast, Point::kNorthWest, Point::kSouthWest};
constexpr std::uint8_t kFirstDiagonal = 4;

/// A half-destroyed wall costs half.
double GetTheCostOfDestroyingTheWall(const LogicMapObject& attacker, const LogicMapObject& wall) {
  const double whole = attacker.staticData.wallBeatingConsumption.at(wall.staticData.level - 1);
  return whole * (static_cast<double>(wall.runtimeData.hp) / std::max(wall.staticData.maxHP, 1));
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

  /// To step onto the wall from a neighbouring cell.
  double WallCost(Point from, const LogicMapObject& wall) const {
    const bool shootsOver = victim && attacker.staticData.bulletId > 0 &&
                            !ShouldBreakWall(attacker, BattleSpace::GetTheCenterPositionByGrid(from), *victim);
    return shootsOver ? 1 : GetTheCostOfDestroyingTheWall(attacker, wall) + 1;
  }
};

bool CellSearch::Found::Answers(const Query& query) const {
  const BattleUnitStaticData& attacker = query.attacker.staticData;
  if (start != query.start || end != query.end || victim != query.victim || ranged != (attacker.bulletId > 0) ||
      wallBeatingConsumption != attacker.wallBeatingConsumption) {
    return false;
  }
  // Whether a ranged attacker shoots over a wall reads its reach and where the victim stands.
  return !victim || !ranged ||
         (victimPosition == victim->Position() && victimVolume == victim->staticData.volumeRadius &&
          maxAttackDistance == attacker.maxAttackDistance && minAttackDistance == attacker.minAttackDistance);
}

double CellSearch::GetTheTargetPath(const BattleUnits& units, const LogicMapObject& attacker, Vec2 end,
                                    const LogicMapObject* victim, std::vector<Point>& path) {
  const Query query{units, attacker, victim, BattleSpace::GetThePointByCalculatePosition(attacker.Position()),
                    BattleSpace::GetThePointByCalculatePosition(end)};
  path.clear();
  if (query.start == query.end) return 0;

  if (foundWalls_ != units.WallsStamp()) {
    found_.clear();
    foundWalls_ = units.WallsStamp();
  }
  if (const auto found = std::ranges::find_if(found_, [&](const Found& earlier) { return earlier.Answers(query); });
      found != found_.end()) {
    path = found->path;
    return found->cost;
  }

  const CellArea needed = units.Field().Including(query.start).Including(query.end);
  if (!window_.Contains(needed.min) || !window_.Contains(needed.max)) SetWindow(needed.Widened(kWindowGrowth));
  AStartSearch(query);
  GetAStartPath(query, path);
  const double cost = At(query.end).spentCost;

  if (found_.size() == kFoundKept) found_.erase(found_.begin());
  const BattleUnitStaticData& reach = attacker.staticData;
  found_.push_back({.start = query.start,
                    .end = query.end,
                    .victim = victim,
                    .victimPosition = victim ? victim->Position() : Vec2(),
                    .victimVolume = victim ? victim->staticData.volumeRadius : 0,
                    .ranged = reach.bulletId > 0,
                    .maxAttackDistance = reach.maxAttackDistance,
                    .minAttackDistance = reach.minAttackDistance,
                    .wallBeatingConsumption = reach.wallBeatingConsumption,
                    .cost = cost,
                    .path = path});
  return cost;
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

void CellSearch::WidenWindow() {
  const CellArea old = window_;
  std::vector<Cell> kept = std::move(cells_);
  SetWindow(old.Widened(kWindowGrowth));
  for (int y = old.min.y; y <= old.max.y; ++y) {
    const auto row = kept.begin() + old.IndexOf({old.min.x, y});
    std::copy(row, row + old.Width(), cells_.begin() + window_.IndexOf({old.min.x, y}));
  }
}

void CellSearch::AStartSearch(const Query& query) {
  At(query.start) = {.search = ++search_};
  openMinHeap_.Clear();
  openMinHeap_.Enqueue({0, query.start});

  // It stops as soon as the end is first reached, not when that is the cheapest open cell.
  CellArea inner = window_.Widened(-1);
  while (At(query.end).search != search_) {
    const Point current = openMinHeap_.Dequeue().point;
    // The neighbours of a cell on the window's edge lie beyond it. The window grows, keeping what the search has
    // found so far, and the search goes on just as one that began in the larger window would: until now, it only
    // reached cells of the smaller one.
    if (!inner.Contains(current)) {
      WidenWindow();
      inner = window_.Widened(-1);
    }
    // An improved cell leaves its outdated entry in the heap.
    if (!std::exchange(At(current).closed, true)) GetNeighbour(query, current);
  }
}

void CellSearch::GetNeighbour(const Query& query, Point current) {
  const int width = window_.Width();
  const int here = window_.IndexOf(current);
  // The steps to the neighbours in `cells_`, in the order of `kDirections`.
  const int offsets[] = {-width, 1, width, -1, 1 - width, 1 + width, width - 1, -1 - width};
  const double spentSoFar = cells_[here].spentCost;
  const CellArea& field = query.units.Field();
  for (std::uint8_t direction = 0; direction < std::size(kDirections); ++direction) {
    Cell& cell = cells_[here + offsets[direction]];
    const bool known = cell.search == search_;
    if (known && cell.closed) continue;

    const Point next = current + kDirections[direction];
    const bool diagonal = direction >= kFirstDiagonal;
    double step = 0;
    if (!field.Contains(next)) {
      step = diagonal ? kOutsideDiagonalCost : kOutsideCost;
    } else if (const LogicMapObject* wall = query.units.WallAt(next)) {
      step = query.WallCost(current, *wall);
    } else {
      step = diagonal ? kDiagonalFactor : 1;
    }
    const double spent = spentSoFar + step;
    // The rest of the way, as the cell's own expected cost was reckoned when it was opened.
    const double ahead = std::abs(next.x - query.end.x) + std::abs(next.y - query.end.y);
    const double expected = spent + ahead;
    if (known && expected >= cell.spentCost + ahead) continue;
    cell = {spent, search_, false, direction};
    openMinHeap_.Enqueue({expected, next});
  }
}
