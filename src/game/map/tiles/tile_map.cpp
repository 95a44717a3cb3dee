/*
 * Stores the tiles in one array, row after row, and turns each edit into events that renderers can
 * follow. SetTileAt and SetSimpleTileAt go through Record, which notes the edit while an operation
 * is open, writes the cell and announces it; chosen neighbours are announced afterwards, as their
 * look can depend on the cell. Undo and Redo take whole operations from the timeline and write
 * through Restore, which records nothing. GetTileAt applies OverrideGetTileAt, while the neighbour
 * updates look at the stored tiles.
 */
#include "game/map/tiles/tile_map.h"

#include <algorithm>

#include "engine/scene/attributes.h"

REGISTER_COMPONENT(TileMap)

namespace {

constexpr float kDepthPerCell = 0.01f;

}  // namespace

void TileMap::ChangeLayout(const TileLayout& layout) {
  layout_ = layout;
  UpdateTileMap();
}

// The new array and size are in place before OnResize, so listeners already see the new, empty
// map. Kept tiles then return through SetTileAt, which announces them and refuses those outside
// the new bounds. The old index needs the old width: cell (2, 1) moves from 5 to 7 when the width
// grows from 3 to 5.
void TileMap::ResizeMap(int width, int height, bool keepTiles) {
  if (width < 1 || height < 1 || (width == mapWidth_ && height == mapHeight_)) return;
  const auto oldTiles = std::exchange(tiles_, std::vector<Ref<ScriptableTile>>(width * height));
  const int oldWidth = std::exchange(mapWidth_, width);
  const int oldHeight = std::exchange(mapHeight_, height);
  OnResize.Raise(width, height);
  if (!keepTiles) return;

  for (int x = 0; x < oldWidth; ++x) {
    for (int y = 0; y < oldHeight; ++y) {
      if (const auto& tile = oldTiles[x + y * oldWidth]) SetTileAt(x, y, tile);
    }
  }
}

void TileMap::Reset() {
  std::ranges::fill(tiles_, nullptr);
  timeline_ = {};
  currentEdit_.clear();
  UpdateTileMap();
}

// Cells outside the map read as empty, so a cell on the border is always an edge.
bool TileMap::IsEdge(Point point) const {
  return std::ranges::any_of(Point::kNeighbour, [&](Point offset) { return !GetTileAt(point + offset); });
}

Ref<ScriptableTile> TileMap::GetTileAt(int x, int y) const {
  if (!IsInBounds(x, y)) return {};
  return OverrideGetTileAt ? OverrideGetTileAt(x, y, Stored(x, y)) : Stored(x, y);
}

// The old tile is read before the write, and the event comes after it, so listeners find the new
// tile.
bool TileMap::Record(int x, int y, const Ref<ScriptableTile>& to) {
  if (!IsInBounds(x, y)) return false;
  // The game never opens an operation, so its layers keep no history.
  if (currentOperation_) currentEdit_.push_back({x, y, GetTileAt(x, y), to});
  tiles_[x + y * mapWidth_] = to;
  OnUpdateTileAt.Raise(x, y);
  return true;
}

bool TileMap::SetTileAt(int x, int y, const Ref<ScriptableTile>& to, bool updateNeighbour) {
  if (!Record(x, y, to)) return false;
  if (updateNeighbour) UpdateNeighbours(x, y, true);
  return true;
}

bool TileMap::SetSimpleTileAt(int x, int y, const Ref<ScriptableTile>& to, bool updateNeighbour) {
  if (!Record(x, y, to)) return false;
  if (updateNeighbour) UpdateSimpleTileNeighbours(x, y, true);
  if (Check) CollectCheckPoints(x, y);
  return true;
}

// Cells outside the map are left out: around (0, 0) the keys are 0, 1, 1000 and 1001. Keys stay
// distinct only while y is below kCheckPointColumn.
void TileMap::CollectCheckPoints(int centreX, int centreY) {
  for (int x = centreX - 1; x <= centreX + 1; ++x) {
    for (int y = centreY - 1; y <= centreY + 1; ++y) {
      const int key = x * kCheckPointColumn + y;
      if (IsInBounds(x, y) && std::ranges::find(checkPoint, key) == checkPoint.end()) checkPoint.push_back(key);
    }
  }
}

void TileMap::UpdateTilesAt(std::span<const Point> points) {
  for (const Point point : points) UpdateTileAt(point);
}

std::vector<Point> TileMap::CellsAround(int x, int y, bool includeCorners) const {
  std::vector<Point> cells;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      // A diagonal has both offsets set; for the rest, dx != dy rules out just the centre, (0, 0).
      const bool wanted = dx != 0 && dy != 0 ? includeCorners : dx != dy;
      if (wanted && IsInBounds(x + dx, y + dy)) cells.push_back({x + dx, y + dy});
    }
  }
  return cells;
}

// Redraws the auto tiles that match the centre's tile, or whose mode is Everything. UpdateTileAt
// only raises an event, so this does not spread from cell to cell by itself.
void TileMap::UpdateNeighbours(int x, int y, bool includeCorners) {
  const Ref<ScriptableTile> centre = IsInBounds(x, y) ? Stored(x, y) : nullptr;
  for (const Point cell : CellsAround(x, y, includeCorners)) {
    const Ref<AutoTile> tile = Stored(cell.x, cell.y).As<AutoTile>();
    if (tile && (centre == tile.Get() || tile->mode == AutoTileMode::Everything)) UpdateTileAt(cell);
  }
}

void TileMap::UpdateSimpleTileNeighbours(int x, int y, bool includeCorners) {
  for (const Point cell : CellsAround(x, y, includeCorners)) {
    if (Stored(cell.x, cell.y).As<SimpleTile>()) UpdateTileAt(cell);
  }
}

void TileMap::UpdateType(const Ref<ScriptableTile>& tile) {
  for (const Point cell : Cells()) {
    if (GetTileAt(cell) == tile) UpdateTileAt(cell);
  }
}

std::vector<Ref<ScriptableTile>> TileMap::GetAllTileTypes() const {
  std::vector<Ref<ScriptableTile>> types;
  for (const Point cell : Cells()) {
    const Ref<ScriptableTile> tile = GetTileAt(cell);
    if (tile && std::ranges::find(types, tile) == types.end()) types.push_back(tile);
  }
  return types;
}

std::vector<Point> TileMap::Cells() const {
  std::vector<Point> cells;
  for (int x = 0; x < mapWidth_; ++x) {
    for (int y = 0; y < mapHeight_; ++y) cells.push_back({x, y});
  }
  return cells;
}

Vec3 TileMap::Coordinate2LocalPosition(float x, float y) const { return {layout_.PositionOf({x, y}), 0}; }

// Each step in x or y adds 0.01 to z, so cell (3, 2) gets 0.05 on top of the node's own z.
// Coordinate2LocalPosition leaves z at 0.
Vec3 TileMap::Coordinate2WorldPosition(float x, float y) const {
  return GetNode().Position() + Vec3(layout_.PositionOf({x, y}), (x + y) * kDepthPerCell);
}

Vec3 TileMap::Coordinate2WorldPosition(Point point) const {
  return Coordinate2WorldPosition(static_cast<float>(point.x), static_cast<float>(point.y));
}

Vec2 TileMap::World2CoordinateFloat(Vec3 position) const {
  return layout_.CoordinateOf(position - GetNode().Position());
}

Point TileMap::WorldPosition2Coordinate(Vec3 position) const { return Point::Floor(World2CoordinateFloat(position)); }

void TileMap::BeginOperation() {
  currentOperation_ = true;
  currentEdit_.clear();
}

void TileMap::FinishOperation() {
  currentOperation_ = false;
  timeline_.PushChanges(std::exchange(currentEdit_, {}));
}

void TileMap::Undo() {
  const std::vector<ChangeElement> changes = timeline_.Undo();
  // Backwards, so that a cell that was painted twice gets what it held first.
  std::for_each(changes.rbegin(), changes.rend(), [this](const auto& it) { Restore(it.x, it.y, it.from); });
}

void TileMap::Redo() {
  for (const ChangeElement& change : timeline_.Redo()) Restore(change.x, change.y, change.to);
}

// Writes directly instead of through Record, so that an undo is not an edit itself. The auto tiles
// around are refreshed even if the first edit did not do so.
void TileMap::Restore(int x, int y, const Ref<ScriptableTile>& tile) {
  if (!IsInBounds(x, y)) return;  // the map has shrunk since
  tiles_[x + y * mapWidth_] = tile;
  OnUpdateTileAt.Raise(x, y);
  UpdateNeighbours(x, y, true);
}

void TileMap::ReadAttributes(Attributes& attributes) { attributes.Read("check", Check); }
