/*
 * Draws border pieces along the west and south edges of the land on the defence map, and renews
 * them when cells open. GetFightDefMapBoundary builds everything anew: FindRuns collects straight
 * runs of edge cells, CutBoundaryRun divides each into random pieces and gaps, and LayPiece places
 * a pooled piece. SetDisplayBoundary removes the runs next to opened cells and starts a timer,
 * after which new runs are searched from those cells. Both paths share allBoundaryList and
 * regrowTimer.
 */
#include "game/defence/boundary.h"

#include "base/format.h"
#include "base/random.h"
#include "framework/timer_mgr.h"
#include "game/effects/terrain_boundary.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/registry.h"
#include "game/map/manager/shown_map.h"

namespace MapMgr {
namespace {

constexpr float kRegrowSeconds = 4;
constexpr int kOrderStep = 10;

/// Cells in a row that have no land on their left, or none below them.
struct BoundaryClassData {
  bool isLeft = false;
  std::vector<Point> allFindPoint;  ///< Ascending.
  std::vector<Loan<TerrainBoundarySubSet>> showBoundary;
};

std::vector<BoundaryClassData> allBoundaryList;
int regrowTimer = 0;

bool HasLand(Point point) {
  const Ref<MapGrid> grid = GetMapGrid(point);
  return grid && grid->land;
}

/// No cells unless the start lies on that edge.
BoundaryClassData RunThrough(Point start, bool isLeft) {
  const Point outside = isLeft ? Point::kWest : Point::kSouth;
  const Point along = isLeft ? Point::kNorth : Point::kEast;
  // The cell outside must be within bounds and have no land, so land at the very border of the map
  // gives no edge there.
  const auto onEdge = [outside](Point cell) {
    return HasLand(cell) && IsInBounds(cell + outside) && !HasLand(cell + outside);
  };
  BoundaryClassData run{isLeft};
  if (!onEdge(start)) return run;
  while (onEdge(start - along)) start = start - along;
  // The start has been moved back to the first cell of the run, so whichever cell led here, the
  // list is the same.
  for (; onEdge(start); start = start + along) run.allFindPoint.push_back(start);
  return run;
}

std::vector<BoundaryClassData> FindRuns(const std::vector<Point>& starts) {
  std::vector<BoundaryClassData> runs;
  std::unordered_set<Point> found;
  for (const Point start : starts) {
    // HasLand comes first because it also rules out a missing grid. Only the start is tested for
    // Locked; a run may pass through locked cells.
    if (!HasLand(start) || GetMapGrid(start)->State() == MapGridState::Locked) continue;
    for (const bool isLeft : {true, false}) {
      // A corner cell in a kept left run is not tried for the bottom edge itself, but a neighbour
      // on that edge can still bring it into a bottom run.
      if (found.contains(start)) break;
      BoundaryClassData run = RunThrough(start, isLeft);
      // A left run needs two cells and a bottom run one, which also drops empty runs. A rejected
      // run is not marked as found, so a single left cell still gets its bottom try.
      if (run.allFindPoint.size() < (isLeft ? 2 : 1)) continue;
      found.insert(run.allFindPoint.begin(), run.allFindPoint.end());
      runs.push_back(std::move(run));
    }
  }
  return runs;
}

int RandOneValue() {
  // Draws up to 50 give 0, a gap; 51 to 60 give 1, 61 to 95 give 2, and higher ones give 3.
  const int draw = Random::Range(0, 100);
  return draw > 95 ? 3 : draw > 60 ? 2 : draw > 50 ? 1 : 0;
}

void LayPiece(BoundaryClassData& run, Point first, Point last, int length) {
  const auto shortest = run.isLeft ? BoundarySubEnum::Left1 : BoundarySubEnum::Down1;
  // The raise separates pieces that start at the same cell. At (3, 2) the base is -(2 * 2 + 3) *
  // 10 = -70, so a bottom piece gets -59, a left piece of two cells -60 and other left pieces -70.
  const int raise = !run.isLeft ? kOrderStep + 1 : length == 2 ? kOrderStep : 0;
  const Loan<TerrainBoundarySubSet> piece = run.showBoundary.emplace_back(PoolMgr_TerrainBoundarySubSet.Get());
  piece->GetNode().SetName(Format(length == 1 ? "{0}_{1}" : "{0}_{1}|{2}_{3}", first.x, first.y, last.x, last.y));
  piece->GetNode().SetPosition((GetWorldPosByPoint(first) + GetWorldPosByPoint(last)) / 2.f);
  // The length is added to the shortest variant's value, so the variants of each side must have
  // consecutive values.
  piece->ShowEnum(static_cast<BoundarySubEnum>(static_cast<int>(shortest) + length - 1),
                  raise - (2 * first.y + first.x) * kOrderStep);
}

void AllocationGrid(BoundaryClassData& run) {
  int index = 0;
  for (const int length : CutBoundaryRun(static_cast<int>(run.allFindPoint.size()))) {
    if (length > 0) LayPiece(run, run.allFindPoint[index], run.allFindPoint[index + length - 1], length);
    // A gap is stored as 0 but takes one cell. Cuts of 2, 0, 3 over six cells lay pieces on cells
    // 0 to 1 and 3 to 5.
    index += std::max(length, 1);
  }
}

void GetFightDefMapAppearBoundary(const std::vector<Point>& cells) {
  // This runs from a timer, so the shown map may have changed since the cells were opened.
  if (!OnDefenceMap()) return;
  for (BoundaryClassData& run : FindRuns(cells)) {
    AllocationGrid(run);
    for (const auto& piece : run.showBoundary) piece->PlayAppearAnimation();
    allBoundaryList.push_back(std::move(run));
  }
}

}  // namespace

std::vector<int> CutBoundaryRun(int cellCount) {
  std::vector<int> cuts;
  for (int left = cellCount; left > 0;) {
    const int length = RandOneValue();
    // Too long a draw is repeated; 0 and 1 fit as long as a cell is left, so the loop can finish.
    // Five cells with draws 3, 2, 1 give 3, 0, 1: the 2 is refused because one cell remains after
    // the gap.
    if (length > left) continue;
    cuts.push_back(length);
    left -= std::max(length, 1);
    if (length == 0 || left == 0) continue;
    cuts.push_back(0);
    --left;
  }
  return cuts;
}

void GetFightDefMapBoundary() {
  // Closed first, so that a pending regrowth cannot add its runs to the new list.
  TimerMgr::CloseIfOpen(regrowTimer);
  PoolMgr_TerrainBoundarySubSet.RecycleAll();
  allBoundaryList = FindRuns(FootprintAt(Point::kZero, {curLoad->Width(), curLoad->Height()}));

  // Where the two edges meet in a corner, only the bottom one is drawn.
  std::unordered_set<Point> bottom;
  for (const BoundaryClassData& run : allBoundaryList) {
    if (!run.isLeft) bottom.insert(run.allFindPoint.begin(), run.allFindPoint.end());
  }
  // One such cell drops the whole left run. This happens before any piece is laid, so a dropped
  // run takes none from the pool.
  std::erase_if(allBoundaryList, [&](const BoundaryClassData& run) {
    return run.isLeft &&
           std::ranges::any_of(run.allFindPoint, [&](Point cell) { return bottom.contains(cell.DownRight()); });
  });
  for (BoundaryClassData& run : allBoundaryList) AllocationGrid(run);
}

void SetDisplayBoundary(const std::vector<Point>& opened) {
  std::unordered_set<Point> near;
  for (const Point cell : opened) {
    for (const Point step : Point::kNeighbour) near.insert(cell + step);
  }
  std::erase_if(allBoundaryList, [&](const BoundaryClassData& run) {
    // One cell beside an opened one is enough to remove the whole run.
    if (std::ranges::none_of(run.allFindPoint, [&](Point cell) { return near.contains(cell); })) return false;
    for (const auto& piece : run.showBoundary) {
      if (piece) piece->PlayDisAppearAnimation();
    }
    return true;
  });
  // `opened` is captured by value because the caller's vector may be gone when the timer fires.
  regrowTimer =
      TimerMgr::StartOneTimerWithSecond(kRegrowSeconds, [opened] { GetFightDefMapAppearBoundary(opened); }, true);
}

}  // namespace MapMgr
