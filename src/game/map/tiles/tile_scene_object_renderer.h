// Draws a tile map with a node of its own for every occupied cell.
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "game/map/tiles/tile_renderer.h"

class Renderer;
class SortingOrderTag;

/// A component of a drawn object that wants to know its tile's index.
class ITileIndexSetter {
 public:
  virtual void SetTileIndex(int tileIndex) = 0;

 protected:
  ~ITileIndexSetter() = default;
};

class TileSceneObjectRenderer : public TileRenderer {
 public:
  /// A cell's own tile, then those around it in the order of `Point::kNeighbour`.
  using NearTiles = std::array<Ref<ScriptableTile>, 9>;

  /// After every redrawn cell, with its object or none.
  Event<int, int, Handle<Node>> OnRenderTile;
  /// These two replace cloning and destroying, for an owner that pools the objects.
  std::function<Handle<Node>(int x, int y, const Node& look)> OverrideCreateInstance;
  std::function<void(int x, int y, Node& object)> OverrideDestoryInstance;
  Event<int, int, SortingOrderTag&, Renderer&> OverrideReOrder;

  Handle<Node> GetTileSceneObject(int x, int y) const;
  Handle<Node> GetTileSceneObject(Point point) const { return GetTileSceneObject(point.x, point.y); }
  /// Makes `object`, or none, the one that a cell shows, without drawing anything.
  void ChangeTileMap(int x, int y, Handle<Node> object);
  void ChangeTileMap(Point point, Handle<Node> object) { ChangeTileMap(point.x, point.y, std::move(object)); }
  NearTiles GetNearTitle(Point point) const;

  /// Notes the template's own sorting, once, so that a pooled object never gains an offset twice.
  void CheckSoringOrderTag(Node& object) const;
  void ReOrder(int x, int y, Node& object);
  /// Sorts an object that stands upright on a block of cells by the middle of that block.
  void SortOverCells(Point nearCell, Point farCell, Node& object) const;
  float GetSortingOrderValue(int x, int y, const Node& object) const;
  void SetSortingMethodOrder(const Node& object, std::string_view sortingLayerName) const;
  /// The z of an object in a cell, whose template has the depth `zOrder`.
  float DepthOf(int x, int y, float zOrder) const;

  void Resize(int width, int height) override;
  void UpdateTileAt(int x, int y) override;

 private:
  int IndexOf(int x, int y) const { return x + y * CurTile().MapWidth(); }
  bool Holds(int index) const { return index >= 0 && index < std::ssize(sceneObjectMap_); }
  void Release(int x, int y);
  Handle<Node> Draw(int x, int y);

  std::vector<Handle<Node>> sceneObjectMap_;
};
