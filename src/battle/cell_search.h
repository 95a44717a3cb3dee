// The A* search over the battle's cells. Nothing is impassable: walls and the land outside the field are only dear.
#pragma once

#include <optional>
#include <vector>

#include "battle/battle_units.h"
#include "battle/min_heap.h"

/// Whether a ranged attacker on a point misses its victim, and so must break a wall before it.
bool ShouldBreakWall(const LogicMapObject& attacker, Vec2 attackerPos, const LogicMapObject& victim);

class CellSearch {
 public:
  /// Fills `path` with the cells from the attacker's to that of `end`, both included, and gives their cost; within
  /// one cell there is no path and no cost. A ranged attacker pays nothing for a wall over which it reaches `victim`.
  double GetTheTargetPath(const BattleUnits& units, const LogicMapObject& attacker, Vec2 end,
                          const LogicMapObject* victim, std::vector<Point>& path);

 private:
  struct Query;

  struct Cell {
    double spentCost = 0;
    int search = 0;  ///< The rest is left over from an earlier search unless this is the current one's number.
    bool closed = false;
    std::uint8_t arrivedBy = 0;  ///< The direction of the step from its parent.
  };

  /// All that a search depends on besides the walls, and what it found.
  struct Found {
    /// The same search: the same cells, and what of the attacker and the victim its walls' costs read.
    bool Answers(const Query& query) const;

    Point start;
    Point end;
    const LogicMapObject* victim;
    Vec2 victimPosition;
    double victimVolume;
    bool ranged;
    double maxAttackDistance;
    double minAttackDistance;
    std::vector<double> wallBeatingConsumption;
    double cost;
    std::vector<Point> path;
  };

  struct OpenCell {
    double expectedCost;
    Point point;

    bool operator<(const OpenCell& other) const { return expectedCost < other.expectedCost; }
  };

  void AStartSearch(const Query& query);
  /// Opens the neighbours of a cell, or lowers what they cost.
  void GetNeighbour(const Query& query, Point current);
  /// From the start to the end, both included.
  void GetAStartPath(const Query& query, std::vector<Point>& path);
  void SetWindow(const CellArea& window);
  /// Grows the window on every side, keeping the cells' state where they are.
  void WidenWindow();
  Cell& At(Point point) { return cells_[window_.IndexOf(point)]; }

  /// The latest searches, found while the walls were as they are (`BattleUnits::WallsStamp`), oldest first: units of
  /// one card that land together search the same walks.
  std::vector<Found> found_;
  std::uint64_t foundWalls_ = 0;

  CellArea window_;  ///< The cells that have room in `cells_`; grows when a search needs more.
  std::vector<Cell> cells_;
  MinHeap<OpenCell> openMinHeap_;
  int search_ = 0;
};
