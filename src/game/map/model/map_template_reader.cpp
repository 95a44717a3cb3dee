/*
 * Turns a named map template into a grid of cells plus the parsed template itself. Both readers go
 * through `Lay`, which makes blank locked cells, fills in what the records share, and then calls
 * the reader's own function for land and object. `PlainLandFor` builds its grid from a camp record
 * instead, without a template. `AddEntrances` places the template's free objects, and
 * `MountSentry` puts creatures on sentry towers.
 */
#include "base/debug.h"
#include "base/json.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_data_analyze_base.h"
#include "game/map/model/map_grid_data.h"
#include "game/map/model/map_object_game_data.h"
#include "resources/res_mgr.h"

namespace MapDataAnalyzeBase {
namespace {

/// Cell keys pack a coordinate as x * 1000 + y.
constexpr int kLongestSide = 1000;
constexpr int kPlainLand = 1;
constexpr int kEntranceOnlyId = 1;

MapGridDatas BlankCells(int width, int height) {
  // On a longer side two cells would share a key: (1, 1000) and (2, 0) both give 2000. A side of
  // exactly 1000 still fits, as its last index is 999.
  if (width > kLongestSide || height > kLongestSide) return {};
  MapGridDatas cells(width, height);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      cells[{x, y}] = MakeRef<MapGridData>(Point{x, y});
      cells[{x, y}]->InitGridData(MapGridState::Locked, 0, 0);
    }
  }
  return cells;
}

// A missing and a damaged text both give a default template; only the damaged one is logged.
MapDataCache ReadTemplate(const std::string& name) {
  const auto text = ResMgr::LoadText(name);
  if (!text) return {};
  auto root = TryFromJson<MapDataCache>(*text);
  if (!root) Debug::LogError(Format("The map template {0} is damaged", name));
  return std::move(root).value_or(MapDataCache{});
}

// A seal or the absence of land locks the cell, whatever its `rot`. With `lk` 0 and `ld` 3, a
// `rot` of 0 gives cured land and a `rot` of 2 dead land.
MapGridState StartingState(const MapGridGameData& record) {
  if (record.lk >= 1 || record.ld == 0) return MapGridState::Locked;
  return record.rot < 1 ? MapGridState::UnlockAndCured : MapGridState::UnlockButDead;
}

/// Lays what both readers lay alike, then lets `layRest` add the land and the object.
LaidMap Lay(const std::string& name, LoadPath loadPath,
            const std::function<void(const LaidMap&, MapGridData&, const MapGridGameData&)>& layRest) {
  // The template comes first because it holds the size of the grid.
  LaidMap map{{}, ReadTemplate(name)};
  map.cells = BlankCells(map.root.width, map.root.height);
  for (const MapGridGameData& record : map.root.dataList) {
    const auto cell = CellAt(map.cells, {record.x, record.y});
    // A record whose coordinates match no cell is skipped.
    if (!cell) continue;
    cell->hue = record.hue;
    cell->sea = TerrainOrEmpty(record.se, MapObjectTypeEnum::Sea);
    cell->sand = TerrainOrEmpty(record.sd, MapObjectTypeEnum::Sand);
    // For any other path the cell gets only hue, sea and sand, and stays locked as `BlankCells`
    // left it.
    if (loadPath != LoadPath::Resources) continue;
    cell->sealLock = TerrainOrEmpty(record.lk, MapObjectTypeEnum::Seallock);
    // `SetState` would not do here: the cell is already locked, and setting the same state again
    // is an error.
    cell->InitGridData(StartingState(record), 0, record.rot);
    layRest(map, *cell, record);
  }
  return map;
}

// A point that is not listed gets 1. If several entries match, the last one wins.
int ListedOnlyId(const MapDataCache& root, Point point) {
  int onlyId = 1;
  for (const DefensiveClassData& entry : root.defensiveList) {
    if (Vec2(entry.x, entry.y) == point.ToVec2()) onlyId = entry.onlyId;
  }
  return onlyId;
}

}  // namespace

LaidMap LoadResourcesGridMapData(const std::string& mapFileName, LoadPath loadPath) {
  std::unordered_map<int, int> counts;
  return Lay(mapFileName, loadPath, [&](const LaidMap& map, MapGridData& cell, const MapGridGameData& record) {
    // Land ids are one above the template's number: 3 becomes 4, while 0 or less leaves the slot
    // empty.
    cell.land = TerrainOrEmpty(record.ld < 1 ? 0 : record.ld + 1, MapObjectTypeEnum::Land);
    // The number 0 is provisional and replaced just below. The return also keeps a cell without an
    // object from being dereferenced.
    if (!record.HasEntity() || !EnsureEntity(map.cells, cell, record.id, 0)) return;
    // Without a defence list, objects are numbered per id in record order, so three of one id get
    // 1, 2 and 3.
    cell.entity->onlyID = map.root.defensiveList.empty() ? ++counts[record.id] : ListedOnlyId(map.root, cell.point);
    MountSentry(cell, map.root);
  });
}

LaidMap LoadOwnGridMapData(const std::string& mapFileName, int (*objectFor)(int)) {
  std::unordered_map<int, int> counts;
  return Lay(mapFileName, LoadPath::Resources,
             [&](const LaidMap& map, MapGridData& cell, const MapGridGameData& record) {
               // Here `ld` only tells whether there is land, and the hue picks which: hue 2 gives
               // land 3.
               cell.land = TerrainOrEmpty(record.ld < 1 ? 0 : record.hue + 1, MapObjectTypeEnum::Land);
               const int id = objectFor(record.id);
               // Counts by the id that `objectFor` returns, so two template ids that map to one
               // object share a sequence.
               EnsureEntity(map.cells, cell, id, ++counts[id]);
             });
}

MapGridDatas PlainLandFor(const data::CampData& camp) {
  MapGridDatas cells = BlankCells(camp.mapsize().width(), camp.mapsize().height());
  for (const auto& [key, info] : camp.griddata().grid()) {
    const auto cell = cells.ValueOr(ToPoint(info.coordinate()));
    // Locked with no lock id means water, which gets no land. A locked cell with a lock id still
    // gets it.
    const bool isWater = info.state() == data::GridStateLocked && info.lockid() == 0;
    if (cell && !isWater) cell->land = TerrainOrEmpty(kPlainLand, MapObjectTypeEnum::Land);
  }
  return cells;
}

void AddEntrances(GameDataDict& floatingDict, const MapDataCache& root) {
  for (const EntranceClassData& entrance : root.entranceList) {
    // An entrance for which no object could be created is left out.
    if (auto data = CreateFreeObject(entrance.entranceId, kEntranceOnlyId, {entrance.x, entrance.y})) {
      floatingDict[entrance.entranceId].Add(kEntranceOnlyId, std::move(data));
    }
  }
}

// Needs a cell that already has an object, since `entity` is dereferenced at once. Objects other
// than sentry towers are left alone.
void MountSentry(MapGridData& cell, const MapDataCache& root) {
  if (!cell.entity->IsSentryTower()) return;
  for (const SentryTowerClassData& entry : root.stList) {
    if (Point{entry.x, entry.y} == cell.point) cell.entity->sentryTowerMountMonsterId = entry.monsterId;
  }
}

}  // namespace MapDataAnalyzeBase
