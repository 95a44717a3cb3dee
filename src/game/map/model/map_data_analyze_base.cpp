/*
 * Lays the server's records of camps, creatures and floating objects over cells and dictionaries
 * that the caller supplies. The grid readers look up the cell by its coordinate, let EnsureEntity
 * keep or replace its object, and only then load the server's fields into that object. Server maps
 * are walked in key order, so the result does not depend on how they are stored. A record that
 * cannot be placed is skipped and the rest are still read.
 */
#include "game/map/model/map_data_analyze_base.h"

#include "base/debug.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_grid_data.h"
#include "game/map/model/map_object_game_data.h"
#include "schema/sorted_map.h"

namespace MapDataAnalyzeBase {
namespace {

constexpr int DEFFIGHT_SCRENE_DES = 4803;

// The record is created first and judged by its basicTableData, so callers must test the result
// for null.
Ref<MapObjectGameData> CreateKnownObject(int id, int onlyId) {
  auto data = MapMgr::CreateEntityGameData(id);
  data->onlyID = onlyId;
  if (data->basicTableData) return data;
  Debug::LogError(Format("The map object {0} has no row and is left out", id));
  return nullptr;
}

/// The server stores a building by its kind; its level follows from the codex.
int DefenceObjectId(const data::DefensiveGridInfo& info, const data::DefensiveData& defData) {
  const int baseId = info.griddata().baseid();
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(baseId);
  // An id without a row gets kind 0 and passes through the rules below; EnsureEntity later finds
  // out whether the resulting id exists.
  const int type = row ? row->objectType : 0;
  const bool isWallLink = type == ObjectKind::ISWALLLINK_TYPE_X || type == ObjectKind::ISWALLLINK_TYPE_Y;
  const auto mapping = defData.buildingmapping().find(baseId);
  const bool isMapped = mapping != defData.buildingmapping().end();
  const int level = isMapped ? mapping->second.currentlevel() : 0;

  // Comes before the repair test, so a base camp gets its level even when it is not marked as
  // repaired.
  if (type == ObjectKind::kBaseCamp) return isMapped ? ObjectIdOf(KindOfObject(baseId), level) : baseId;
  if (!info.griddata().repaired()) {
    if (isWallLink) Debug::LogWarning("此物体未修复 但是时墙链接");
    return baseId;
  }
  // Levels follow the base id: base 5000 at level 3 is object 5003.
  if (isMapped) return baseId + level;
  if (isWallLink) return baseId;
  if (type == DEFFIGHT_SCRENE_DES || type == ObjectKind::RUIN_NON_DEFENSIVE_BUILDING) {
    Debug::Log(Format("{0}+{1}", ToPoint(info.coordinate()), baseId));
    return baseId;
  }
  // A repaired building that the mapping does not list counts as level 1, so base 5000 becomes
  // 5001.
  return baseId + 1;
}

}  // namespace

Point ToPoint(const data::Coordinate& coordinate) {
  return {static_cast<int>(coordinate.x()), static_cast<int>(coordinate.y())};
}

// Logs a point off the map but still returns, with an empty reference that the readers skip.
Ref<MapGridData> CellAt(const MapGridDatas& cells, Point point) {
  if (!cells.Contains(point)) Debug::LogError(Format("The cell {0} is off the map and is left out", point));
  return cells.ValueOr(point);
}

// An id below 1 gives the null record instead of an empty reference, so that a layer can be asked
// for its Id() without a test.
Ref<MapObjectGameData> TerrainOrEmpty(int id, MapObjectTypeEnum layer) {
  return id < 1 ? MapMgr::GetNullGameData() : MapMgr::GetTerrianGameData(id, layer);
}

Ref<MapObjectGameData> CreateFreeObject(int id, int onlyId, Vec2 position) {
  auto data = CreateKnownObject(id, onlyId);
  if (data) data->mapObjectPos = Vec3(position, 0);
  return data;
}

bool Holds(const MapGridData& cell, int id, int onlyId) {
  return cell.entity->Id() == id && cell.entity->onlyID == onlyId;
}

bool EnsureEntity(const MapGridDatas& cells, MapGridData& cell, int id, int onlyId) {
  // The id is tested first, so that a request for id 0 is not answered by the null record of an
  // empty cell.
  if (id >= 1 && Holds(cell, id, onlyId)) return true;
  auto data = id >= 1 ? CreateKnownObject(id, onlyId) : nullptr;
  // Checks the far corner of the footprint: an object of 2 by 3 at (10, 4) reaches to (11, 6),
  // which must be on the map. An area of zero is not checked.
  if (data && data->Area() != Point::kZero && !cells.Contains(cell.point + data->Area() - Point::kOne)) {
    Debug::LogError(Format("The map object {0} at {1} reaches off the map and is left out", id, cell.point));
    data = nullptr;
  }
  cell.entity = data ? data : MapMgr::GetNullGameData();
  return data != nullptr;
}

bool CheckSize(const MapGridDatas& cells, const data::MapSize& size) {
  // The cmp_equal calls compare by value even where the two sides differ in signedness.
  if (std::cmp_equal(cells.Width(), size.width()) && std::cmp_equal(cells.Height(), size.height())) return true;
  Debug::LogError(Format("致命错误本地地图宽高 和 服务器地图宽高不一致 宽对比: {0}:{1} , 高对比: {2}:{3}",
                         cells.Width(), size.width(), cells.Height(), size.height()));
  return false;
}

void EmptyLockedCells(const MapGridDatas& cells) {
  for (const auto& cell : cells) {
    if (cell->State() != MapGridState::Locked) continue;
    cell->sealLock = MapMgr::GetNullGameData();
    cell->entity = MapMgr::GetNullGameData();
    cell->land = MapMgr::GetNullGameData();
  }
}

void AnalyzeServerGridMapDatas_BaseCamp(const MapGridDatas& grids, const data::CampData& camp) {
  for (const auto& [key, info] : Schema::SortedByKey(camp.griddata().grid())) {
    const auto cell = CellAt(grids, ToPoint(info.coordinate()));
    if (!cell) continue;
    cell->InitGridData(static_cast<MapGridState>(info.state()), 0, info.deadlevel());
    cell->sealLock = TerrainOrEmpty(info.lockid(), MapObjectTypeEnum::Seallock);
    if (EnsureEntity(grids, *cell, info.entity().id(), info.entity().onlyid())) {
      cell->entity->LoadBaseCampGameDataFromServer(info.entity());
    }
  }
}

void AnalyzeServerMonsterDatas_BaseCamp(GameDataDict& monsterDict, const data::MonsterData& monsterData) {
  for (const auto& [id, info] : Schema::SortedByKey(monsterData.list())) {
    for (const auto& [key, attribute] : Schema::SortedByKey(info.list())) {
      const auto creature = CreateKnownObject(id, attribute.onlyid());
      if (!creature) continue;
      creature->currentAp = attribute.ap();
      // Unique ids are compared within one object id, so creatures of different ids may share a
      // number.
      if (!monsterDict[id].Add(creature->onlyID, creature)) {
        Debug::LogError(
            Format("致命错误:服务器发送过来的数据内包含两个onlyid相同的生物 id:{0}  onlyId:{1}", id, creature->onlyID));
      }
    }
  }
}

void AnalyzeServerStoredFloatingDatas_BaseCamp(GameDataDict& floatingDict, const data::FlyObjectData& flyData) {
  for (const auto& [kind, ofKind] : Schema::SortedByKey(flyData.flyobject())) {
    for (const auto& [key, info] : Schema::SortedByKey(ofKind.flycatemap())) {
      const Vec2 position(info.coordinate().x(), info.coordinate().y());
      if (const auto data = CreateFreeObject(info.obj().id(), info.obj().onlyid(), position)) {
        // Plain assignment: a later record with the same two ids replaces the earlier one without
        // a log entry.
        floatingDict[data->Id()][data->onlyID] = data;
      }
    }
  }
}

void AnalyzeServerGridMapDatas_FightDef(const MapGridDatas& datas, const data::DefensiveData& defData) {
  for (const auto& [key, info] : Schema::SortedByKey(defData.gridmap())) {
    const auto cell = CellAt(datas, ToPoint(info.coordinate()));
    if (!cell) continue;
    const int lock = cell->sealLock->Id();
    // Locks are opened up to a number: with unlockfoggyid 5, lock 3 is open and lock 7 is not. The
    // lock has to be read before the next line takes it off the cell.
    const bool unlocked = lock >= 1 && std::cmp_greater_equal(defData.unlockfoggyid(), lock);
    cell->sealLock = MapMgr::GetNullGameData();
    // Base id 0 means no building, and EnsureEntity then empties the cell.
    const int id = info.griddata().baseid() == 0 ? 0 : DefenceObjectId(info, defData);
    if (EnsureEntity(datas, *cell, id, info.griddata().onlyid())) cell->entity->LoadFightDefGameDataFromServer(info);
    // A cell whose lock is not open, or that had none, keeps its state.
    cell->InitGridData(unlocked ? MapGridState::UnlockAndCured : cell->State(), 0, 0);
  }
}

}  // namespace MapDataAnalyzeBase
