// The editor's map files: a map read into the layers, and the template and server seeds that a save writes.

#include <filesystem>
#include <random>

#include "base/debug.h"
#include "base/strings.h"
#include "editor/editor_cells.h"
#include "editor/map_files.h"
#include "editor/operation_terrain_editor_ui.h"
#include "editor/terrain_editor.h"
#include "editor/terrain_editor_mgr.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layers.h"
#include "engine/tween/tween.h"
#include "platform/files.h"
#include "tables/table_data_mgr.h"

namespace fs = std::filesystem;

namespace {

using namespace TableDataMgr;

// Stands between the template's name and the palette index in a decoration's name. CurrentTemplate
// strips it from an entrance's name before parsing the id.
constexpr std::string_view kCloneSuffix = "(Clone)";
constexpr std::string_view kDecorateLayer = "Decorate";
constexpr std::string_view kEntranceSorting = "Decoration";
constexpr float kNewMapDrawDelay = 0.5f;
// These are the offset basis and prime of 64-bit FNV-1a. SetSea folds in whole 32-bit values
// instead of bytes, so its hash is not the standard digest. Changing either number rolls a
// different sea for maps that are already saved.
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

}  // namespace

bool TerrainEditorMgr::ExitMapData(EditorModeEnum mode, int level, const std::string& name) const {
  return MapFiles::Exists({mode, level, name}, Folders());
}

// A file that is absent, unreadable or empty gives nullopt, so a caller can't tell the three
// apart.
std::optional<MapDataCache> TerrainEditorMgr::ReadChosenFile(EditorModeEnum mode, int level,
                                                             const std::string& name) const {
  const std::optional<fs::path> file = MapFiles::FileToRead({mode, level, name}, Folders());
  const std::optional<std::string> text = file ? Files::TryRead(*file) : std::nullopt;
  if (!text || text->empty()) return std::nullopt;
  return MapFiles::Read(*file, *text);
}

// Returns nullopt when the map is open, otherwise the reason it was refused. A file that is absent
// or empty means a new map of width x height; for an existing file the two arguments are replaced
// by the file's own size. Each refusal comes before the first clear, so a failed load leaves the
// open map as it was.
std::optional<std::string> TerrainEditorMgr::LoadData(EditorModeEnum mode, int level, const std::string& name,
                                                      int width, int height) {
  const std::optional<fs::path> file = MapFiles::FileToRead({mode, level, name}, Folders());
  const std::optional<std::string> text = file ? Files::TryRead(*file) : std::nullopt;
  const bool isNew = !text || text->empty();
  std::optional<MapDataCache> map;
  if (!isNew) {
    MapFiles::MapReading reading = MapFiles::ReadMap(*file, *text);
    if (!reading.map) return reading.fault;
    map = std::move(reading.map);
  } else if (!EditorCells::IsSizeAllowed(width, height)) {
    return Format("{0} x {1}", width, height);
  }

  // From here on the old map is being dropped, and no later step returns a fault. ClearTileData
  // leaves the cells and the towers alone, so they are cleared separately.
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
  // Needs the final size, and has to run before LoadCacheData sets tiles on the layers.
  Resize(editorWidth, editorHight);
  DrawGridLines();
  if (isNew) {
    // InitMap has already filled mapDataDic; only the drawing waits. LoadMapObject reads the cells
    // when the delay ends, so edits made in between are drawn too.
    Tweens::Delay(kNewMapDrawDelay, Guarded(this, [this] { LoadMapObject(); })).SetTarget(this);
  } else {
    LoadCacheData(*map);
  }
  return std::nullopt;
}

// Reads the cells again but leaves editorWidth, editorHight and the layers' size alone, so the
// layers must already fit the map. LoadData is the way in that sets the size.
void TerrainEditorMgr::LoadCacheData(EditorModeEnum mode, int level, const std::string& name) {
  const std::optional<MapDataCache> map = ReadChosenFile(mode, level, name);
  if (!map) return Debug::Log("文件不存在");
  LoadCacheData(*map);
}

// Fills mapDataDic and draws it in a fixed order: tiles, then tints, then decorations, towers and
// entrances. Tints and towers look up nodes that the tile pass has drawn. Decorations and
// entrances are appended to their lists, which LoadData empties beforehand through ClearTileData.
void TerrainEditorMgr::LoadCacheData(const MapDataCache& map) {
  auto [cells, sizeDiffers] = EditorCells::FromTemplate(map);
  // A difference in size is only logged; loading goes on with the cells that FromTemplate
  // returned.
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
    // `sd` and `hue` count differently: sd 3 draws sand tile 2 and sd 0 none, while hue is the
    // land tile's position itself and counts only when ld is 1.
    if (cell.sd != 0 && sand) sand->SetTileAt(x, y, cell.sd - 1, true);
    if (cell.ld == 1 && land) land->SetTileAt(x, y, cell.hue, true);
    if (cell.id > 0 && objects) {
      // The new id is written into the cell, not just drawn, so the next save stores it.
      if (changeIds) {
        if (const auto change = TryGetSingleIdChangeTableData(cell.id)) cell.id = change->newId;
      }
      // A small id is a position in the object palette, not an object id, and is exchanged for the
      // number in that tile's template name. For instance, id 1 takes the second tile, and if its
      // template is named 1002 the cell's id becomes 1002. A name that is no number leaves the id
      // as it was.
      if (cell.id <= kLargestPalettePosition && cell.id < std::ssize(objects->tileList)) {
        const Handle<Node> look = TemplateOf(objects->tileList[cell.id]);
        if (look) cell.id = Strings::Parse<int>(GetObjectName(look->Name())).value_or(cell.id);
      }
      objects->SetObjectTile(x, y, cell.id);
      const auto row = TryGetSingleMapObjectTableData(cell.id);
      // Drawn after the cell's own land, so the object's special terrain wins on the cell that
      // holds its id. Only the picture changes: `ld` and `hue` keep their values.
      if (row && row->area.size() >= 2 && row->area[0] > 0 && row->area[1] > 0 && land) {
        land->SetTileAt(x, y, row->specialTerrain, true);
      }
    }
    if (cell.lk != 0 && lock) lock->SetSealLockOrPurificationTile(x, y, std::to_string(cell.lk), 0);
    if (cell.se == 1 && sea) sea->SetTileAt(x, y, 0, true);
  }
  // A second pass, because Lock and UnLock tint whatever is already drawn in the cell. Cells with
  // rot 0 are reset explicitly, as CreateOnRenderTile sets no colour for them on a pooled node.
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
    // The index is a position in predefList. A record outside it gets no node, and since a save is
    // built from the nodes, it isn't written again.
    if (!decorations || record.decorateIndex < 0 || record.decorateIndex >= std::ssize(decorations->predefList)) {
      continue;
    }
    decorateList.push_back(
        PlaceDecoration(record.decorateIndex, Vec3(record.local_x, record.local_y, 0), record.layer, record.order));
  }
  for (const SentryTowerClassData& record : map.stList) {
    // The monster is attached to the tower's drawn node, so the object layer has to be filled
    // first.
    const Handle<Node> tower = objects ? objects->DrawnAt(record.x, record.y) : nullptr;
    if (tower && OperationTerrainEditorUI::Instance) {
      OperationTerrainEditorUI::Instance->SetSentryTowerMonster(record.monsterId, tower, {record.x, record.y});
    }
  }
  const auto entrances = LayerOf(EditorGridEnum::入口);
  for (const EntranceClassData& record : map.entranceList) {
    if (!entrances || !entrances->tileMap) continue;
    const size_t placed = entranceList.size();
    for (const Ref<ScriptableTile>& tile : entrances->tileList) {
      const Handle<Node> look = TemplateOf(tile);
      // A template name that is no number parses to nullopt and never equals the id. There is no
      // break here, so each entrance tile with a matching name gets a copy.
      if (!look || Strings::Parse<int>(look->Name()) != record.entranceId) continue;
      entranceList.push_back(PlaceEntrance(*look, Vec3(record.x, record.y, 0)));
    }
    if (entranceList.size() > placed || !objects) continue;
    // The game's maps also float objects that are no entrance, such as the camp's boat: they are drawn from their
    // object's template, so that a save keeps them.
    for (const Ref<ScriptableTile>& tile : objects->tileList) {
      const Handle<Node> look = TemplateOf(tile);
      if (!look || Strings::Parse<int>(GetObjectName(look->Name())) != record.entranceId) continue;
      const Handle<Node> copy = PlaceEntrance(*look, Vec3(record.x, record.y, 0));
      // The template's name may contain defaultName; the plain id is what CurrentTemplate can
      // parse back.
      copy->SetName(std::to_string(record.entranceId));
      entranceList.push_back(copy);
      break;
    }
  }
}

// The index travels in the copy's name: template "decorate3" at index 2 becomes
// "decorate3(Clone)_2", and CurrentTemplate reads the part after the first underscore. Template
// names must therefore have no underscore of their own. An index outside predefList throws from
// at(), so callers check it first.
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
    // The bounds are in world units but the collider's size is local, hence the division: a part 4
    // wide at world scale 2 gets a collider 2 wide. The scale must not be 0.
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

// Decorations and entrances are read from their live nodes, so a node that was moved is saved
// where it stands now. Handles whose node is gone are skipped.
MapDataCache TerrainEditorMgr::CurrentTemplate() const {
  MapDataCache map{.width = editorWidth, .height = editorHight};
  map.dataList = EditorCells::Records(mapDataDic);
  std::vector<DecorateClassData> decorations;
  for (const Handle<Node>& placed : decorateList) {
    if (!placed) continue;
    DecorateClassData record{.local_x = placed->LocalPosition().x, .local_y = placed->LocalPosition().y};
    // The first sprite found speaks for the whole decoration, hidden ones included. With no
    // sprite, layer and order keep the record's defaults.
    if (const Handle<SpriteRenderer> part = placed->GetComponentInChildren<SpriteRenderer>(Inactive::Include)) {
      record.layer = part->SortingLayer();
      record.order = part->SortingOrder();
    }
    const std::vector<std::string> parts = Strings::Split(placed->Name(), '_');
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

std::optional<std::string> TerrainEditorMgr::SaveEditor(EditorModeEnum mode, int level, const std::string& name,
                                                        const fs::path& outputFolder) {
  return SaveEditor(mode, level, name, std::vector{outputFolder});
}

// Returns nullopt on success, otherwise the reason. All folders go into one batch that is
// committed once at the end, so a refused name or an exception in a later folder returns before
// Commit is reached.
std::optional<std::string> TerrainEditorMgr::SaveEditor(EditorModeEnum mode, int level, const std::string& name,
                                                        const std::vector<fs::path>& outputFolders) {
  MapFiles::SaveBatch batch;
  // Declared outside the try so that the catch can name the file that failed.
  std::string gameFile;
  try {
    for (const fs::path& folder : outputFolders) {
      const std::optional<MapFiles::SavePaths> paths = MapFiles::SavePathsOf({mode, level, name}, folder, Folders());
      if (!paths) return "关卡名不能含有路径分隔符或..";
      gameFile = paths->gameFile.filename().string();
      CreatExcelJson(paths->copy, paths->gameFile, batch);
    }
    batch.Commit(Folders().SaveJournal());
    return std::nullopt;
  } catch (const std::exception& failure) {
    const std::string why = Format("{0}: {1}", gameFile, failure.what());
    Debug::LogWarning("保存失败 " + why);
    return why;
  }
}

void TerrainEditorMgr::CreatExcelJson(const fs::path& copyPath, const fs::path& gamePathOfSave,
                                      MapFiles::SaveBatch& batch) {
  const MapFiles::SavePaths paths{copyPath, gamePathOfSave};
  // Must precede CurrentTemplate, which copies the cells; otherwise the record would hold the sea
  // of the previous save.
  SetSea();
  MapDataCache record = CurrentTemplate();
  // The seeds come first, and must not describe a map that is then refused.
  MapFiles::CheckDrawable(gamePathOfSave, record);
  const fs::path gameSeed = MapFiles::SeedBase(gamePathOfSave);
  if (MapFiles::IsBaseCamp(paths)) {
    SaveServerBaseCampData(copyPath, batch);
    SaveServerBaseCampData(gameSeed, batch);
  } else {
    SaveServerFightData(copyPath, record, batch);
    SaveServerFightData(gameSeed, record, batch);
  }
  // The defence seed gets this same record by non-const reference, so any change made there is in
  // the template written here.
  MapFiles::WriteTemplate(paths, record, batch);
}

void TerrainEditorMgr::SetSea() {
  // The rolls follow the map's other layers, so that a map saved again unchanged is the same sketch in git.
  uint64_t hash = kFnvOffset;
  for (const auto& [point, cell] : mapDataDic) {
    // `se` is left out on purpose: it is the result of the rolls, and hashing it would let one
    // save alter the next one's sea.
    for (const int value : {cell.x, cell.y, cell.sd, cell.ld, cell.hue, cell.id, cell.rot, cell.lk}) {
      // The cast fixes a negative value to 32 bits, so -1 enters as 4294967295 instead of being
      // extended to 64 bits.
      hash = (hash ^ static_cast<uint32_t>(value)) * kFnvPrime;
    }
  }
  std::mt19937_64 rolls(hash);
  std::uniform_real_distribution<float> roll(1.f, 100.f);
  EditorCells::SetSea(mapDataDic, [&] { return roll(rolls); });
}

void TerrainEditorMgr::SaveServerBaseCampData(const fs::path& path, MapFiles::SaveBatch& batch) {
  MapFiles::WriteCampSeed(path, CurrentTemplate(), batch);
}

// Without an editor screen or its toggle, byKind is false.
void TerrainEditorMgr::SaveServerFightData(const fs::path& path, MapDataCache& record, MapFiles::SaveBatch& batch) {
  const bool byKind = TerrainEditor::Instance && TerrainEditor::Instance->IsGuideToggle &&
                      TerrainEditor::Instance->IsGuideToggle->IsOn();
  MapFiles::WriteDefenceSeed(path, record, byKind, batch);
}
