/*
 * Builds, resizes and analyses the cell table of a map, working on the table it is given and on no
 * editor state. New tables start with a record for every cell, and land, sand and sea are then
 * marked in those records. Sand is derived from the edge of the land and sea from the edge of the
 * sand, so `SetSea` needs finished sand marks. Lookups outside the table find nothing and are
 * skipped, which lets the neighbour searches run over the map's edge.
 */
#include "editor/editor_cells.h"

namespace EditorCells {
namespace {

/// What the rolls of a sea mark choose between.
constexpr float kOwnCellBelow = 85;
constexpr float kNextCellBelow = 92;
constexpr float kSmallBlockBelow = 96;
/// Land keeps this many cells from every edge of a new map.
constexpr int kShoreWidth = 2;

MapGridGameData EmptyCell(int x, int y) { return MapGridGameData{.x = x, .y = y}; }

CellTable EmptyCells(int width, int height) {
  CellTable cells;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) cells.Add({x, y}, EmptyCell(x, y));
  }
  return cells;
}

// Both bounds are inclusive: -1 to 2 covers 4 x 4 cells and -2 to 3 covers 6 x 6.
void MarkSea(CellTable& cells, Point from, int low, int high) {
  for (int i = low; i <= high; ++i) {
    for (int j = low; j <= high; ++j) {
      if (MapGridGameData* cell = cells.Find(from + Point{i, j})) cell->se = 1;
    }
  }
}

}  // namespace

// With sides up to 1000, y stays below 1000 and x * 1000 + y is unique; at 1001, (0, 1000) and (1,
// 0) would share a key.
bool IsSizeAllowed(int width, int height) {
  return width >= 1 && height >= 1 && width <= kLongestSide && height <= kLongestSide;
}

CellTable InitMap(int width, int height) {
  CellTable cells = EmptyCells(width, height);
  for (auto& [point, cell] : cells) {
    // A 10 x 8 map gets land at x 2 to 7 and y 2 to 5; a side of 4 or less leaves none.
    const bool inside = point.x >= kShoreWidth && point.x <= width - 1 - kShoreWidth && point.y >= kShoreWidth &&
                        point.y <= height - 1 - kShoreWidth;
    if (inside) cell.ld = 1;
  }
  // Needs a second pass, because the test reads the land of neighbours on all sides.
  for (const Point point : cells.Keys()) {
    if (cells.at(point).ld != 1 || !JugeIsHasNull(cells, point.x, point.y, kNoLand)) continue;
    // Sand reaches one cell further towards lower x and y: land at (2, 2) marks (1, 1), (1, 2),
    // (2, 1) and itself.
    for (const Point corner : {point + Point{-1, -1}, point + Point{-1, 0}, point + Point{0, -1}, point}) {
      if (MapGridGameData* cell = cells.Find(corner)) cell->sd = 1;
    }
  }
  return cells;
}

CellTable Resized(const CellTable& old, int width, int height) {
  CellTable cells;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) cells.Add({x, y}, old.ValueOr({x, y}, EmptyCell(x, y)));
  }
  return cells;
}

std::pair<CellTable, bool> FromTemplate(const MapDataCache& map) {
  CellTable cells = EmptyCells(map.width, map.height);
  const std::vector<MapGridGameData>& records = map.dataList;
  for (const MapGridGameData& record : records) {
    if (MapGridGameData* cell = cells.Find({record.x, record.y})) *cell = record;
  }
  // The cast widens the product before multiplying, so large sizes do not overflow int.
  return {std::move(cells), std::ssize(records) != static_cast<std::ptrdiff_t>(map.width) * map.height};
}

bool JugeIsHasNull(const CellTable& cells, int x, int y, int kind) {
  if (kind != kNoLand && kind != kNoSand) return false;
  for (const Point offset : Point::kNeighbour) {
    const MapGridGameData* cell = cells.Find(Point{x, y} + offset);
    if (cell && (kind == kNoLand ? cell->ld : cell->sd) == 0) return true;
  }
  return false;
}

Point GetSeaAppearPoint(const CellTable& cells, int x, int y, int kind) {
  if (kind != kNoSand) return Point::kZero;
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      if (i == 0 && j == 0) continue;
      const MapGridGameData* cell = cells.Find({x + i, y + j});
      // The result is an offset from (x, y), which `SetSea` adds to the cell.
      if (cell && cell->sd == 0) return {i, j};
    }
  }
  return Point::kZero;
}

void SetSea(CellTable& cells, const std::function<float()>& roll) {
  for (const Point point : cells.Keys()) {
    MapGridGameData& cell = cells.at(point);
    // Cells off the sand's edge are cleared as they are visited, so a mark spread onto a cell
    // later in the order may be removed again.
    if (cell.sd != 1 || !JugeIsHasNull(cells, point.x, point.y, kNoSand)) {
      cell.se = 0;
      continue;
    }
    const Point appear = point + GetSeaAppearPoint(cells, point.x, point.y, kNoSand);
    // If (5, 5) has its first sandless neighbour at (4, 4), a roll of 90 marks (4, 4), 94 marks
    // (3, 3) to (6, 6), and 97 marks (2, 2) to (7, 7).
    const float r = roll();
    if (r < kOwnCellBelow) {
      cell.se = 0;
    } else if (r < kNextCellBelow) {
      MarkSea(cells, appear, 0, 0);
    } else if (r < kSmallBlockBelow) {
      MarkSea(cells, appear, -1, 2);
    } else {
      MarkSea(cells, appear, -2, 3);
    }
  }
}

int CountLand(const CellTable& cells) {
  return static_cast<int>(std::ranges::count_if(cells, [](const auto& entry) { return entry.second.ld > 0; }));
}

NullableList<MapGridGameData> Records(const CellTable& cells) {
  std::vector<MapGridGameData> cellList;
  cellList.reserve(cells.size());
  for (const auto& entry : cells) cellList.push_back(entry.second);
  NullableList<MapGridGameData> records;
  records = std::move(cellList);
  return records;
}

}  // namespace EditorCells
