// The base of what draws a tile map and keeps the drawing in step with it.
#pragma once

#include "base/color.h"
#include "engine/scene/node.h"
#include "game/map/tiles/tile_map.h"

class SpriteRenderer;

enum class SortingMethod { None, SortingLayer, ZDepth };

/// Draws the tile map of its own node. Attributes: `color`, `sortingMethod` (none, layer, depth), `sortingLayer`,
/// `orderInLayer`, `orderDelta`, `zDepthDelta`, `autoPivot`, `parentOffset`.
class TileRenderer : public Component {
 public:
  Color color;
  SortingMethod sortingMethod = SortingMethod::SortingLayer;
  /// For the parts of a tile that name no layer of their own.
  int sortingLayer = 0;
  int orderInLayer = 0;
  /// The steps of sorting order and of depth from one cell to the next.
  int orderDelta = 10;
  float zDepthDelta = 0.1f;
  /// Lines the box of a tile's sprite up with the box of its cell.
  bool autoPivot = true;
  Vec3 parentOffset{0};

  TileMap& CurTile() const { return *tileMap_; }
  /// The parent of all that is drawn.
  const Handle<Node>& Container() const { return parent_; }

  virtual void Reset();
  virtual void RefreshMap();
  virtual void Resize(int width, int height) = 0;
  virtual void UpdateTileAt(int x, int y) = 0;
  void ClearChildren();

  void ReadAttributes(Attributes& attributes) override;

 protected:
  static Handle<SpriteRenderer> FirstSpriteOf(const Node& object);
  /// Where, in the container, `object` stands when it shows a cell.
  Vec3 PositionOf(int x, int y, const Node& object) const;

  void OnAttach() override;
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Handle<TileMap> tileMap_;
  Handle<Node> parent_;
};
