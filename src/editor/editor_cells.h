// The cell table of an edited map, kept column by column (x outer, y inner), and what is worked out from it alone.
#pragma once

#include <functional>

#include "base/ordered_map.h"
#include "base/point.h"
#include "tables/records/map_template.h"

using CellTable = OrderedMap<Point, MapGridGameData>;

namespace EditorCells {

/// Of `JugeIsHasNull`: a neighbour without land, or without sand.
inline constexpr int kNoLand = 2;
inline constexpr int kNoSand = 3;
/// Longest side: cells are keyed x * 1000 + y in the seeds.
inline constexpr int kLongestSide = 1000;

bool IsSizeAllowed(int width, int height);

/// Every cell empty, then land two cells in from each edge, then sand along the land's edge.
CellTable InitMap(int width, int height);
/// The old cells that fall inside, and empty ones for the rest.
CellTable Resized(const CellTable& old, int width, int height);
/// Empty cells for the size, with each record of the template inside it laid over; the second is whether the number of
/// records differs from width x height.
std::pair<CellTable, bool> FromTemplate(const MapDataCache& map);

/// Whether one of the eight neighbours that exist has no land (`kNoLand`) or no sand (`kNoSand`).
bool JugeIsHasNull(const CellTable& cells, int x, int y, int kind);
/// The first neighbour without sand, i from -1 to 1 outer and j inner; (0, 0) when none.
Point GetSeaAppearPoint(const CellTable& cells, int x, int y, int kind);
/// Draws new sea marks along the sand's edge. `roll` gives a uniform number from 1 to 100.
void SetSea(CellTable& cells, const std::function<float()>& roll);

int CountLand(const CellTable& cells);
/// The cells in table order.
NullableList<MapGridGameData> Records(const CellTable& cells);

}  // namespace EditorCells
