/*
 * Looks from a cell along the four directions for the nearest wall within reach, and keeps the
 * wall and the cells leading to it. FindNextWallNode replaces the results of the call before; both
 * result maps share the same keys.
 */
#include "game/defence/wall_link_find.h"

#include "game/map/manager/cells.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace {

struct Direction {
  int key;
  Point step;
  WallLinkDerEnum axis;
};

constexpr Direction kDirections[] = {{100, Point::kNorth, WallLinkDerEnum::Vertical},
                                     {200, Point::kSouth, WallLinkDerEnum::Vertical},
                                     {300, Point::kWest, WallLinkDerEnum::Horizontal},
                                     {400, Point::kEast, WallLinkDerEnum::Horizontal}};

}  // namespace

WallLinkFind::WallLinkFind(Point start, int lenght, std::vector<Point> ignoreList, WallLinkDerEnum der)
    : findMapGrid_(start), lenght_(lenght), ignoreList_(std::move(ignoreList)), der_(der) {}

void WallLinkFind::FindNextWallNode(Point cell, int wallLevel, bool wallLinkFind) {
  allPointPathDic.clear();
  findGrid.clear();
  for (const Direction& direction : kDirections) {
    if (der_ != WallLinkDerEnum::Null && der_ != direction.axis) continue;
    std::vector<Point> wallPathList;
    const std::optional<Point> wall = FindWallPoint(cell, direction.step, wallLinkFind, wallPathList);
    if (!wall) continue;
    // The key joins direction and the lower of the two levels: a level 3 wall to the north, seen
    // from level 5, gives 103. Levels must stay below 100, or the directions would overlap.
    const int key = direction.key + std::min(MapMgr::GetEntity(*wall)->Data()->basicTableData->level, wallLevel);
    allPointPathDic[key] = std::move(wallPathList);
    findGrid[key] = *wall;
  }
}

std::optional<Point> WallLinkFind::FindWallPoint(Point from, Point derPoint, bool passAllLinks,
                                                 std::vector<Point>& wallPathList) const {
  // Starts one step away, so neither `from` nor the found wall enters the path. If no wall is
  // found, the path holds leftovers that the caller discards.
  for (int distance = 1; distance <= lenght_; ++distance) {
    const Point point = from + derPoint * distance;
    const Ref<MapGrid> grid = MapMgr::GetMapGrid(point);
    if (!grid || grid->State() != MapGridState::UnlockAndCured) break;
    // Ignored cells count as empty, even if a wall stands there.
    if (const Loan<MapObject> object = grid->entity; object && std::ranges::count(ignoreList_, point) == 0) {
      if (object->Data()->IsWall()) return point;
      // A link blocks the way unless all links may be passed or it is tied to the start cell given
      // to the constructor.
      const bool isOwn = std::ranges::count(object->linkMapObject, MapMgr::GetMapGrid(findMapGrid_)) > 0;
      if (!object->Data()->IsWallLink() || !(passAllLinks || isOwn)) break;
    }
    wallPathList.push_back(point);
  }
  return std::nullopt;
}
