/*
 * Works out which cells a tool covers and paints them as one operation on the map. `GetRegion`
 * leaves its result in `region_`, and the clicks paint what is there, so the region has to be
 * brought up to date before the click that uses it. Brushes paint along the drag, the fill on the
 * press, and the shapes on the release, after tracing a figure between the two ends.
 */
#include "game/map/tiles/painting_tools.h"

#include <algorithm>
#include <unordered_set>

namespace TileMapping {
namespace {

constexpr int kLargestBrush = 64;

std::pair<Point, Point> CornersOf(Point a, Point b) {
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

/// Column by column.
std::vector<Point> CellsBetween(Point low, Point high) {
  std::vector<Point> cells;
  for (int x = low.x; x <= high.x; ++x) {
    for (int y = low.y; y <= high.y; ++y) cells.push_back({x, y});
  }
  return cells;
}

/// The outline's north-eastern quarter around the origin, by the midpoint method.
std::vector<Point> EllipseQuadrant(Point radius) {
  // With a height of 0 both loops below would yield just the origin and lose the rest of the row.
  // A width of 0 needs no such care: the second loop walks straight down.
  if (radius.y == 0) return CellsBetween({0, 0}, radius);
  const double rx2 = radius.x * radius.x;
  const double ry2 = radius.y * radius.y;
  const auto outside = [&](double x, double y) { return ry2 * x * x + rx2 * y * y > rx2 * ry2; };
  std::vector<Point> points;
  Point at{0, radius.y};
  // Steps in x while the curve is flat, then in y once it is steep, so that no gaps appear. A
  // radius of (2, 1) gives (0, 1), (1, 1) and (2, 0).
  for (; ry2 * at.x < rx2 * at.y; ++at.x) {
    points.push_back(at);
    if (outside(at.x + 1, at.y - 0.5)) --at.y;
  }
  for (; at.y >= 0; --at.y) {
    points.push_back(at);
    if (!outside(at.x + 0.5, at.y - 1)) ++at.x;
  }
  return points;
}

}  // namespace

void ScriptableTool::PaintRegion(const Tile& tile, TileMap& map) const {
  // The first stamp of a stroke opens the operation and later ones join it, so the whole drag is
  // undone at once.
  if (!map.OperationInProgress()) map.BeginOperation();
  for (const Point cell : region_) map.SetTileAt(cell, tile);
}

const std::vector<Point>& Brush::GetRegion(Point point, const Tile&, const TileMap&) {
  // The clamped value is written back to the public field. Radius 1 is a single cell in either
  // shape; radius 2 reaches one cell out, which makes 9 cells as a square and 5 as a circle.
  radius = Clamp(radius, 1, kLargestBrush);
  const int reach = radius - 1;
  region_ = CellsBetween(point - Point::kOne * reach, point + Point::kOne * reach);
  if (shape == BrushShape::Circle) {
    std::erase_if(region_, [&](Point cell) {
      const Point offset = cell - point;
      return offset.x * offset.x + offset.y * offset.y > reach * reach;
    });
  }
  return region_;
}

void Pencil::OnClick(Point point, const Tile& tile, TileMap& map) {
  region_ = {point};
  PaintRegion(tile, map);
}

void Fill::OnClickDown(Point, const Tile& tile, TileMap& map) {
  map.BeginOperation();
  PaintRegion(tile, map);
  // The painted cells no longer hold the tile they were collected for, so the next `GetRegion`
  // must search afresh.
  region_.clear();
}

const std::vector<Point>& Fill::GetRegion(Point point, const Tile& tile, const TileMap& map) {
  // While the pointer stays within the area found last, the search is not repeated.
  if (std::ranges::find(region_, point) != region_.end()) return region_;
  region_.clear();
  if (!tile || !map.IsInBounds(point)) return region_;

  const Tile target = map.GetTileAt(point);
  std::unordered_set<Point> visited{point};
  region_.push_back(point);
  for (std::size_t next = 0; next < region_.size(); ++next) {
    // `region_` is also the queue of the search. The cell is copied because push_back may move the
    // elements.
    const Point cell = region_[next];
    for (const Point other : {cell.Up(), cell.Right(), cell.Down(), cell.Left()}) {
      // The target may be no tile at all, so empty areas fill too. Diagonal contact does not
      // connect cells.
      if (map.IsInBounds(other) && map.GetTileAt(other) == target && visited.insert(other).second) {
        region_.push_back(other);
      }
    }
  }
  return region_;
}

void CustomShape::OnClickDown(Point point, const Tile&, TileMap& map) {
  map.BeginOperation();
  start_ = end_ = point;
}

void CustomShape::OnClickUp(Point point, const Tile& tile, TileMap& map) {
  // Paints the region of the last `GetRegion`, so it must come before the operation is closed and
  // the region cleared.
  PaintRegion(tile, map);
  map.FinishOperation();
  start_ = end_ = point;
  region_.clear();
}

const std::vector<Point>& CustomShape::GetRegion(Point point, const Tile&, const TileMap&) {
  // Equal ends mean that no drag is under way or that it has not left its first cell; the region
  // is then the cell under the pointer.
  return region_ = start_ == end_ ? std::vector{point} : Trace(start_, end_);
}

std::vector<Point> Line::Trace(Point start, Point end) const {
  const Point way = end - start;
  const Point diagonal{(way.x > 0) - (way.x < 0), (way.y > 0) - (way.y < 0)};
  const bool steep = std::abs(way.y) >= std::abs(way.x);
  const Point straight = steep ? Point{0, diagonal.y} : Point{diagonal.x, 0};
  const int longest = std::abs(steep ? way.y : way.x);
  const int shortest = std::abs(steep ? way.x : way.y);

  std::vector<Point> cells{start};
  // The numerator collects the sideways share and turns a step diagonal when it reaches `longest`.
  // From (0, 0) to (5, 2) it gives (1, 0), (2, 1), (3, 1), (4, 2), (5, 2). Equal ends skip the
  // loop, and with it the division by 0.
  for (int step = 0, numerator = longest / 2; step < longest; ++step) {
    numerator += shortest;
    cells.push_back(cells.back() + (numerator < longest ? straight : diagonal));
    numerator %= longest;
  }
  return cells;
}

std::vector<Point> Rectangle::Trace(Point start, Point end) const {
  const auto [low, high] = CornersOf(start, end);
  std::vector<Point> cells = CellsBetween(low, high);
  const auto inner = [&](Point cell) { return cell.x > low.x && cell.x < high.x && cell.y > low.y && cell.y < high.y; };
  if (!filled) std::erase_if(cells, inner);
  return cells;
}

std::vector<Point> Ellipse::Trace(Point start, Point end) const {
  const auto [low, high] = CornersOf(start, end);
  const Point centre = Point::Floor((low + high).ToVec2() / 2.f);
  std::vector<Point> cells;
  std::unordered_set<Point> taken;
  for (const Point offset : EllipseQuadrant(high - centre)) {
    const Point mirrored{-offset.x, offset.y};
    const std::vector<Point> part =
        filled ? CellsBetween(centre - offset, centre + offset)
               : std::vector{centre + offset, centre + mirrored, centre - mirrored, centre - offset};
    // Mirrored points meet on the axes and filled boxes overlap, so repeats are dropped. Corners
    // (0, 0) and (4, 2) give 8 cells as an outline and 11 filled.
    std::ranges::copy_if(part, std::back_inserter(cells), [&](Point cell) { return taken.insert(cell).second; });
  }
  return cells;
}

}  // namespace TileMapping
