/*
 * Finds a route with an A* search. FindPath turns the current map into blocked and free cells,
 * FindingPath spreads out from the start and notes for each cell the one it was reached from, and
 * GeneratePath follows those links back from the end. An empty result can mean that no way exists,
 * but also that start and end are the same cell.
 */
#include "game/map/manager/a_path.h"

#include <array>

#include "game/companion/vuzi_entity.h"
#include "game/map/loading/map_grid_control_base.h"
#include "game/map/manager/cells.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace {

constexpr Vec2 kCellSize{3, 1.5f};
constexpr float kDepthPerCell = 0.1f;
constexpr int kStraightCost = 10;
// Steps go along the axes only, so this cost appears in the estimate alone and never in a real
// way.
constexpr int kDiagonalCost = 14;

struct SearchNode {
  enum class State { Unseen, Open, Closed };

  State state = State::Unseen;
  int gCost = 0;  ///< Of the best known way from the start.
  int hCost = 0;  ///< The estimate from here to the end.
  Point parent;

  int fCost() const { return gCost + hCost; }
};

/// The neighbours along the axes, in the order in which they are tried; the first of equal ways wins.
std::array<Point, 4> GetNeibourHood(Point cell) { return {cell.Left(), cell.Down(), cell.Up(), cell.Right()}; }

// For cells 3 and 1 apart this gives 14 + 2 * 10 = 34, while the real way costs at least 40. It
// never exceeds the true cost, which is what makes the first way found a shortest one.
int getDistanceA_Points(Point a, Point b) {
  const int dx = std::abs(a.x - b.x);
  const int dy = std::abs(a.y - b.y);
  return kDiagonalCost * std::min(dx, dy) + kStraightCost * std::abs(dx - dy);
}

std::vector<A_Point> GeneratePath(const CellArray<SearchNode>& nodes, Point start, Point end) {
  std::vector<A_Point> path;
  for (Point cell = end; cell != start; cell = nodes[cell].parent) path.push_back({cell});
  std::ranges::reverse(path);
  return path;
}

// An object blocks a cell only where both coordinates differ from its StaticPos. With StaticPos
// (4, 4), the cells (5, 4) and (4, 5) stay free and (5, 5) is blocked.
bool IsBlocked(const Ref<MapGrid>& cell) {
  const Point point = cell->GetPoint();
  if (!cell->land && !cell->sand && !MapMgr::VuziCanMoveGrid(cell)) return true;
  if (cell->land && cell->State() == MapGridState::Locked) return true;
  // The front row and column of a large object stay walkable.
  return cell->entity && point.x != cell->entity->StaticPos().x && point.y != cell->entity->StaticPos().y;
}

}  // namespace

// Cell (3, 1) lies at x = 1.5 * 2 = 3, y = 0.75 * 4 = 3 and depth 0.1 * 4 = 0.4.
Vec3 A_Point::Postion() const {
  const float row = cell.x + cell.y;
  return {kCellSize.x / 2 * (cell.x - cell.y), kCellSize.y / 2 * row, kDepthPerCell * row};
}

std::vector<A_Point> A_Path::FindingPath(const CellArray<BlockType>& blocks, Point start, Point end) {
  if (!blocks.Contains(start) || !blocks.Contains(end)) return {};
  CellArray<SearchNode> nodes(blocks.Width(), blocks.Height());
  // Lowest total first, and among equal totals the cell that seems nearer to the end.
  const auto rank = [&](Point cell) { return std::pair(nodes[cell].fCost(), nodes[cell].hCost); };

  // A plain list, since the earlier of two equal nodes wins.
  std::vector<Point> open{start};
  while (!open.empty()) {
    const auto best = std::ranges::min_element(open, {}, rank);
    const Point current = *best;
    if (current == end) return GeneratePath(nodes, start, end);
    // `current` is a copy, since erasing invalidates `best`. The erase keeps the order of the
    // others, on which the choice between equal nodes depends.
    open.erase(best);
    nodes[current].state = SearchNode::State::Closed;

    for (const Point next : GetNeibourHood(current)) {
      // A blocked end is never entered, so the search runs dry and returns empty. The start itself
      // is not tested.
      if (!blocks.Contains(next) || blocks[next] == BlockType::BalckObstacle) continue;
      SearchNode& node = nodes[next];
      const int cost = nodes[current].gCost + kStraightCost;
      if (node.state == SearchNode::State::Unseen) {
        open.push_back(next);
      } else if (node.state == SearchNode::State::Closed || cost >= node.gCost) {
        // A closed cell already has its cheapest way, because one step lowers the estimate by at
        // most 10, the cost of that step. A cheaper way to an open cell overwrites its node in
        // place, without a second entry in `open`.
        continue;
      }
      node = {SearchNode::State::Open, cost, getDistanceA_Points(next, end), current};
    }
  }
  return {};
}

namespace MapMgr {

std::vector<A_Point> FindPath(Point start, Point end) {
  const MapGrids& cells = MapGridControlBase::GridObjects();
  CellArray<BlockType> blocks(cells.Width(), cells.Height());
  for (const Ref<MapGrid>& cell : cells) {
    blocks[cell->GetPoint()] = IsBlocked(cell) ? BlockType::BalckObstacle : BlockType::Normol;
  }
  return A_Path::FindingPath(blocks, start, end);
}

std::vector<A_Point> FindPath(Vec3 start, Vec3 end) { return FindPath(GetPointByWorld(start), GetPointByWorld(end)); }

}  // namespace MapMgr
