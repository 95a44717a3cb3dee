/*
 * Gathers the cells of an explosion through calls that can be chained. Each step ends in
 * BombFindPoint, which drops cells outside the map and those already held, so cells_ has no
 * duplicates and keeps the order of finding. The order of the calls matters, because rings grow
 * from whatever the earlier steps have left.
 */
#include "game/creatures/blast_pattern.h"

#include "game/map/loading/map_grid.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/registry.h"
#include "game/map/tiles/tile_map.h"

namespace {

struct Candidate {
  Point cell;
  int need;
};

/// Keeps the list in falling order of need, and the earlier of equals first. A full list gives up its neediest
/// candidate below the newcomer, rather than its last.
void Offer(std::vector<Candidate>& candidates, Candidate newcomer, int capacity) {
  // With a capacity of 2 and needs of 9 and 5 held, a newcomer of 7 replaces the 5, one of 10
  // replaces the 9, and one of 5 is dropped.
  const auto lesser =
      std::ranges::find_if(candidates, [&](const Candidate& other) { return other.need < newcomer.need; });
  if (std::ssize(candidates) < capacity) {
    candidates.insert(lesser, newcomer);
  } else if (lesser != candidates.end()) {
    *lesser = newcomer;
  }
}

}  // namespace

void BlastPattern::BombFindPoint(Point cell) {
  if (MapMgr::IsInBounds(cell)) AppendOnce(cells_, cell);
}

BlastPattern& BlastPattern::Add(const std::vector<Point>& cells) {
  for (const Point cell : cells) BombFindPoint(cell);
  return *this;
}

BlastPattern& BlastPattern::FindBombRangePoint(int radius) {
  for (int ring = 1; ring < radius; ++ring) {
    // Loops over a copy, because BombFindPoint appends to cells_. The copy also keeps a round to
    // one ring: cells found in it spread only in the next.
    for (const Point cell : std::vector(cells_)) {
      for (const Point direction : Point::kNeighbour) BombFindPoint(cell + direction);
    }
  }
  return *this;
}

void BlastPattern::CrossFindPoint(Point start, Point direction, int reach) {
  for (int step = 1; step <= reach; ++step) BombFindPoint(start + direction * step);
}

// The starts are taken by value because the overload without starts passes cells_ itself, which
// grows during the loop.
BlastPattern& BlastPattern::FindCrossRangePoint(std::vector<Point> starts, int reach) {
  for (const Point start : starts) {
    for (const Point direction : {Point::kNorth, Point::kSouth, Point::kWest, Point::kEast}) {
      CrossFindPoint(start, direction, reach);
    }
  }
  return *this;
}

BlastPattern& BlastPattern::FindMissleRangePoint(int count) {
  std::vector<Candidate> candidates;
  for (int x = 0; x < MapMgr::LandTile().MapWidth(); ++x) {
    for (int y = 0; y < MapMgr::LandTile().MapHeight(); ++y) {
      const Ref<MapGrid> grid = MapMgr::GetMapGrid(x, y);
      if (!grid || grid->State() != MapGridState::UnlockButDead) continue;
      Offer(candidates, {{x, y}, grid->data->RemainderPurificationValue()}, count);
    }
  }
  // Fewer than count are added when the map has fewer dead cells, or when some are held already.
  for (const Candidate& candidate : candidates) BombFindPoint(candidate.cell);
  return *this;
}
