// Searches from a cell for walls in line with it.
#pragma once

#include "game/map/model/map_fwd.h"

class WallLinkFind {
 public:
  WallLinkFind(Point start, int lenght, std::vector<Point> ignoreList);
  void FindNextWallNode(Point cell, int wallLevel, bool wallLinkFind);

  // By path key: 100, 200, 300 or 400 for north, south, west or east, plus the lower level of the two walls.
  OrderedMap<int, std::vector<Point>> allPointPathDic;  ///< The cells between.
  OrderedMap<int, Point> findGrid;                      ///< The wall's cell.
};
