// A rectangular grid of tiles, which tells its renderer of every change before the change returns.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"
#include "game/map/tiles/scriptable_tile.h"
#include "game/map/tiles/tile_layout.h"
#include "game/map/tiles/timeline.h"

/// Attributes: `check`.
class TileMap : public Component {
 public:
  Event<int, int> OnUpdateTileAt;
  Event<> OnUpdateTileMap;
  Event<int, int> OnResize;
  /// Stands in for the stored tile wherever one is read.
  std::function<Ref<ScriptableTile>(int x, int y, const Ref<ScriptableTile>& stored)> OverrideGetTileAt;

  /// While set, `SetSimpleTileAt` collects its cell and those around it in `checkPoint`, each once, as x * 1000 + y.
  bool Check = false;
  std::vector<int> checkPoint;
  static constexpr int kCheckPointColumn = 1000;

  int MapWidth() const { return mapWidth_; }
  int MapHeight() const { return mapHeight_; }
  float IsoWidth() const { return layout_.isoWidth; }
  float IsoHeight() const { return layout_.isoHeight; }
  const TileLayout& Layout() const { return layout_; }
  void ChangeLayout(const TileLayout& layout);

  void ResizeMap(int width, int height, bool keepTiles);
  /// Empties the map and its history.
  void Reset();
  void UpdateTileMap() { OnUpdateTileMap.Raise(); }

  bool IsInBounds(int x, int y) const { return x >= 0 && x < mapWidth_ && y >= 0 && y < mapHeight_; }
  bool IsInBounds(Point point) const { return IsInBounds(point.x, point.y); }
  /// Every cell, column by column.
  std::vector<Point> Cells() const;
  /// Whether one of the eight cells around is empty.
  bool IsEdge(Point point) const;

  Ref<ScriptableTile> GetTileAt(int x, int y) const;
  Ref<ScriptableTile> GetTileAt(Point point) const { return GetTileAt(point.x, point.y); }
  /// False outside the map. The neighbours that it updates are auto tiles.
  bool SetTileAt(int x, int y, const Ref<ScriptableTile>& to, bool updateNeighbour = true);
  bool SetTileAt(Point point, const Ref<ScriptableTile>& to) { return SetTileAt(point.x, point.y, to); }
  /// The neighbours that it updates are simple tiles.
  bool SetSimpleTileAt(int x, int y, const Ref<ScriptableTile>& to, bool updateNeighbour = false);

  void UpdateTileAt(Point point) { OnUpdateTileAt.Raise(point.x, point.y); }
  void UpdateTilesAt(std::span<const Point> points);
  void UpdateNeighbours(int x, int y, bool includeCorners);
  void UpdateSimpleTileNeighbours(int x, int y, bool includeCorners);
  /// Redraws every cell that holds the tile.
  void UpdateType(const Ref<ScriptableTile>& tile);
  std::vector<Ref<ScriptableTile>> GetAllTileTypes() const;

  /// Of an isometric cell, the bottom corner.
  Vec3 Coordinate2LocalPosition(float x, float y) const;
  Vec3 Coordinate2WorldPosition(float x, float y) const;
  Vec3 Coordinate2WorldPosition(Point point) const;
  Vec2 World2CoordinateFloat(Vec3 position) const;
  Point WorldPosition2Coordinate(Vec3 position) const;

  /// The tiles that are set between these two are undone together.
  void BeginOperation();
  void FinishOperation();
  bool OperationInProgress() const { return currentOperation_; }
  bool CanUndo() const { return timeline_.CanUndo(); }
  bool CanRedo() const { return timeline_.CanRedo(); }
  void Undo();
  void Redo();

  void ReadAttributes(Attributes& attributes) override;

 private:
  static constexpr int kDefaultSize = 25;

  const Ref<ScriptableTile>& Stored(int x, int y) const { return tiles_[x + y * mapWidth_]; }
  bool Record(int x, int y, const Ref<ScriptableTile>& to);
  void Restore(int x, int y, const Ref<ScriptableTile>& tile);
  void CollectCheckPoints(int centreX, int centreY);
  std::vector<Point> CellsAround(int x, int y, bool includeCorners) const;

  int mapWidth_ = kDefaultSize;
  int mapHeight_ = kDefaultSize;
  std::vector<Ref<ScriptableTile>> tiles_ = std::vector<Ref<ScriptableTile>>(kDefaultSize * kDefaultSize);
  TileLayout layout_;
  bool currentOperation_ = false;
  std::vector<ChangeElement> currentEdit_;
  Timeline timeline_;
};
