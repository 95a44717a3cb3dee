/*
 * Holds the map being edited as one record per cell and draws it on a stack of tile layers.
 * InitData turns an atlas name into the layers of tileMapDic with their palettes; loading,
 * resizing and redrawing then walk mapDataDic and set tiles on those layers. OnAwake has to come
 * first, as it sets the folders and builds the first palettes. Lock and UnLock tint nodes that are
 * already drawn, so they follow the drawing. Nodes for the sea, sand and land layers come from
 * pools kept by template name, while decorations and entrances are free nodes held in two lists.
 */
#include "editor/terrain_editor_mgr.h"

#include <algorithm>
#include <iostream>

#include "base/debug.h"
#include "base/json.h"
#include "base/strings.h"
#include "editor/editor_settings.h"
#include "editor/operation_terrain_editor_ui.h"
#include "editor/terrain_editor.h"
#include "engine/assets/assets.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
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

// Looked for anywhere in the atlas name, so "TerrainEditor1" selects the merge folders just as
// "DefensiveEditor1" selects the defence ones.
constexpr std::string_view kMergeAtlas = "TerrainEditor";
constexpr std::string_view kDefenceAtlas = "DefensiveEditor";
constexpr std::string_view kMergeRoot = "Templates/Tiles/MapEditorTile/Merge/";
constexpr std::string_view kDefenceRoot = "Templates/Tiles/MapEditorTile/Defensive/";
constexpr std::string_view kObjectTiles = "Templates/Tiles/ObjectTile/";
constexpr std::string_view kAlternativeObjectTiles = "Templates/Tiles/CSObjectTile/";
constexpr std::string_view kObjectAtlasGroup = "MapObject_";
constexpr std::string_view kMergeFallbackAtlas = "TerrainEditor1";
constexpr std::string_view kDefenceFallbackAtlas = "DefensiveEditor1";
// The highest number InitData tries, so a decoration template numbered 51 is not picked up.
constexpr int kMostDecorations = 50;
constexpr int kFreeCreatureGroup = 5;
constexpr int kEntranceIdentification = 2;
// The leading digits of an object's id name its folder: 10023004 lies in "1002".
constexpr int kObjectFolderDigits = 4;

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

// For example "Templates/Tiles/MapEditorTile/Merge/BasicMapTile/Sea" becomes
// "MapEditorTile_Merge_BasicMapTile_Sea". A folder outside the root keeps its full path, with the
// slashes replaced.
std::string FolderAsset(std::string_view folder) {
  constexpr std::string_view kTilesRoot = "Templates/Tiles/";
  std::string name(folder.starts_with(kTilesRoot) ? folder.substr(kTilesRoot.size()) : folder);
  std::ranges::replace(name, '/', '_');
  return name;
}

// Returns null for a tile the pack doesn't have. "Tile" followed by a number is checked under the
// number alone, so "Tile1002" needs the asset "1002"; other names, such as "Tile_SealLock_1", are
// checked as they stand. Folders in the path play no part in the lookup.
Ref<ScriptableTile> TryTile(std::string_view path) {
  const std::string name = AssetOf(path);
  if (name.starts_with("Tile")) {
    const std::string_view id = std::string_view(name).substr(4);
    if (Strings::Parse<int>(id)) return Assets::Exists(id) ? Tiles::Load(name) : nullptr;
  }
  return Assets::Exists(name) ? Tiles::Load(name) : nullptr;
}

std::vector<std::string> SplitName(const std::string& name) { return Strings::Split(name, '_'); }

// Reaches inactive children too, so parts that are hidden now have the right colour when they are
// shown again.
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
  // Runs before Instance is set, so code that goes through Instance reads map files only after
  // this step.
  MapFiles::FinishInterruptedSave(folders.SaveJournal());

  Instance = this;
  // Starts with the merge palettes; a later call with another atlas name replaces them.
  InitData(std::string(kMergeFallbackAtlas));
}

// Makes the three ground layers take their nodes from CreateOnRenderTile. Each of these maps that
// is set must carry a TileSceneObjectRenderer, as the result is used unchecked.
void TerrainEditorMgr::OnStart() {
  for (const Handle<TileMap>& map : {seaTileMap, sandTileMap, terrainTileMap}) {
    if (!map) continue;
    map->GetComponent<TileSceneObjectRenderer>()->OverrideCreateInstance =
        Guarded(this, [this](int x, int y, const Node& look) { return CreateOnRenderTile(x, y, look); });
  }
}

void TerrainEditorMgr::OnDestroy() {
  // Another manager may have taken over Instance in its OnAwake; only the current one may clear
  // it.
  if (Instance.Get() == this) Instance = nullptr;
}

std::string TerrainEditorMgr::OnGetTalbeDataHanlder(const std::string& tableName) {
  return ResMgr::LoadText(tableName).value_or("");
}

// Null is a normal answer: InitData leaves out a layer whose map is unset, and the mask and lock
// layers when their tile isn't in the pack. Callers have to check.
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
  // Cells store positions in this list, as `hue` or `sd` - 1, so the order has to be the same on
  // each run. It is text order, which puts "Land10" before "Land2". A name without a tile is
  // dropped, and those after it move up one place.
  std::ranges::sort(names);
  for (const std::string& name : names) {
    if (const Ref<ScriptableTile> tile = TryTile(folder + "/" + name)) tiles.push_back(tile);
  }
  return tiles;
}

// Builds new layer records and palettes but touches neither the cells nor the tiles already on the
// maps. Records fetched through LayerOf before the call are no longer the ones in tileMapDic.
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

  // The map may be null, as the entrance, mask and lock maps are passed unchecked. A record can
  // thus exist without a map, which is why the drawing code tests record->tileMap.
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
      // Free creatures that can't be put in stay out of the palette; all three conditions must
      // hold for a row to be skipped.
      if (row->detachGrid && row->group == kFreeCreatureGroup && !row->putIn) continue;
      const std::string id = std::to_string(row->id);
      const std::string folder = id.substr(0, kObjectFolderDigits);
      Ref<ScriptableTile> tile;
      // With a default name the plain tile is tried first, then the one with that name before the
      // id: for defaultName "X" and id 1002, "Tile1002" and then "TileX1002". GetObjectName later
      // takes the "X" off again.
      if (!defaultName.empty()) {
        tile = TryTile(std::string(kObjectTiles) + folder + "/Tile" + id);
        if (!tile) tile = TryTile(std::string(kAlternativeObjectTiles) + folder + "/Tile" + defaultName + id);
      } else {
        tile = TryTile(loadObjectPath + folder + "/Tile" + id);
      }
      // An object without a tile gets no place in the palette, so positions there don't match the
      // table's row numbers.
      if (!tile) continue;
      (row->objectIdentification == kEntranceIdentification ? entrances : objects).push_back(tile);
    }
    Debug::LogFormat("物件模板数量 {0}", objects.size());
    addLayer(EditorGridEnum::物件, objectTileMap)->tileList = std::move(objects);
    addLayer(EditorGridEnum::入口, entranceTileMap)->tileList = std::move(entrances);
  }

  // `word` is empty for the merge atlas, giving "Purification" and "Tile_SealLock_1"; for defence
  // they are "DefensivePurification" and "Tile_DefensiveSealLock_1".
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
      // Gaps in the numbering are closed: if only 1 and 3 exist, template 3 sits at index 1. Maps
      // save that index, so adding template 2 later would make their index 1 mean another
      // decoration.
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
  // An empty root tells InitData to load no decorations.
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

// A refused size leaves the map unchanged and gives no message. The layers are resized before the
// cells are drawn on them, and each cell's object is set before Lock, which tints the node it
// finds there.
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

// Draws the layers from mapDataDic, as LoadData does for a new map once its delay is over.
// Decorations and entrances are not placed here, and no tints are set on objects already drawn.
// The cells aren't const because a palette position in `id` is exchanged for the object's id, as
// in LoadCacheData.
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
    // The mask and lock palettes hold a single tile, so the position only says whether to draw
    // tile 0 or erase; the level itself is passed as text.
    if (mask) mask->SetSealLockOrPurificationTile(x, y, std::to_string(cell.rot), cell.rot != 0 ? 0 : kErase);
    if (lock) lock->SetSealLockOrPurificationTile(x, y, std::to_string(cell.lk), cell.lk != 0 ? 0 : kErase);
  }
}

// A level without a table row gives a null row, which shows the cell in its normal colours, just
// as UnLock does.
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
  // Hue stays 0 in both cases. (0, 1, 1) is the neutral setting, so a null row removes an earlier
  // tint.
  const Vec3 hsv = row ? Vec3(0, row->saturation, row->brightness) : Vec3(0, 1, 1);
  ForEachRenderer(sceneObject, [hsv](Renderer& renderer) { renderer.shading.hsv = hsv; });
}

Handle<Node> TerrainEditorMgr::CreateOnRenderTile(int x, int y, const Node& look) {
  // For a name not seen before, operator[] inserts an empty pointer, and the block below fills it.
  // The pool copies the asset of that name, or a clone of `look` if the pack has none.
  auto& pool = titlePoolDict[look.Name()];
  if (!pool) {
    Debug::Log(look.Name());
    const std::string name = AssetOf(BasicMapRoot() + look.Name());
    const Handle<Node> original = Assets::Exists(name) ? ResMgr::Load(name) : look.Clone();
    pool = std::make_unique<SceneObjectPool>(original, poolParent);
  }
  const Loan<Node> instance = pool->GetInstance();
  instance->SetName(look.Name());
  // Pooled nodes come back with their components, so this is added only on first use.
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
    // The pool's key is rebuilt from the node's name: "a_Land_3" gives "Land_3", so pooled
    // templates need names of exactly two parts to be found. A name of fewer than three parts is
    // not handed to a pool.
    const auto found = titlePoolDict.find(parts[1] + "_" + parts[2]);
    if (found != titlePoolDict.end()) found->second->RecycleInstance(&sceneObject);
  }
  if (mapDataDic.contains({x, y})) UnLock(x, y);
}

void TerrainEditorMgr::ShowTileMapList(const std::vector<EditorGridEnum>& layers) {
  for (const auto& [layer, record] : tileMapDic) {
    // The sea is the backdrop and is never hidden here. The other layers are switched off first,
    // then the requested ones on, so the result doesn't depend on what was visible before.
    if (layer != EditorGridEnum::海平面 && record->tileMap) record->tileMap->GetNode().SetActive(false);
  }
  for (const EditorGridEnum layer : layers) ShowTileMapList(layer, true);
}

void TerrainEditorMgr::ShowTileMapList(EditorGridEnum layer, bool show) {
  const auto record = LayerOf(layer);
  if (record && record->tileMap) record->tileMap->GetNode().SetActive(show);
}

// Only cells with a lock number are affected. Preview hides the object there and switches the lock
// tile to its preview form; calling with false undoes both.
void TerrainEditorMgr::PreviewStateSet(bool preview) {
  const auto objects = LayerOf(EditorGridEnum::物件);
  const auto lock = LayerOf(EditorGridEnum::锁定);
  for (const auto& [point, cell] : mapDataDic) {
    if (cell.lk == 0) continue;
    if (const Handle<Node> drawn = objects ? objects->DrawnAt(point.x, point.y) : nullptr) drawn->SetActive(!preview);
    if (lock) lock->SetSealLockOrPurificationPreviewTile(point.x, point.y, std::to_string(cell.lk), preview);
  }
}

void TerrainEditorMgr::DrawLockNumbers() {
  const auto lock = LayerOf(EditorGridEnum::锁定);
  if (!lock) return;
  for (const auto& [point, cell] : mapDataDic) {
    if (cell.lk != 0) lock->SetSealLockOrPurificationTile(point.x, point.y, std::to_string(cell.lk), 0);
  }
}

// Removes what is drawn but keeps mapDataDic and the tower records. The lists are emptied as well,
// so a later save can't pick up destroyed nodes.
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

// For defaultName "X", "X1002" becomes "1002". Callers parse the result as the object id.
std::string TerrainEditorMgr::GetObjectName(const std::string& name) const {
  return defaultName.empty() ? name : Strings::Replace(name, defaultName, "");
}

// The first object atlas that has the sprite wins; the editor's own atlas is only a fallback. The
// method is static and may run without an Instance, in which case the defence fallback is used.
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

// Finds the object by the number in its template's name, not by its position in the palette. Tiles
// without a template are logged and passed over; no match gives null.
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

// Tests each cell the object would cover: it needs land, must be in bounds and must have nothing
// drawn on it. A larger neighbour is recorded only at its anchor cell, so nearby anchors are
// looked up and their areas compared with the cell. An unknown object, or an absent land or object
// layer, gives false.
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
          // The search goes around the new object's anchor, not around the cell under test. For a
          // 2 x 2 object at (5, 5), a 3 x 3 neighbour anchored at (3, 4) is found at a = -2, b =
          // -1; it covers x 3 to 5 and y 4 to 6, so cell (5, 5) is taken and the answer is false.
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
  // Blocks the calling thread until the console gets input, so the printed lines stay readable.
  std::cin.get();
}

// Only a SimpleTile has a template; other kinds give an empty handle, which callers must check
// for.
Handle<Node> TerrainEditorMgr::TemplateOf(const Ref<ScriptableTile>& tile) {
  const auto simple = std::dynamic_pointer_cast<SimpleTile>(tile.Shared());
  return simple ? simple->Template() : Handle<Node>();
}
