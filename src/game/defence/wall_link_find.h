// Searches from a cell for walls in line with it.
#pragma once

#include <optional>
#include <vector>

#include "game/map/model/map_enums.h"
#include "game/map/model/map_fwd.h"

class WallLinkFind {
 public:
  /// `lenght` is the most steps in one direction; the cells of `ignoreList` count as empty.
  WallLinkFind(Point start, int lenght, std::vector<Point> ignoreList = {},
               WallLinkDerEnum der = WallLinkDerEnum::Null);

  /// From a wall only its own link pieces are passed; from a link piece (`wallLinkFind`) all are.
  void FindNextWallNode(Point cell, int wallLevel, bool wallLinkFind);

  // By path key: 100, 200, 300 or 400 for north, south, west or east, plus the lower level of the two walls.
  OrderedMap<int, std::vector<Point>> allPointPathDic;  ///< The cells between.
  OrderedMap<int, Point> findGrid;                      ///< The wall's cell.

 private:
  /// The cells passed go to `wallPathList`.
  std::optional<Point> FindWallPoint(Point from, Point derPoint, bool passAllLinks,
                                     std::vector<Point>& wallPathList) const;

  Point findMapGrid_;  ///< The cell whose own link pieces a search from a wall passes.
  int lenght_;
  std::vector<Point> ignoreList_;
  WallLinkDerEnum der_;
};
