#include "editor/terrain_editor_mgr.h"

#include <algorithm>
#include <iostream>

#include "base/debug.h"
#include "base/json.h"
#include "base/random.h"
#include "base/strings.h"
#include "editor/editor_settings.h"
#include "editor/operation_terrain_editor_ui.h"
#include "editor/terrain_editor.h"
#include "engine/assets/assets.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layers.h"
#include "engine/tween/tween.h"
#include "game/map/tiles/map_util.h"
#include "game/map/tiles/tile_assets.h"
#include "game/map/tiles/tile_map.h"
#include "game/map/tiles/tile_scene_object_renderer.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "resources/res_mgr.h"
#include "tables/table_data_mgr.h"

namespace fs = std::filesystem;

namespace {

using namespace TableDataMgr;

constexpr std::string_view kMergeAtlas = "TerrainEditor";
constexpr std::string_view kDefenceAtlas = "DefensiveEditor";
constexpr std::string_view kMergeRoot = "Templates/Tiles/MapEditorTile/Merge/";
constexpr std::string_view kDefenceRoot = "Templates/Tiles/MapEditorTile/Defensive/";
constexpr std::string_view kObjectTiles = "Templates/Tiles/ObjectTile/";
constexpr std::string_view kAlternativeObjectTiles = "Templates/Tiles/CSObjectTile/";
constexpr std::string_view kObjectAtlasGroup = "MapObject_";
constexpr std::string_view kMergeFallbackAtlas = "TerrainEditor1";
constexpr std::string_view kDefenceFallbackAtlas = "DefensiveEditor1";
constexpr std::string_view kCloneSuffix = "(Clone)";
constexpr std::string_view kDecorateLayer = "Decorate";
constexpr std::string_view kEntranceSorting = "Decoration";
constexpr int kMostDecorations = 50;
constexpr int kFreeCreatureGroup = 5;
constexpr int kEntranceIdentification = 2;
constexpr int kObjectFolderDigits = 4;
constexpr float kNewMapDrawDelay = 0.5f;

/// The pack is flat: a template's path names it by its last part.
std::string AssetOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

/// A folder of tile templates, as the pack keeps it: the asset named by the folder's path below "Templates/Tiles/",
/// with "/" as "_", lists the tiles in it.
class EditorTileFolder : public Component {
 public:
  std::vector<std::string> tiles;
  BINDINGS(EditorTileFolder, tiles)
};

std::string FolderAsset(std::string_view folder) {
  constexpr std::string_view kTilesRoot = "Templates/Tiles/";
  std::string name(folder.starts_with(kTilesRoot) ? folder.substr(kTilesRoot.size()) : folder);
  std::ranges::replace(name, '/', '_');
  return name;
}

Ref<ScriptableTile> TryTile(std::string_view path) {
  const std::string name = AssetOf(path);
  if (name.starts_with("Tile")) {
    const std::string_view id = std::string_view(name).substr(4);
    if (Strings::Parse<int>(id)) return Assets::Exists(id) ? Tiles::Load(name) : nullptr;
  }
  return Assets::Exists(name) ? Tiles::Load(name) : nullptr;
}

Handle<Node> TemplateOf(const Ref<ScriptableTile>& tile) {
  const auto simple = std::dynamic_pointer_cast<SimpleTile>(tile.Shared());
  return simple ? simple->Template() : Handle<Node>();
}

std::vector<std::string> SplitName(const std::string& name) { return Strings::Split(name, '_'); }

void ForEachRenderer(Node& object, const std::function<void(Renderer&)>& apply) {
  for (const Handle<Renderer>& renderer : object.GetComponentsInChildren<Renderer>(Inactive::Include)) {
    apply(*renderer);
  }
}

}  // namespace

REGISTER_COMPONENT(EditorTileFolder)
REGISTER_COMPONENT(BaseCustomTile)
REGISTER_COMPONENT(TerrainEditorMgr)

void TerrainEditorMgr::OnAwake() {
  const fs::path data = Folders::Assets();
  searchTablePath = (data / "Table").generic_string();
  searchAtlasPath = (data / "Atlas").generic_string();
  loadObjectPath = std::string(kAlternativeObjectTiles);

  const EditorSettings& settings = EditorSettings::Current();
  const EditorFolders folders = EditorFolders::Of(settings.mapFolder, settings.outputRoot);
  gamePath = folders.gamePath;
  loadpath = folders.loadpath;
  temporaryLoadpath = folders.temporaryLoadpath;
  for (const fs::path& folder : {temporaryLoadpath, loadpath}) Files::CreateFolder(folder);

  Instance = this;
  InitData(std::string(kMergeFallbackAtlas));
}

void TerrainEditorMgr::OnStart() {
  for (const Handle<TileMap>& map : {seaTileMap, sandTileMap, terrainTileMap}) {
    if (!map) continue;
    map->GetComponent<TileSceneObjectRenderer>()->OverrideCreateInstance =
        Guarded(this, [this](int x, int y, const Node& look) { return CreateOnRenderTile(x, y, look); });
  }
}

void TerrainEditorMgr::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

std::string TerrainEditorMgr::OnGetTalbeDataHanlder(const std::string& tableName) {
  return ResMgr::LoadText(tableName).value_or("");
}

Ref<GridOperationClass> TerrainEditorMgr::LayerOf(EditorGridEnum layer) const {
  const auto found = tileMapDic.find(layer);
  return found == tileMapDic.end() ? nullptr : found->second;
}

bool TerrainEditorMgr::IsPreviewing() const {
  return OperationTerrainEditorUI::Instance && OperationTerrainEditorUI::Instance->isPreview;
}

std::vector<Ref<ScriptableTile>> TerrainEditorMgr::FolderTiles(const std::string& folder) const {
  std::vector<Ref<ScriptableTile>> tiles;
  const std::string asset = FolderAsset(folder);
  if (!Assets::Exists(asset)) return tiles;
  std::vector<std::string> names = ResMgr::Load<EditorTileFolder>(asset)->tiles;
  std::ranges::sort(names);
  for (const std::string& name : names) {
    if (const Ref<ScriptableTile> tile = TryTile(folder + "/" + name)) tiles.push_back(tile);
  }
  return tiles;
}

void TerrainEditorMgr::InitData(const std::string& atlas) {
  atlasName = atlas;
  tileMapDic.clear();
  std::string word;
  if (atlas.find(kMergeAtlas) != std::string::npos) {
    basicMapTilePath = std::string(kMergeRoot);
  } else if (atlas.find(kDefenceAtlas) != std::string::npos) {
    basicMapTilePath = std::string(kDefenceRoot);
    word = "Defensive";
  } else {
    basicMapTilePath = std::string(kMergeRoot);
    word = "Defensive";
  }
  const std::string& root = basicMapTilePath;

  const auto addLayer = [this](EditorGridEnum layer, const Handle<TileMap>& map) {
    const auto record = MakeRef<GridOperationClass>();
    record->tileMap = map;
    record->editorGridEnum = layer;
    if (map) record->tileSceneObjectRenderer = map->GetComponent<TileSceneObjectRenderer>();
    tileMapDic[layer] = record;
    return record;
  };
  const std::pair<EditorGridEnum, std::string> basics[] = {
      {EditorGridEnum::海平面, "Sea"}, {EditorGridEnum::沙地, "Sand"}, {EditorGridEnum::地面, "Land"}};
  for (const auto& [layer, folder] : basics) {
    const Handle<TileMap> map = layer == EditorGridEnum::海平面 ? seaTileMap
                                : layer == EditorGridEnum::沙地 ? sandTileMap
                                                                : terrainTileMap;
    if (map) addLayer(layer, map)->tileList = FolderTiles(root + "BasicMapTile/" + folder);
  }

  if (objectTileMap) {
    std::vector<Ref<ScriptableTile>> objects, entrances;
    for (const auto& row : GetAllMapObjectTableData()) {
      if (row->detachGrid && row->group == kFreeCreatureGroup && !row->putIn) continue;
      const std::string id = std::to_string(row->id);
      const std::string folder = id.substr(0, kObjectFolderDigits);
      Ref<ScriptableTile> tile;
      if (!defaultName.empty()) {
        tile = TryTile(std::string(kObjectTiles) + folder + "/Tile" + id);
        if (!tile) tile = TryTile(std::string(kAlternativeObjectTiles) + folder + "/Tile" + defaultName + id);
      } else {
        tile = TryTile(loadObjectPath + folder + "/Tile" + id);
      }
      if (!tile) continue;
      (row->objectIdentification == kEntranceIdentification ? entrances : objects).push_back(tile);
    }
    Debug::LogFormat("物件模板数量 {0}", objects.size());
    addLayer(EditorGridEnum::物件, objectTileMap)->tileList = std::move(objects);
    addLayer(EditorGridEnum::入口, entranceTileMap)->tileList = std::move(entrances);
  }

  const std::string purification = root + "PurificationTile/" + word + "Purification";
  Debug::Log(purification);
  if (const Ref<ScriptableTile> tile = TryTile(purification)) {
    addLayer(EditorGridEnum::遮罩, purificationTileMap)->tileList = {tile};
  }
  const std::string sealLock = root + "SealLockTile/Tile_" + word + "SealLock_1";
  Debug::Log(sealLock);
  if (const Ref<ScriptableTile> tile = TryTile(sealLock)) {
    addLayer(EditorGridEnum::锁定, sealLockTileMap)->tileList = {tile};
  }

  if (decorateTileMap) {
    const std::string decorations = DecorationRoot();
    const auto record = addLayer(EditorGridEnum::装饰, decorateTileMap);
    for (int n = 1; n <= kMostDecorations && !decorations.empty(); ++n) {
      const std::string path = decorations + std::to_string(n);
      const std::string name = AssetOf(path);
      if (!Assets::Exists(name)) continue;
      Debug::Log(path);
      record->predefList.push_back(ResMgr::Load(name));
    }
  }
}

std::string TerrainEditorMgr::DecorationRoot() const {
  if (atlasName.find(kMergeAtlas) != std::string::npos) {
    return "Templates/TileTemplates/MapEditorTemplate/Merge/Decorate/decorate";
  }
  if (atlasName.find(kDefenceAtlas) != std::string::npos) {
    return "Templates/TileTemplates/MapEditorTemplate/Defensive/Decorate/defensiveDecorate";
  }
  return {};
}

std::string TerrainEditorMgr::BasicMapRoot() const {
  if (atlasName.find(kMergeAtlas) != std::string::npos)
    return "Templates/TileTemplates/MapEditorTemplate/Merge/BasicMap/";
  if (atlasName.find(kDefenceAtlas) != std::string::npos) {
    return "Templates/TileTemplates/MapEditorTemplate/Defensive/BasicMap/";
  }
  return {};
}

void TerrainEditorMgr::DrawGridLines() const {
  if (MapUtil::Instance) MapUtil::Instance->DrawMapGridLine(editorWidth, editorHight);
}

void TerrainEditorMgr::Resize(int width, int height) {
  for (const auto& [layer, record] : tileMapDic) {
    if (record->tileMap) record->tileMap->ResizeMap(width, height, true);
  }
}

void TerrainEditorMgr::InitMap(int width, int height) { mapDataDic = EditorCells::InitMap(width, height); }

void TerrainEditorMgr::SetWidthAndHight(int width, int height) {
  if (!EditorCells::IsSizeAllowed(width, height)) return;
  Resize(width, height);
  mapDataDic = EditorCells::Resized(mapDataDic, width, height);
  editorWidth = width;
  editorHight = height;
  DrawGridLines();
  const auto sand = LayerOf(EditorGridEnum::沙地);
  const auto objects = LayerOf(EditorGridEnum::物件);
  for (const auto& [point, cell] : mapDataDic) {
    if (cell.sd >= 1 && sand) sand->SetTileAt(point.x, point.y, cell.sd - 1, true);
    if (cell.id > 0 && objects) objects->SetObjectTile(point.x, point.y, cell.id);
    if (cell.rot != 0) Lock(point.x, point.y, cell.rot);
  }
}

void TerrainEditorMgr::LoadMapObject() {
  for (const auto& [layer, record] : tileMapDic) {
    if (record->tileMap) record->tileMap->Reset();
  }
  const auto sand = LayerOf(EditorGridEnum::沙地);
  const auto land = LayerOf(EditorGridEnum::地面);
  const auto objects = LayerOf(EditorGridEnum::物件);
  const auto mask = LayerOf(EditorGridEnum::遮罩);
  const auto lock = LayerOf(EditorGridEnum::锁定);
  for (auto& [point, cell] : mapDataDic) {
    const auto [x, y] = point;
    // Painting keeps the tile's position + 1 in `sd`, so a redraw shows that tile too.
    if (sand) sand->SetTileAt(x, y, cell.sd >= 1 ? cell.sd - 1 : kErase, true);
    if (land) land->SetTileAt(x, y, cell.ld == 1 ? cell.hue : kErase, true);
    if (objects && cell.id > 0) {
      if (cell.id <= kLargestPalettePosition && cell.id < std::ssize(objects->tileList)) {
        const Handle<Node> look = TemplateOf(objects->tileList[cell.id]);
        if (look) cell.id = Strings::Parse<int>(GetObjectName(look->Name())).value_or(cell.id);
      }
      objects->SetObjectTile(x, y, cell.id);
    }
    if (mask) mask->SetSealLockOrPurificationTile(x, y, std::to_string(cell.rot), cell.rot != 0 ? 0 : kErase);
    if (lock) lock->SetSealLockOrPurificationTile(x, y, std::to_string(cell.lk), cell.lk != 0 ? 0 : kErase);
  }
}

void TerrainEditorMgr::Lock(int x, int y, int deadLevel) {
  const Ref<const DeadLandTableData> row = TryGetSingleDeadLandTableData(deadLevel);
  for (const EditorGridEnum layer : {EditorGridEnum::物件, EditorGridEnum::地面}) {
    const auto record = LayerOf(layer);
    if (const Handle<Node> drawn = record ? record->DrawnAt(x, y) : nullptr) DisplayAsLockAndHaveDeadLand(*drawn, row);
  }
}

void TerrainEditorMgr::UnLock(int x, int y) {
  for (const EditorGridEnum layer : {EditorGridEnum::物件, EditorGridEnum::地面}) {
    const auto record = LayerOf(layer);
    if (const Handle<Node> drawn = record ? record->DrawnAt(x, y) : nullptr)
      DisplayAsLockAndHaveDeadLand(*drawn, nullptr);
  }
}

void TerrainEditorMgr::DisplayAsLockAndHaveDeadLand(Node& sceneObject, const Ref<const DeadLandTableData>& row) {
  const Vec3 hsv = row ? Vec3(0, row->saturation, row->brightness) : Vec3(0, 1, 1);
  ForEachRenderer(sceneObject, [hsv](Renderer& renderer) { renderer.shading.hsv = hsv; });
}

Handle<Node> TerrainEditorMgr::CreateOnRenderTile(int x, int y, const Node& look) {
  auto& pool = titlePoolDict[look.Name()];
  if (!pool) {
    Debug::Log(look.Name());
    const std::string name = AssetOf(BasicMapRoot() + look.Name());
    const Handle<Node> original = Assets::Exists(name) ? ResMgr::Load(name) : look.Clone();
    pool = std::make_unique<SceneObjectPool>(original, poolParent);
  }
  const Loan<Node> instance = pool->GetInstance();
  instance->SetName(look.Name());
  if (!instance->GetComponent<BaseCustomTile>()) instance->AddComponent<BaseCustomTile>();
  const MapGridGameData* cell = mapDataDic.Find({x, y});
  if (cell && cell->rot != 0) {
    // Drawn before the renderer files it, so the tint goes straight onto the instance.
    DisplayAsLockAndHaveDeadLand(*instance, TryGetSingleDeadLandTableData(cell->rot));
  }
  return instance;
}

void TerrainEditorMgr::DestoryOnRenderTile(int x, int y, Node& sceneObject) {
  const std::vector<std::string> parts = SplitName(sceneObject.Name());
  if (parts.size() >= 3) {
    const auto found = titlePoolDict.find(parts[1] + "_" + parts[2]);
    if (found != titlePoolDict.end()) found->second->RecycleInstance(&sceneObject);
  }
  if (mapDataDic.contains({x, y})) UnLock(x, y);
}

void TerrainEditorMgr::ShowTileMapList(const std::vector<EditorGridEnum>& layers) {
  for (const auto& [layer, record] : tileMapDic) {
    if (layer != EditorGridEnum::海平面 && record->tileMap) record->tileMap->GetNode().SetActive(false);
  }
  for (const EditorGridEnum layer : layers) ShowTileMapList(layer, true);
}

void TerrainEditorMgr::ShowTileMapList(EditorGridEnum layer, bool show) {
  const auto record = LayerOf(layer);
  if (record && record->tileMap) record->tileMap->GetNode().SetActive(show);
}

void TerrainEditorMgr::PreviewStateSet(bool preview) {
  const auto objects = LayerOf(EditorGridEnum::物件);
  const auto lock = LayerOf(EditorGridEnum::锁定);
  for (const auto& [point, cell] : mapDataDic) {
    if (cell.lk == 0) continue;
    if (const Handle<Node> drawn = objects ? objects->DrawnAt(point.x, point.y) : nullptr) drawn->SetActive(!preview);
    if (lock) lock->SetSealLockOrPurificationPreviewTile(point.x, point.y, std::to_string(cell.lk), preview);
  }
}

void TerrainEditorMgr::ClearTileData() {
  for (const auto& [layer, record] : tileMapDic) {
    if (record->tileMap) record->tileMap->Reset();
  }
  for (const Handle<Node>& placed : decorateList) {
    if (placed) placed->Destroy();
  }
  for (const Handle<Node>& placed : entranceList) {
    if (placed) placed->Destroy();
  }
  decorateList.clear();
  entranceList.clear();
}

std::string TerrainEditorMgr::GetObjectName(const std::string& name) const {
  return defaultName.empty() ? name : Strings::Replace(name, defaultName, "");
}

Ref<Sprite> TerrainEditorMgr::LoadSprite(const std::string& spriteName) {
  for (const std::string& atlas : Assets::NamesIn("Atlas")) {
    if (!atlas.starts_with(kObjectAtlasGroup)) continue;
    if (Ref<Sprite> sprite = ResMgr::LoadAtlas(atlas)->Find(spriteName)) return sprite;
  }
  const bool merge = Instance && Instance->atlasName.find(kMergeAtlas) != std::string::npos;
  const std::string_view fallback = merge ? kMergeFallbackAtlas : kDefenceFallbackAtlas;
  if (!Assets::Exists(fallback, "Atlas")) return nullptr;
  return ResMgr::LoadAtlas(fallback)->Find(spriteName);
}

Ref<SimpleTile> TerrainEditorMgr::GetExitTile(int objectId) const {
  const auto objects = LayerOf(EditorGridEnum::物件);
  if (!objects) return nullptr;
  for (const Ref<ScriptableTile>& tile : objects->tileList) {
    const auto simple = std::dynamic_pointer_cast<SimpleTile>(tile.Shared());
    if (!simple || !simple->Template()) {
      Debug::Log(tile->Name() + ": 不是带预设的简单瓦片");
      continue;
    }
    if (Strings::Parse<int>(GetObjectName(simple->Template()->Name())) == objectId) return Ref<SimpleTile>(simple);
  }
  return nullptr;
}

bool TerrainEditorMgr::CanPutIn(int x, int y, int objectId) const {
  const auto row = TryGetSingleMapObjectTableData(objectId);
  const auto land = LayerOf(EditorGridEnum::地面);
  const auto objects = LayerOf(EditorGridEnum::物件);
  if (!row || row->area.size() < 2 || !land || !objects) return false;
  const auto covers = [](Point anchor, const std::vector<int>& area, Point cell) {
    return cell.x >= anchor.x && cell.x < anchor.x + area[0] && cell.y >= anchor.y && cell.y < anchor.y + area[1];
  };
  for (int i = 0; i < row->area[0]; ++i) {
    for (int j = 0; j < row->area[1]; ++j) {
      const Point cell{x + i, y + j};
      if (!land->HasTileAt(cell.x, cell.y) || !objects->IsInBounds(cell.x, cell.y) ||
          objects->DrawnAt(cell.x, cell.y)) {
        return false;
      }
      for (int a = -3; a <= 3; ++a) {
        for (int b = -3; b <= 3; ++b) {
          const Point other{x + a, y + b};
          if ((a == 0 && b == 0) || !objects->HasTileAt(other.x, other.y)) continue;
          const MapGridGameData* anchor = mapDataDic.Find(other);
          const auto otherRow = anchor ? TryGetSingleMapObjectTableData(anchor->id) : nullptr;
          if (otherRow && otherRow->area.size() >= 2 && covers(other, otherRow->area, cell)) return false;
        }
      }
    }
  }
  return true;
}

void TerrainEditorMgr::CheckAllPoint(const fs::path& folder) const {
  for (const std::string& line : Strings::Split(Files::TryRead(folder / "CheckData.txt").value_or(""), '\n')) {
    std::cout << line << '\n';
  }
  std::cin.get();
}

// Files

bool TerrainEditorMgr::ExitMapData(EditorModeEnum mode, int level, const std::string& name) const {
  return MapFiles::Exists({mode, level, name}, Folders());
}

std::optional<MapDataCache> TerrainEditorMgr::ReadChosenFile(EditorModeEnum mode, int level,
                                                             const std::string& name) const {
  const std::optional<fs::path> file = MapFiles::FileToRead({mode, level, name}, Folders());
  const std::optional<std::string> text = file ? Files::TryRead(*file) : std::nullopt;
  if (!text || text->empty()) return std::nullopt;
  return MapFiles::Parse(*text);
}

bool TerrainEditorMgr::LoadData(EditorModeEnum mode, int level, const std::string& name, int width, int height) {
  const std::optional<fs::path> file = MapFiles::FileToRead({mode, level, name}, Folders());
  const std::optional<std::string> text = file ? Files::TryRead(*file) : std::nullopt;
  const bool isNew = !text || text->empty();
  std::optional<MapDataCache> map;
  if (!isNew) {
    map = MapFiles::Parse(*text);
    if (!map) {
      Debug::Log("地图文件无法解析: " + file->string());
      return false;
    }
  } else if (!EditorCells::IsSizeAllowed(width, height)) {
    return false;
  }

  mapDataDic.clear();
  ClearTileData();
  SertryTowerDataDic.clear();
  if (OperationTerrainEditorUI::Instance) OperationTerrainEditorUI::Instance->ForgetTowers();
  editorWidth = width;
  editorHight = height;
  if (isNew) {
    InitMap(width, height);
  } else {
    editorWidth = map->width;
    editorHight = map->height;
  }
  Resize(editorWidth, editorHight);
  DrawGridLines();
  if (isNew) {
    Tweens::Delay(kNewMapDrawDelay, Guarded(this, [this] { LoadMapObject(); })).SetTarget(this);
  } else {
    LoadCacheData(*map);
  }
  return true;
}

void TerrainEditorMgr::LoadCacheData(EditorModeEnum mode, int level, const std::string& name) {
  const std::optional<MapDataCache> map = ReadChosenFile(mode, level, name);
  if (!map) return Debug::Log("文件不存在");
  LoadCacheData(*map);
}

void TerrainEditorMgr::LoadCacheData(const MapDataCache& map) {
  auto [cells, sizeDiffers] = EditorCells::FromTemplate(map);
  if (sizeDiffers) Debug::Log("地图宽高与实际记录的格子数量存在差异");
  mapDataDic = std::move(cells);
  for (const auto& [layer, record] : tileMapDic) {
    if (record->tileMap) record->tileMap->Reset();
  }

  const auto sea = LayerOf(EditorGridEnum::海平面);
  const auto sand = LayerOf(EditorGridEnum::沙地);
  const auto land = LayerOf(EditorGridEnum::地面);
  const auto objects = LayerOf(EditorGridEnum::物件);
  const auto mask = LayerOf(EditorGridEnum::遮罩);
  const auto lock = LayerOf(EditorGridEnum::锁定);
  const bool changeIds = TerrainEditor::Instance && TerrainEditor::Instance->IsChangeToggle &&
                         TerrainEditor::Instance->IsChangeToggle->IsOn();
  for (auto& [point, cell] : mapDataDic) {
    const auto [x, y] = point;
    if (cell.sd != 0 && sand) sand->SetTileAt(x, y, cell.sd - 1, true);
    if (cell.ld == 1 && land) land->SetTileAt(x, y, cell.hue, true);
    if (cell.id > 0 && objects) {
      if (changeIds) {
        if (const auto change = TryGetSingleIdChangeTableData(cell.id)) cell.id = change->newId;
      }
      if (cell.id <= kLargestPalettePosition && cell.id < std::ssize(objects->tileList)) {
        const Handle<Node> look = TemplateOf(objects->tileList[cell.id]);
        if (look) cell.id = Strings::Parse<int>(GetObjectName(look->Name())).value_or(cell.id);
      }
      objects->SetObjectTile(x, y, cell.id);
      const auto row = TryGetSingleMapObjectTableData(cell.id);
      if (row && row->area.size() >= 2 && row->area[0] > 0 && row->area[1] > 0 && land) {
        land->SetTileAt(x, y, row->specialTerrain, true);
      }
    }
    if (cell.lk != 0 && lock) lock->SetSealLockOrPurificationTile(x, y, std::to_string(cell.lk), 0);
    if (cell.se == 1 && sea) sea->SetTileAt(x, y, 0, true);
  }
  for (const auto& [point, cell] : mapDataDic) {
    if (cell.rot != 0) {
      if (mask) mask->SetSealLockOrPurificationTile(point.x, point.y, std::to_string(cell.rot), 0);
      Lock(point.x, point.y, cell.rot);
    } else {
      UnLock(point.x, point.y);
    }
  }

  const auto decorations = LayerOf(EditorGridEnum::装饰);
  for (const DecorateClassData& record : map.decList) {
    if (!decorations || record.decorateIndex < 0 || record.decorateIndex >= std::ssize(decorations->predefList)) {
      continue;
    }
    decorateList.push_back(
        PlaceDecoration(record.decorateIndex, Vec3(record.local_x, record.local_y, 0), record.layer, record.order));
  }
  for (const SentryTowerClassData& record : map.stList) {
    const Handle<Node> tower = objects ? objects->DrawnAt(record.x, record.y) : nullptr;
    if (tower && OperationTerrainEditorUI::Instance) {
      OperationTerrainEditorUI::Instance->SetSentryTowerMonster(record.monsterId, tower, {record.x, record.y});
    }
  }
  const auto entrances = LayerOf(EditorGridEnum::入口);
  for (const EntranceClassData& record : map.entranceList) {
    if (!entrances || !entrances->tileMap) continue;
    for (const Ref<ScriptableTile>& tile : entrances->tileList) {
      const Handle<Node> look = TemplateOf(tile);
      if (!look || Strings::Parse<int>(look->Name()) != record.entranceId) continue;
      entranceList.push_back(PlaceEntrance(*look, Vec3(record.x, record.y, 0)));
    }
  }
}

Handle<Node> TerrainEditorMgr::PlaceDecoration(int index, Vec3 localPosition, const std::string& sortingLayer,
                                               int order) {
  const auto decorations = LayerOf(EditorGridEnum::装饰);
  const Handle<Node> look = decorations->predefList.at(index);
  const Handle<Node> copy = look->Clone(&decorations->tileMap->GetNode());
  copy->SetName(look->Name() + std::string(kCloneSuffix) + "_" + std::to_string(index));
  copy->SetLocalPosition(localPosition);
  GridOperationClass::SetDecorateSprite(*copy, sortingLayer, order);
  // The game's decorations are never touched, so the editor gives its copies something to catch.
  copy->SetLayerRecursively(Layers::FromName(kDecorateLayer));
  for (const Handle<SpriteRenderer>& part : copy->GetComponentsInChildren<SpriteRenderer>(Inactive::Include)) {
    const Rect bounds = part->WorldBounds();
    const Handle<BoxCollider2D> catcher = part->GetNode().GetOrAddComponent<BoxCollider2D>();
    catcher->SetSize(bounds.Size() / Vec2(part->GetNode().WorldScale()));
    catcher->SetOffset(Vec2(part->GetNode().ToLocal(Vec3(bounds.Center(), 0))));
  }
  return copy;
}

Handle<Node> TerrainEditorMgr::PlaceEntrance(const Node& look, Vec3 localPosition) {
  const auto entrances = LayerOf(EditorGridEnum::入口);
  const Handle<Node> copy = look.Clone(&entrances->tileMap->GetNode());
  copy->SetName(look.Name());
  copy->SetLayerRecursively(Layers::FromName(kDecorateLayer));
  copy->SetLocalPosition(localPosition);
  GridOperationClass::SetDecorateSprite(*copy, std::string(kEntranceSorting), 0);
  return copy;
}

MapDataCache TerrainEditorMgr::CurrentTemplate() const {
  MapDataCache map{.width = editorWidth, .height = editorHight};
  map.dataList = EditorCells::Records(mapDataDic);
  std::vector<DecorateClassData> decorations;
  for (const Handle<Node>& placed : decorateList) {
    if (!placed) continue;
    DecorateClassData record{.local_x = placed->LocalPosition().x, .local_y = placed->LocalPosition().y};
    if (const Handle<SpriteRenderer> part = placed->GetComponentInChildren<SpriteRenderer>(Inactive::Include)) {
      record.layer = part->SortingLayer();
      record.order = part->SortingOrder();
    }
    const std::vector<std::string> parts = SplitName(placed->Name());
    record.decorateIndex = parts.size() >= 2 ? Strings::Parse<int>(parts[1]).value_or(0) : 0;
    decorations.push_back(record);
  }
  map.decList = std::move(decorations);
  std::vector<SentryTowerClassData> towers;
  for (const auto& [point, tower] : SertryTowerDataDic) {
    if (tower.monsterId != 0) towers.push_back(tower);
  }
  map.stList = std::move(towers);
  std::vector<EntranceClassData> entrances;
  for (const Handle<Node>& placed : entranceList) {
    if (!placed) continue;
    const int id = Strings::Parse<int>(Strings::Replace(placed->Name(), kCloneSuffix, "")).value_or(0);
    entrances.push_back({placed->LocalPosition().x, placed->LocalPosition().y, id});
  }
  map.entranceList = std::move(entrances);
  return map;
}

bool TerrainEditorMgr::SaveEditor(EditorModeEnum mode, int level, const std::string& name,
                                  const fs::path& outputFolder) {
  const std::optional<MapFiles::SavePaths> paths = MapFiles::SavePathsOf({mode, level, name}, outputFolder, Folders());
  if (!paths) return false;
  try {
    CreatExcelJson(paths->copy, paths->gameFile);
    return true;
  } catch (const std::exception& failure) {
    Debug::Log(Format("保存失败 {0}: {1}", paths->gameFile.string(), failure.what()));
    return false;
  }
}

void TerrainEditorMgr::CreatExcelJson(const fs::path& copyPath, const fs::path& gamePathOfSave) {
  const MapFiles::SavePaths paths{copyPath, gamePathOfSave};
  SetSea();
  MapDataCache record = CurrentTemplate();
  const fs::path gameSeed = MapFiles::SeedBase(gamePathOfSave);
  if (MapFiles::IsBaseCamp(paths)) {
    SaveServerBaseCampData(copyPath);
    SaveServerBaseCampData(gameSeed);
  } else {
    SaveServerFightData(copyPath, record);
    SaveServerFightData(gameSeed, record);
  }
  MapFiles::WriteTemplate(paths, record);
}

void TerrainEditorMgr::SetSea() {
  EditorCells::SetSea(mapDataDic, [] { return Random::Range(1.f, 100.f); });
}

void TerrainEditorMgr::SaveServerBaseCampData(const fs::path& path) {
  MapFiles::WriteCampSeed(path, CurrentTemplate());
}

void TerrainEditorMgr::SaveServerFightData(const fs::path& path, MapDataCache& record) {
  const bool byKind = TerrainEditor::Instance && TerrainEditor::Instance->IsGuideToggle &&
                      TerrainEditor::Instance->IsGuideToggle->IsOn();
  MapFiles::WriteDefenceSeed(path, record, byKind);
}
