// A map loader: it builds one kind of map over several frames, connects it to the map manager and shows it, and
// later either keeps it aside or takes it apart. Its node is the root of all that the map shows.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/map/loading/map_grid.h"
#include "game/map/loading/map_tile_value.h"
#include "game/map/manager/map_registries.h"
#include "tables/records/map_template.h"

class CustomRuleTile;
class DecorativeCloudMgr;
class MapTileBase;
class SkeletonGraphic;
struct MapStores;

/// The names of a map's tiles, and the stem of its decorations' names.
struct MapTileSet {
  std::string sea, sand, land, water, seallock, decorate;

  static const MapTileSet& Common();
  static const MapTileSet& Defensive();
};

/// What a map is built from. The cells and records are shared with the model that they come from.
struct MapSource {
  MapGridDatas grids;
  std::vector<DecorateClassData> decList;
  GameDataDict monsterDatas, trophyBallDatas, storedFloatingDatas;

  static MapSource Of(MapStores& stores);
};

class MapLoadBase : public Component {
 public:
  /// The pieces of ground that were laid on one cell.
  struct RefreshMapTileStruct {
    Handle<CustomRuleTile> seaTile, sandTile, landTile;
  };

  MapLoadBase();
  /// Takes over what the scene gives, and no map.
  MapLoadBase(const MapLoadBase& original);
  ~MapLoadBase() override;

  // From the scene.
  Handle<Node> poolTransParent;  ///< Of the map's objects.
  Handle<Node> flagTransParent;  ///< Of debug labels and of land that is being unlocked.
  Handle<DecorativeCloudMgr> poolCloudParent;
  Handle<MapTileValue> tileValue;
  /// Units of work per frame while the map is built.
  int EntityLoadMapDelay = 20;

  bool haveMap = false;
  /// Whether building is spread over frames and shows its progress.
  bool haveLoading = false;
  bool isFirstEnable = false;

  // Shared with the map manager while the map is connected.
  Ref<MapGrids> cacheMapGrids = MakeRef<MapGrids>();
  Ref<MapObjectDict> monsterDict = MakeRef<MapObjectDict>();
  Ref<MapObjectDict> trophyBallDict = MakeRef<MapObjectDict>();
  Ref<MapObjectDict> storedFloatingDict = MakeRef<MapObjectDict>();
  Ref<NamedMapObjectDict> terrainDict = MakeRef<NamedMapObjectDict>();
  Ref<NamedMapObjectDict> decDict = MakeRef<NamedMapObjectDict>();

  // Cells by state.
  std::vector<Point> LockGridList, DeathGridList, PurificationGridList;
  /// Cells under a purified water object, and cured land without an object.
  std::vector<Point> WaterGridList, GroundEmptyList;
  std::unordered_map<Point, RefreshMapTileStruct> refreshGridMapTileDict;

  virtual std::string TileName_Sea() const { return MapTileSet::Common().sea; }
  virtual std::string TileName_Sand() const { return MapTileSet::Common().sand; }
  virtual std::string TileName_Land() const { return MapTileSet::Common().land; }
  virtual std::string TileName_Water() const { return MapTileSet::Common().water; }
  virtual std::string TileName_Seallock() const { return MapTileSet::Common().seallock; }
  virtual std::string PresetName_Decorate() const { return MapTileSet::Common().decorate; }
  virtual SwichSceneAniamtionType SwichSceneType() const { return SwichSceneAniamtionType::LoadUI; }
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // The phases, in their order. Each loader enters and loads its map by steps of its own names.

  /// Hooks the tile layers up. Any later call does nothing.
  void Initialization();
  /// Makes the built map the manager's: the three steps of the connection.
  void MapGridConnected();
  /// Shows the connected map: the two steps of the enable.
  void MapGridRefresh();
  /// Leaves the map, which stays built.
  virtual void Disconnected();
  /// Leaves the map, and gives everything back to its pool.
  virtual void Recycle();

  /// The clouds that cover a change of map; hidden until they are first played.
  static Handle<SkeletonGraphic> LoadAnimation();

  /// Whether it holds a map whose building has run to its end.
  bool IsBuilt() const { return haveMap && built_; }
  void Pause() { routinePause = true; }
  void Continue() { routinePause = false; }
  /// Abandons the building, and leaves what has been built.
  void StopMapLoad();

  /// Moves a cell into or out of the list of that state.
  void SetGridComputingCount(MapGridState state, bool isAdd, Point point);
  /// Adds a point that the list lacks, or removes one that it holds; anything else is an error in the counting.
  void ListAddUtil(std::vector<Point>& list, bool isAdd, Point point) const;
  /// The summed power of the map's creatures.
  int MonsterPower() const { return monsterPower_; }
  void SetMonsterPowerValue(bool isAdd, int value);

  // Each fits the ground of one cell to its neighbours.
  void RefreshLand(Point point);
  void RefreshLandSea_Sand(Point point);
  void RefreshSea_Sand_Land(Point point);
  void CreateLandTileTemplate(Point point, bool isWater);
  void CreateSandTileTemplate(Point point);
  void CreateSeaTileTemplate(Point point);

  Loan<MapObject> GetMapObjectByObjectType(int objectType) const;
  std::vector<Loan<MapObject>> GetMapObjectListByObjectType(int objectType) const;
  /// Hides the ground and the objects, or shows them again.
  void GreenScreenNoOff(bool hide);

 protected:
  /// Sizes the layers and the manager's array of cells.
  void Enter();
  /// Starts building; at its end the map of the current game state is connected and shown.
  void LoadMap();
  virtual MapSource Source() = 0;
  virtual std::unique_ptr<MapTileBase> CreateTileLayers() = 0;
  virtual void CreateMap_TemplateLoadFinish();
  virtual void DoCacheMapGridConnection_ConnectionFinish() {}
  virtual void DoCacheMapGridEnable_Finish() {}
  virtual void DoMapGridDisconnect_Finish() {}
  virtual void DoMapGridRecycle_Finish();
  virtual void DoSetMonsterPowerValue() {}

  /// Shows an object that stands on no cell, and files it in `dict`.
  void CreateFloatingObject(const Ref<MapObjectGameData>& record, MapObjectDict& dict);
  static std::vector<Ref<MapObjectGameData>> RecordsOf(const GameDataDict& dict);
  /// Moves the built map out of sight.
  void Park() { GetNode().SetLocalPosition({kParkingX, 0, 0}); }

 private:
  static constexpr float kParkingX = 666;

  // Building: map_creation.cpp.
  Routine CreateMap_LoadTemplate(MapSource source);
  void CreateMap_Initialization();
  void CreateCells(const MapGridDatas& grids);
  void LayCell(const MapGridData& cell);
  void LayEntity(const MapGridData& cell);
  void CreateDecoration(const DecorateClassData& decoration);
  void CoverLoading();
  static void ForgetLoadingScreen();
  /// True when this frame's share of the work is done.
  bool SetLoadUIVaule(int step, int total);

  // Connecting and leaving: map_connection.cpp.
  void CacheMapGridsConnection_Initialization();
  void CacheMapGridsConnection_Connection();
  void ConnectCell(const Ref<MapGrid>& grid);
  void CacheMapGridsConnection_Finish();
  void CacheMapGridsEnable_RefreshMap();
  void CacheMapGridsEnable_Finish();
  void MapGridDisconnect_Initialization();
  void MapGridDisconnect_Disconnect();
  void MapGridDisconnect_Finish();
  void MapGridRecycle_Initialization();
  void MapGridRecycle_Recycle();
  void RecycleEntityOn(const MapGrid& grid);
  void MapGridRecycle_Finish();
  void ClearCellLists();

  // What the tile layers tell and ask: map_load_base.cpp.
  void EventCreateEntityMapObject(int x, int y, MapObjectTypeEnum type, const Loan<MapObject>& mapObject);
  void EventRemoveEntityMapObject(int x, int y, MapObjectTypeEnum type, const Loan<MapObject>& mapObject);
  void EventCreateTerrainMapObject(int x, int y, MapObjectTypeEnum type, const Loan<MapObject>& mapObject);
  void EventRemoveTerrainMapObject(int x, int y, MapObjectTypeEnum type, const Loan<MapObject>& mapObject);
  Ref<MapGrid> EventGetMapGrid(Point point) const;
  Ref<MapObjectGameData> EventGetMapGridEntityData(Point point) const;
  void SetMapGridMapObjectAndData(int x, int y, MapObjectTypeEnum type, const Loan<MapObject>& mapObject);
  void RemoveMapGridMapObjectAndData(int x, int y, MapObjectTypeEnum type, const Loan<MapObject>& mapObject);

  friend class MapTileBase;
  /// Where a layer's piece of ground is noted; null for the other layers and off the map.
  Handle<CustomRuleTile>* RuleTileOn(Point point, MapObjectTypeEnum layer);
  void RefreshGround(Point point, MapObjectTypeEnum layer, const TileSceneObjectRenderer& renderer);

  std::unique_ptr<MapTileBase> tileBase;
  RoutineId routine_ = RoutineId::None;
  bool routinePause = false;
  /// While set, the tile layers bind objects to the cells' own records instead of making new ones.
  bool building_ = false;
  bool built_ = false;
  bool connected_ = false;
  int monsterPower_ = 0;
  std::unordered_set<Point> waterPointDict_;

 public:
  void ReadAttributes(Attributes& attributes) override;
  BINDINGS(MapLoadBase, poolTransParent, flagTransParent, tileValue, EntityLoadMapDelay)
};
