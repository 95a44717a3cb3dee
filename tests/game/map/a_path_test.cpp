/*
 * Runs the path search on one small hand-drawn map. Each case joins the cells of the returned
 * steps into one string, so a single comparison covers the route, its order and the lack of any
 * route.
 */
#include "game/map/manager/a_path.h"

#include <gtest/gtest.h>

namespace {

/// Rows from the north; '#' blocks.
CellArray<BlockType> Ground(const std::vector<std::string>& rows) {
  CellArray<BlockType> blocks(rows[0].size(), rows.size());
  for (int x = 0; x < blocks.Width(); ++x) {
    for (int y = 0; y < blocks.Height(); ++y) {
      // The last string is y = 0, so the drawing reads with north up: the top row of the map below
      // is y = 2, and its '#' blocks (4, 2).
      blocks[{x, y}] = rows[rows.size() - 1 - y][x] == '#' ? BlockType::BalckObstacle : BlockType::Normol;
    }
  }
  return blocks;
}

TEST(APath, FindsAShortestWayAlongTheAxesOrNone) {
  const CellArray<BlockType> ground = Ground({"....#.",  //
                                              ".#..#.",  //
                                              ".#..#."});
  const struct {
    const char* what;
    Point start, end;
    const char* path;
  } cases[] = {
      {"straight", {3, 0}, {3, 2}, "[3,1][3,2]"},
      {"around a wall", {0, 1}, {2, 1}, "[0,2][1,2][2,2][2,1]"},
      {"a tie goes up before right", {2, 0}, {3, 1}, "[2,1][3,1]"},
      {"out of a blocked start", {1, 0}, {2, 0}, "[2,0]"},
      {"there already", {2, 2}, {2, 2}, ""},
      {"a blocked end", {0, 0}, {1, 0}, ""},
      {"cut off", {0, 0}, {5, 0}, ""},
      {"off the map", {0, 0}, {0, 3}, ""},
  };
  for (const auto& [what, start, end, expected] : cases) {
    std::string path;
    for (const A_Point& step : A_Path::FindingPath(ground, start, end)) path += step.cell.ToString();
    EXPECT_EQ(path, expected) << what;
  }
}

}  // namespace
