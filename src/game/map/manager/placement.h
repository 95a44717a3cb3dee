// Finds room for an object by searching outwards from a cell. Nothing here changes the map.
#pragma once

#include "game/map/manager/footprints.h"

/// As a radius: as many rings as reach every cell.
inline constexpr int kWholeMap = -1;

struct PlacementOptions {
  std::vector<Point> ignored = {};  ///< Cells that may not be used.
  int radius = kWholeMap;
  std::vector<Point> free = {};  ///< Occupied cells that count as empty, such as those of the object being moved.
  std::optional<Point> targetArea = {};  ///< The footprint to fit, when it is not the one that shapes the spiral.
};

namespace MapMgr {

/// The start, the footprint at the start, then ring after ring around it. The rings leave out locked cells.
std::vector<Point> SpiralOrder(Point start, Point area, int radius = kWholeMap);

/// The first footprint in spiral order that lies on empty, cured land.
std::optional<Footprint> GetCanBePlaceGrids(Point start, const MapObjectTableData& row,
                                            const PlacementOptions& options = {});
std::optional<Footprint> GetCanBePlaceGrids(Vec3 start, const MapObjectTableData& row,
                                            const PlacementOptions& options = {});
/// Room for a producer's output of `targetArea`, around the producer and off its own cells.
std::optional<Footprint> GetDerivativeArea(Point start, const MapObjectTableData& producer,
                                           const Footprint& selfGridList, int radius, Point targetArea);
/// With `toSame` the search starts at the nearest object of the same id.
std::optional<Footprint> GetSameTypeCanBePlaceGrids(Point start, const MapObjectTableData& row, bool toSame,
                                                    const std::vector<Point>& ignored = {});

/// The empty, cured cells in spiral order, in which the start comes twice.
std::vector<Point> GetEmptyGridList(Point start, int radius = kWholeMap);
/// The anchor of the nearest unlocked object of the id, else of any object of the type, else `point` itself.
Point GetNearestEquivalentPointById(const MapObjectTableData& row, Point point);
/// The first object of the row's type on cured land.
Loan<MapObject> GetEntityByTabeData(const MapObjectTableData& row);
/// Whether the map has fewer empty cells than the footprint covers.
bool EmptyNotEnough(Point area);
bool EmptyNotEnough(const MapObjectTableData& row);
/// The number of rings that reach the far side of the cured land.
int CalculateCurRadius(Point point);

}  // namespace MapMgr
