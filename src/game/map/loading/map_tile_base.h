// Makes the tile layers of one loader show pooled map objects, each bound to its cell and sorted in depth.
#pragma once

#include "game/map/loading/map_grid.h"
#include "game/map/loading/map_tile_value.h"

class MapLoadBase;

class MapTileBase : public Object {
 public:
  /// Hooks into the loader's layers, for as long as the loader lives.
  explicit MapTileBase(MapLoadBase& loader);

  /// All layers but the decorations.
  void ResizeMap(int width, int height);
  void CompleteReset();

 protected:
  virtual Handle<Node> DoGetSeallockTileSceneObject(Point point, const Node& look);
  MapTileValue& Layers() const;

 private:
  Handle<Node> DoCreateMapObject(Point anchor, const Node& look);
  void Occupy(const Ref<MapGrid>& grid, const Loan<MapObject>& object);
  void DoPutEntityTileSceneObject(Point point, Node& drawn);
  void EntityRenderTileHandler(Point anchor, Node& drawn);

  Handle<Node> GetTerrainTileSceneObject(Point point, const Node& look, MapObjectTypeEnum layer);
  Handle<Node> DoGetLandTileSceneObject(Point point, const Node& look);
  Handle<Node> BindTerrain(Point point, MapObjectTypeEnum layer, const Loan<MapObject>& piece);
  void DoPutTerrainTileSceneObject(Point point, Node& drawn, MapObjectTypeEnum layer);

  std::vector<Handle<TileMap>> CellMaps() const;
  Ref<MapGrid> GridAt(Point point) const;

  Handle<MapLoadBase> loader_;
};

/// For the player's defence map, which hides the ground of the areas that are not revealed yet.
class MapTileHelper_InBatches : public MapTileBase {
 public:
  explicit MapTileHelper_InBatches(MapLoadBase& loader);

 private:
  Handle<Node> DoGetSeallockTileSceneObject(Point point, const Node& look) override;
};
