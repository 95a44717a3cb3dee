// The map editor's manager: the folders, the eight layers and their templates, the cell table of the open map, and
// the reading and writing of its files.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/event.h"
#include "editor/editor_cells.h"
#include "editor/grid_operation.h"
#include "editor/map_files.h"
#include "engine/scene/attributes.h"
#include "framework/scene_pools.h"
#include "game/map/tiles/tile_map.h"

struct DeadLandTableData;
struct Sprite;

/// The pooled instance of a drawn sea, sand or land piece.
class BaseCustomTile : public Component {};

class TerrainEditorMgr : public Component {
 public:
  static inline Handle<TerrainEditorMgr> Instance;
  /// Nothing raises it; a save reports itself through its result.
  static inline Event<> Event_SaveSuccess;

  /// Output folders and the game's map data folder, from the editor's settings.
  std::filesystem::path loadpath, temporaryLoadpath, gamePath;
  Handle<TileMap> seaTileMap, sandTileMap, terrainTileMap, decorateTileMap, objectTileMap, purificationTileMap,
      entranceTileMap, sealLockTileMap;
  Handle<Node> poolParent;
  std::map<EditorGridEnum, Ref<GridOperationClass>> tileMapDic;
  CellTable mapDataDic;
  static inline std::unordered_map<std::string, std::unique_ptr<SceneObjectPool>> titlePoolDict;
  std::vector<Handle<Node>> decorateList, entranceList;
  OrderedMap<Point, SentryTowerClassData> SertryTowerDataDic;
  int editorWidth = 20;
  int editorHight = 20;
  static inline std::string loadObjectPath = "Templates/Tiles/ObjectTile/";
  std::string basicMapTilePath = "Templates/Tiles/MapEditorTile/";
  std::string searchTablePath, searchAtlasPath;
  std::string defaultName = "CS";
  std::string atlasName;
  std::map<int, int> checkDic;

  void InitData(const std::string& atlas);
  void InitMap(int width, int height);
  void SetWidthAndHight(int width, int height);
  void LoadMapObject();
  void Lock(int x, int y, int deadLevel);
  void UnLock(int x, int y);
  static void DisplayAsLockAndHaveDeadLand(Node& sceneObject, const Ref<const DeadLandTableData>& row);
  Handle<Node> CreateOnRenderTile(int x, int y, const Node& look);
  void DestoryOnRenderTile(int x, int y, Node& sceneObject);
  void ShowTileMapList(const std::vector<EditorGridEnum>& layers);
  void ShowTileMapList(EditorGridEnum layer, bool show);
  void PreviewStateSet(bool preview);
  /// Labels every lock tile with its cell's seal, in the preview look that the panel is in.
  void DrawLockNumbers();
  void ClearTileData();
  std::string GetObjectName(const std::string& name) const;
  static Ref<Sprite> LoadSprite(const std::string& spriteName);
  Ref<SimpleTile> GetExitTile(int objectId) const;
  bool JugeIsHasNull(int x, int y, int kind) const { return EditorCells::JugeIsHasNull(mapDataDic, x, y, kind); }
  bool CanPutIn(int x, int y, int objectId) const;
  void CheckAllPoint(const std::filesystem::path& folder) const;
  static std::string OnGetTalbeDataHanlder(const std::string& tableName);
  void LoadTableDataResources() {}

  // Files
  bool ExitMapData(EditorModeEnum mode, int level, const std::string& name) const;
  /// Reads the map's file, or makes a new map of that size when there is none. For a file that is no map, or a size
  /// out of range, it changes nothing and says why: the file, the line and the fault, or the size.
  std::optional<std::string> LoadData(EditorModeEnum mode, int level, const std::string& name, int width, int height);
  void LoadCacheData(EditorModeEnum mode, int level, const std::string& name);
  void LoadCacheData(const MapDataCache& map);
  /// A copy of decoration template `index` under the decoration layer, which a finger can catch.
  Handle<Node> PlaceDecoration(int index, Vec3 localPosition, const std::string& sortingLayer, int order);
  /// A copy of an entrance template under the entrance layer.
  Handle<Node> PlaceEntrance(const Node& look, Vec3 localPosition);
  /// Writes every file of a save into the output folder and beside the game's map, or none of them: then it says why,
  /// naming the file and the cell or the path at fault, and logs it too.
  std::optional<std::string> SaveEditor(EditorModeEnum mode, int level, const std::string& name,
                                        const std::filesystem::path& outputFolder);
  /// The same for each output folder, in one go: a folder that cannot take its files costs the others theirs too.
  std::optional<std::string> SaveEditor(EditorModeEnum mode, int level, const std::string& name,
                                        const std::vector<std::filesystem::path>& outputFolders);
  void CreatExcelJson(const std::filesystem::path& copyPath, const std::filesystem::path& gamePathOfSave,
                      MapFiles::SaveBatch& batch);
  void SetSea();
  Point GetSeaAppearPoint(int x, int y, int kind) const {
    return EditorCells::GetSeaAppearPoint(mapDataDic, x, y, kind);
  }
  void SaveServerBaseCampData(const std::filesystem::path& path, MapFiles::SaveBatch& batch);
  void SaveServerFightData(const std::filesystem::path& path, MapDataCache& record, MapFiles::SaveBatch& batch);

  /// The record of a layer, or null when the scene lacks it.
  Ref<GridOperationClass> LayerOf(EditorGridEnum layer) const;
  /// The panel's preview state, which lock tiles follow as they are drawn.
  bool IsPreviewing() const;
  /// The template being written: decorations, entrances and towers as they stand.
  MapDataCache CurrentTemplate() const;
  EditorFolders Folders() const { return {gamePath, loadpath, temporaryLoadpath}; }

 private:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;

  void Resize(int width, int height);
  void DrawGridLines() const;
  void DrawCell(const MapGridGameData& cell);
  std::vector<Ref<ScriptableTile>> FolderTiles(const std::string& folder) const;
  std::optional<MapDataCache> ReadChosenFile(EditorModeEnum mode, int level, const std::string& name) const;
  std::string DecorationRoot() const;
  std::string BasicMapRoot() const;
  /// The look of a tile that has one.
  static Handle<Node> TemplateOf(const Ref<ScriptableTile>& tile);

  BINDINGS(TerrainEditorMgr, seaTileMap, sandTileMap, terrainTileMap, decorateTileMap, objectTileMap,
           purificationTileMap, entranceTileMap, sealLockTileMap, poolParent)
};
