/*
 * Turns an anchor and an area into cells, tests those cells for placing or dragging, and converts
 * them to world positions. `FootprintAt` is the base of the rest: it lists points without asking
 * whether they exist, and the functions that use it look each point up with `GetMapGrid` and deal
 * with a missing cell in their own way. The anchor is the corner with the lowest x and y, and
 * areas grow from it towards higher values.
 */
#include "game/map/manager/footprints.h"

#include "base/debug.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/tiles/tile_map.h"
#include "game/map/view/map_object.h"
#include "tables/table_data_mgr.h"

Footprint FootprintAt(Point anchor, Point area) {
  Footprint cells;
  // Anchor (4, 7) with area (2, 2) gives (4, 7), (4, 8), (5, 7), (5, 8). The far corner comes
  // last, which the drawing order relies on when it takes the last cell. An area with a 0 in it
  // gives no cells.
  for (int dx = 0; dx < area.x; ++dx) {
    for (int dy = 0; dy < area.y; ++dy) cells.push_back(anchor + Point{dx, dy});
  }
  return cells;
}

Footprint FootprintOf(const MapObject& object) {
  Footprint cells;
  for (const Ref<MapGrid>& cell : object.StaticMapGridList()) cells.push_back(cell->GetPoint());
  return cells;
}

Point AreaOf(const MapObjectTableData& row) {
  // A row without both sides counts as a single cell.
  return row.area.size() < 2 ? Point::kOne : Point{row.area[0], row.area[1]};
}

namespace MapMgr {
namespace {

// One step at most: from 3 to 7 gives 4, from 7 to 3 gives 6, and equal values stay as they are.
int StepTowards(int from, int to) { return from + (to > from) - (to < from); }

}  // namespace

std::vector<Ref<MapGrid>> GetMapGridsByPointAndArea(Point anchor, Point area) {
  std::vector<Ref<MapGrid>> cells;
  for (const Point point : FootprintAt(anchor, area)) {
    // The result can be shorter than the area, so its size does not prove that the whole footprint
    // is on the map.
    if (const Ref<MapGrid> cell = GetMapGrid(point)) {
      cells.push_back(cell);
    } else {
      Debug::LogErrorFormat(
          "致命错误 找Varnel说明：GetMapGridDatas(Point point,Point area)  = 原因：调用者传入的point不在格子内 "
          "用法错误 "
          "传入的X：{0}--传入的Y：{1}",
          anchor.x, anchor.y);
    }
  }
  return cells;
}

// For anchor (4, 7) and area (2, 2) the corner tested is (5, 8). The one is taken off because the
// anchor is itself part of the area; the anchor must be known to be on the map.
bool CheckAreaIntheBoundary(Point anchor, Point area) { return IsInBounds(anchor + area - Point::kOne); }

bool CheckItemCanPlacedSpecifyGrid(Point anchor, int id) {
  const Point area = AreaOf(*TableDataMgr::GetSingleMapObjectTableData(id));
  return std::ranges::all_of(FootprintAt(anchor, area), [](Point point) {
    const Ref<MapGrid> cell = GetMapGrid(point);
    // The null test stands first because the other tests read the cell; a footprint that hangs
    // over the edge is thus refused.
    return cell && cell->land && !cell->entity && !cell->data->deadLandTableData && !cell->sealLock;
  });
}

bool IsLegalMovement(Point anchor, const MapObjectTableData& row) {
  return std::ranges::all_of(FootprintAt(anchor, AreaOf(row)), [](Point point) {
    const Ref<MapGrid> cell = GetMapGrid(point);
    return cell && cell->land && cell->State() != MapGridState::Locked;
  });
}

std::optional<Point> IsLegalMovementOptimization(Point input, Point staying, const MapObjectTableData& row) {
  // When staying at (3, 3) with the input at (6, 5), (4, 3) is tried first and then (3, 4), so a
  // drag slides along an obstacle instead of stopping at it.
  const Point alongX{StepTowards(staying.x, input.x), staying.y};
  const Point alongY{staying.x, StepTowards(staying.y, input.y)};
  for (const Point anchor : {alongX, alongY}) {
    if (IsLegalMovement(anchor, row)) return anchor;
  }
  return std::nullopt;
}

void GetNearList(Point point, std::vector<Point>& points) {
  for (const Point near : point.Surrounded8AndSelfList()) AppendOnce(points, near);
}

Vec3 GetWorldPosByPos(int x, int y) { return GetWorldPosByPoint({x, y}); }

Vec3 GetWorldPosByPoint(Point point) { return LandTile().Coordinate2WorldPosition(point); }

Vec2 GetPointCenterPosition(Point point) {
  return Vec2(GetWorldPosByPoint(point)) + Vec2(0, LandTile().IsoHeight() / 2);
}

Vec3 GetMapObjectCenterPoint(Loan<MapObject> object) {
  const Point area = object->Data()->Area();
  const Vec3 cell{LandTile().IsoWidth(), LandTile().IsoHeight(), 0};
  const Vec3 anchorCenter = GetWorldPosByPoint(object->StaticPos()) + Vec3(0, cell.y / 2, 0);
  if (area.x > area.y) {
    Debug::LogError("目前逻辑不存在此类地形块");
    return anchorCenter;
  }
  // Each further row of a square raises the centre by half a cell's height, so a 3x3 object has
  // its centre one full height above that of its anchor cell.
  const Vec3 ofSquare = anchorCenter + Vec3(0, cell.y / 2 * (area.y - 1), 0);
  // For a 1x2 object, half a height up and then a quarter cell back on both axes leaves the centre
  // a quarter width to the left and a quarter height above the anchor's.
  return area.x == area.y ? ofSquare : ofSquare - cell / 4.f;
}

}  // namespace MapMgr
