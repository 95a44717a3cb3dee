// Makes the tile layers of one loader show pooled map objects, each bound to its cell and sorted in depth. It tells
// its loader through events which objects it made and took back, and asks it for the cells.
#pragma once

#include <functional>

#include "game/map/loading/map_grid.h"
#include "game/map/loading/map_tile_value.h"

class MapLoadBase;

class MapTileBase : public Object {
 public:
  /// A layer's object at a cell was made, or taken back.
  using MapObjectEvent = Event<int, int, MapObjectTypeEnum, Loan<MapObject>>;

  /// Hooks into the loader's layers, for as long as the loader lives.
  explicit MapTileBase(MapLoadBase& loader);
  virtual ~MapTileBase() = default;

  Handle<MapTileValue> mapTileValue;
  MapObjectEvent Event_CreateEntityMapObject;
  /// Only while the map is built: otherwise the object goes back to its pool.
  MapObjectEvent Event_RemoveEntityMapObject;
  MapObjectEvent Event_CreateTerrainMapObject;
  MapObjectEvent Event_RemoveTerrainMapObject;
  /// The loader answers these two.
  std::function<Ref<MapGrid>(Point point)> Event_GetMapGrid;
  std::function<Ref<MapObjectGameData>(Point point)> Event_GetMapGridEntityData;

  /// All layers but the decorations.
  void ResizeMap(int width, int height);
  void CompleteReset();

 protected:
  virtual Handle<Node> DoCreateMapObject(int x, int y, const Node& look);
  virtual void DoPutEntityTileSceneObject(int x, int y, Node& drawn);
  virtual Handle<Node> DoGetSeaTileSceneObject(int x, int y, const Node& look);
  virtual void DoPutTerrainTileSceneObject(int x, int y, Node& drawn, MapObjectTypeEnum layer);
  virtual Handle<Node> DoGetSandTileSceneObject(int x, int y, const Node& look);
  virtual Ref<ScriptableTile> DoOverrideGetTileAtSandHandler(int x, int y, const Ref<ScriptableTile>& tile) = 0;
  virtual Ref<ScriptableTile> DoOverrideGetLandTileAtHandler(int x, int y, const Ref<ScriptableTile>& tile) = 0;
  virtual Handle<Node> DoGetLandTileSceneObject(int x, int y, const Node& look);
  virtual Handle<Node> DoGetSeallockTileSceneObject(int x, int y, const Node& look);
  /// Seals stand upright among the objects.
  virtual void DoSeallockRenderTileHandler(int x, int y, const Handle<Node>& drawn);

 private:
  void Initialize();
  void LoadSpriteAtlas();

  Handle<Node> GetSeaTileSceneObjectFromPoolHandler(int x, int y, const Node& look);
  void PutSeaTileSceneObjectIntoPoolHandler(int x, int y, Node& drawn);
  Handle<Node> GetSandTileSceneObjectFromPoolHandler(int x, int y, const Node& look);
  void PutSandTileSceneObjectIntoPoolHandler(int x, int y, Node& drawn);
  Ref<ScriptableTile> OverrideGetTileAtSandHandler(int x, int y, const Ref<ScriptableTile>& tile);
  Handle<Node> GetLandTileSceneObjectFromPoolHandler(int x, int y, const Node& look);
  void PutLandTileSceneObjectIntoPoolHandler(int x, int y, Node& drawn);
  Ref<ScriptableTile> OverrideGetLandTileAtHandler(int x, int y, const Ref<ScriptableTile>& tile);
  Handle<Node> GetEntityTileSceneObjectFromPoolHandler(int x, int y, const Node& look);
  void PutEntityTileSceneObjectIntoPoolHandler(int x, int y, Node& drawn);
  void EntityRenderTileHandler(int x, int y, const Handle<Node>& drawn);
  Handle<Node> GetSeallockTileSceneObjectFromPoolHandler(int x, int y, const Node& look);
  void PutSeallockTileSceneObjectIntoPoolHandler(int x, int y, Node& drawn);
  void SeallockRenderTileHandler(int x, int y, const Handle<Node>& drawn);
  Handle<Node> GetDecorateRenderTileSceneObjectFromPoolHandler(int x, int y, const Node& look);
  void PutDecorateRenderTileSceneObjectIntoPoolHandler(int x, int y, Node& drawn);

  Handle<Node> GetTerrainTileSceneObject(int x, int y, const Node& look, MapObjectTypeEnum layer);
  void Occupy(const Ref<MapGrid>& grid, const Loan<MapObject>& object);
  std::vector<Handle<TileMap>> CellMaps() const;
  /// While its map is built, objects are bound to the cells' own records and not registered with the map manager.
  bool Building() const;

  Handle<MapLoadBase> loader_;
};

/// For every map but the player's defence map.
class MapTileHelper_Normal : public MapTileBase {
 public:
  explicit MapTileHelper_Normal(MapLoadBase& loader) : MapTileBase(loader) {}

 private:
  Ref<ScriptableTile> DoOverrideGetTileAtSandHandler(int, int, const Ref<ScriptableTile>& tile) override {
    return tile;
  }
  Ref<ScriptableTile> DoOverrideGetLandTileAtHandler(int, int, const Ref<ScriptableTile>& tile) override {
    return tile;
  }
};

/// For the player's defence map, which hides the ground of the areas that are not revealed yet.
class MapTileHelper_InBatches : public MapTileBase {
 public:
  explicit MapTileHelper_InBatches(MapLoadBase& loader) : MapTileBase(loader) {}

 private:
  Ref<ScriptableTile> DoOverrideGetTileAtSandHandler(int x, int y, const Ref<ScriptableTile>& tile) override;
  Ref<ScriptableTile> DoOverrideGetLandTileAtHandler(int x, int y, const Ref<ScriptableTile>& tile) override;
  Handle<Node> DoGetSeallockTileSceneObject(int x, int y, const Node& look) override;
};
