/*
 * Searches the grid in a widening spiral for cells where an object fits. WalkSpiral sets the order
 * and stops at the first cell its callback accepts; the placement functions pass a test of the
 * whole footprint, while SpiralOrder refuses each cell and so collects them in order. The other
 * functions choose a start for the search or tell early that there is too little room. A result
 * describes the map as it is at that moment and reserves nothing, so it has to be used before the
 * cells change.
 */
#include "game/map/manager/placement.h"

#include "game/map/land/land_state.h"
#include "game/map/loading/map_grid_control_base.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/move_messages.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "network.pb.h"

namespace MapMgr {
namespace {

bool Holds(const std::vector<Point>& points, Point point) { return std::ranges::find(points, point) != points.end(); }

bool IsCuredLand(const Ref<MapGrid>& cell) {
  return cell && cell->land && cell->State() == MapGridState::UnlockAndCured;
}

/// Visits the cells in spiral order until one is accepted, and gives that one.
template <class Accept>
std::optional<Point> WalkSpiral(Point start, Point area, int radius, Accept accept) {
  const MapGrids& cells = MapGridControlBase::GridObjects();
  // A start outside the map is not offered itself, but the rings are still walked around it. The
  // start and its footprint are offered without the lock test that the rings apply.
  if (cells.Contains(start)) {
    if (accept(start)) return start;
    for (const Point point : FootprintAt(start, area)) {
      if (cells.Contains(point) && accept(point)) return point;
    }
  }

  // A radius below 1 stands for the whole map: on 40 by 30 cells, 40 rings reach every cell from
  // any start on the map.
  const int rings = radius >= 1 ? radius : std::max(cells.Width(), cells.Height());
  Point cursor = start;
  for (int ring = 0; ring < rings; ++ring) {
    // Each ring begins where the last one ended, at its south-west corner. For a 2 by 2 area, ring
    // 0 has sides of 3: one step west, 2 north, 3 east, 3 south and 3 west, which are the 12 cells
    // around the footprint. Ring 1 has sides of 5 and takes 20 steps.
    const Point side = area + Point::kOne * (2 * ring + 1);
    const std::pair<Point, int> legs[] = {{Point::kWest, 1},
                                          {Point::kNorth, side.y - 1},
                                          {Point::kEast, side.x},
                                          {Point::kSouth, side.y},
                                          {Point::kWest, side.x}};
    for (const auto& [direction, steps] : legs) {
      for (int step = 0; step < steps; ++step) {
        cursor = cursor + direction;
        // The cursor also crosses cells that are locked or off the map, which keeps the ring's
        // shape. The bounds test must come before the lookup.
        if (cells.Contains(cursor) && cells[cursor]->State() != MapGridState::Locked && accept(cursor)) return cursor;
      }
    }
  }
  return std::nullopt;
}

bool IsUsable(Point point, const PlacementOptions& options) {
  const Ref<MapGrid> cell = GetMapGrid(point);
  // An ignored cell is refused even when it is also listed as free.
  return IsCuredLand(cell) && (!cell->entity || Holds(options.free, point)) && !Holds(options.ignored, point) &&
         !RemoveWallMapGridDic().contains(point);
}

/// From the coordinate to whichever end of the span is further away.
int ReachAlong(int value, int low, int high) { return value - low < (high - low) / 2 ? high - value : value - low; }

}  // namespace

std::vector<Point> SpiralOrder(Point start, Point area, int radius) {
  std::vector<Point> placedGridList;
  WalkSpiral(start, area, radius, [&](Point point) {
    placedGridList.push_back(point);
    return false;
  });
  return placedGridList;
}

std::optional<Footprint> GetCanBePlaceGrids(Point start, const MapObjectTableData& row,
                                            const PlacementOptions& options) {
  const Point area = options.targetArea.value_or(AreaOf(row));
  const Footprint offsets = FootprintAt(Point::kZero, area);
  // The row's own area shapes the spiral, while the target area is what has to fit: a 2 by 2
  // producer with a 1 by 1 output is circled as 2 by 2, but a single usable cell is enough.
  const std::optional<Point> anchor = WalkSpiral(start, AreaOf(row), options.radius, [&](Point candidate) {
    return std::ranges::all_of(offsets, [&](Point offset) { return IsUsable(candidate + offset, options); });
  });
  return anchor ? std::optional(FootprintAt(*anchor, area)) : std::nullopt;
}

std::optional<Footprint> GetCanBePlaceGrids(Vec3 start, const MapObjectTableData& row,
                                            const PlacementOptions& options) {
  return GetCanBePlaceGrids(GetPointByWorld(start), row, options);
}

std::optional<Footprint> GetDerivativeArea(Point start, const MapObjectTableData& producer,
                                           const Footprint& selfGridList, int radius, Point targetArea) {
  return GetCanBePlaceGrids(start, producer, {.ignored = selfGridList, .radius = radius, .targetArea = targetArea});
}

std::optional<Footprint> GetSameTypeCanBePlaceGrids(Point start, const MapObjectTableData& row, bool toSame,
                                                    const std::vector<Point>& ignored) {
  // Done first, because the search for the nearest object measures its distances from this point.
  if (!IsInBounds(start)) start = Point::kZero;
  if (toSame) start = GetNearestEquivalentPointById(row, start);
  return GetCanBePlaceGrids(start, row, {.ignored = ignored});
}

std::vector<Point> GetEmptyGridList(Point start, int radius) {
  if (GroundEmptyList().empty()) return {};
  std::vector<Point> cells = SpiralOrder(start, Point::kOne, radius);
  std::erase_if(cells, [](Point point) { return !IsCuredLand(GetMapGrid(point)) || GetEntity(point); });
  return cells;
}

Point GetNearestEquivalentPointById(const MapObjectTableData& row, Point point) {
  MapObjectList others = GetMapObjectListForId(row.id).Values();
  // This list is a copy, so dropping the locked objects leaves the registries alone.
  std::erase_if(others, [](const Loan<MapObject>& other) { return !other->IsUnLocked(); });
  const auto nearest = std::ranges::min_element(others, {}, [from = GetWorldPosByPoint(point)](const auto& other) {
    return glm::distance(GetWorldPosByPoint(other->StaticPos()), from);
  });
  // The fallback matches the object type instead of the id and takes the first hit in grid order,
  // which need not be the nearest.
  const Loan<MapObject> found = nearest != others.end() ? *nearest : GetEntityByTabeData(row);
  return found ? found->StaticPos() : point;
}

Loan<MapObject> GetEntityByTabeData(const MapObjectTableData& row) {
  for (const Ref<MapGrid>& cell : MapGridControlBase::GridObjects()) {
    const bool matches = cell->entity && cell->entity->Data()->IsOfType(row.objectType);
    if (matches && cell->State() == MapGridState::UnlockAndCured) return cell->entity;
  }
  return nullptr;
}

// Compares counts and not shapes: 3 empty cells are too few for 2 by 2, while 4 scattered ones
// pass, so false does not promise a place.
bool EmptyNotEnough(Point area) { return std::ssize(GroundEmptyList()) < area.x * area.y; }

bool EmptyNotEnough(const MapObjectTableData& row) { return EmptyNotEnough(AreaOf(row)); }

int CalculateCurRadius(Point point) {
  return std::max(ReachAlong(point.x, minPoint.x, maxPoint.x), ReachAlong(point.y, minPoint.y, maxPoint.y));
}

}  // namespace MapMgr
