// The cells that an object covers, whether it may stand on them, and where they lie in the world.
#pragma once

#include <optional>
#include <vector>

#include "game/map/model/map_fwd.h"

struct MapObjectTableData;

/// A rectangle of cells, column by column, so that the anchor comes first.
using Footprint = std::vector<Point>;

/// Whether or not the cells are on the map.
Footprint FootprintAt(Point anchor, Point area);
/// The cells that the object stands on now; none for a floating object.
Footprint FootprintOf(const MapObject& object);
Point AreaOf(const MapObjectTableData& row);

namespace MapMgr {

/// A cell off the map is logged as an error and left out.
std::vector<Ref<MapGrid>> GetMapGridsByPointAndArea(Point anchor, Point area);
/// Tests the far corner only.
bool CheckAreaIntheBoundary(Point anchor, Point area);
/// Whether every cell is empty land that is neither dead nor sealed.
bool CheckItemCanPlacedSpecifyGrid(Point anchor, int id);

/// Whether a drag may pass over the footprint: unlocked land, be it dead or occupied.
bool IsLegalMovement(Point anchor, const MapObjectTableData& row);
/// The legal anchor one step from `staying` towards `input`, along x or else along y.
std::optional<Point> IsLegalMovementOptimization(Point input, Point staying, const MapObjectTableData& row);

/// Appends the cell and its eight neighbours, each unless it is listed.
void GetNearList(Point point, std::vector<Point>& points);

/// The lowest corner of the cell.
Vec3 GetWorldPosByPos(int x, int y);
Vec3 GetWorldPosByPoint(Point point);
Vec2 GetPointCenterPosition(Point point);
Vec3 GetMapObjectCenterPoint(Loan<MapObject> object);

}  // namespace MapMgr
