/*
 * Keeps the books on where the current map's objects and free cells are. Objects are filed by id
 * and then OnlyID, or by template name, in dictionaries that are partly owned here and partly
 * shared with the loader. The cell lists belong to `curLoad`, so they change whenever it is
 * switched. The recycling functions take an object off its dictionary and hand it to the pool, and
 * a counter for each id supplies fresh OnlyIDs.
 */
#include "game/map/manager/map_registries.h"

#include <algorithm>
#include <unordered_map>

#include "base/debug.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/object_pools.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/weather/water_ripple_mgr.h"

// Entries whose loan no longer holds an object are skipped, so the result may be shorter than the
// dictionary.
std::vector<Loan<MapObject>> ObjectsOf(const MapObjectDict& dict) {
  std::vector<Loan<MapObject>> objects;
  for (const auto& [id, ofId] : dict) {
    for (const auto& [onlyId, object] : ofId) {
      if (object) objects.push_back(object);
    }
  }
  return objects;
}

namespace MapMgr {
namespace {

constexpr int kWaterTerrain = 1;

// The first two dictionaries live here; the others are shared through a Ref that a loader can
// replace. Each Ref starts with an empty dictionary, so the accessors can dereference it before a
// loader has set one.
struct Registries {
  MapObjectDict ground, doNotSave;
  Ref<MapObjectDict> monsters = MakeRef<MapObjectDict>();
  Ref<MapObjectDict> trophyBalls = MakeRef<MapObjectDict>();
  Ref<MapObjectDict> storedFloating = MakeRef<MapObjectDict>();
  Ref<NamedMapObjectDict> terrain = MakeRef<NamedMapObjectDict>();
  Ref<NamedMapObjectDict> decorations = MakeRef<NamedMapObjectDict>();
} registries;

/// The highest OnlyID of each object id on the current map.
std::unordered_map<int, int> onlyIdDict;

/// False if it is there already.
bool AddOnce(std::vector<Point>& list, Point point) {
  if (std::ranges::find(list, point) != list.end()) return false;
  list.push_back(point);
  return true;
}

// The events are raised on a real change only: marking a water cell twice, or drying one that was
// not listed, stays silent.
void SetWater(bool isWater, Point point) {
  if (isWater) {
    if (AddOnce(curLoad->WaterGridList, point)) WaterRippleMgr::Event_BirthNewWater.Raise(point);
  } else if (std::erase(curLoad->WaterGridList, point) > 0) {
    WaterRippleMgr::Event_ChangeVector.Raise(point);
  }
}

bool IsWater(const Loan<MapObject>& object) {
  return object && object->IsPurified() && object->Data()->basicTableData->specialTerrain == kWaterTerrain;
}

void RecycleFrom(MapObjectDict& registry, const Loan<MapObject>& object, bool isClear) {
  // While a map is loading the entry stays in the registry too, not only when the whole map is
  // cleared.
  if (!isClear && !loadingMap) RemoveMapObjectManageDict(registry, object);
  RecycleEntityToIdPool(object);
}

}  // namespace

MapObjectDict& GroundEntityMapObjectDict() { return registries.ground; }
MapObjectDict& DoNotSaveEntityMapObjectDict() { return registries.doNotSave; }
MapObjectDict& MonsterEntityMapObjectDict() { return *registries.monsters; }
MapObjectDict& TrophyBallEntityMapObjectDict() { return *registries.trophyBalls; }
MapObjectDict& StoredFloatingEntityMapObjectDict() { return *registries.storedFloating; }
NamedMapObjectDict& GroundTerrainMapObjectDict() { return *registries.terrain; }
NamedMapObjectDict& DecoratePoolDict() { return *registries.decorations; }

void SetMonster_StoredFloating_TrophyBallDict(MapObjectPoolDictType type, Ref<MapObjectDict> dict) {
  if (type == MapObjectPoolDictType::MonsterEntity) registries.monsters = dict;
  if (type == MapObjectPoolDictType::TrophyBall) registries.trophyBalls = dict;
  if (type == MapObjectPoolDictType::StroedFloating) registries.storedFloating = dict;
}

void SetTerrainDictByMapLoad(Ref<NamedMapObjectDict> dict) { registries.terrain = std::move(dict); }
void SetDesDictByMapLoad(Ref<NamedMapObjectDict> dict) { registries.decorations = std::move(dict); }
// Swaps in new empty dictionaries instead of clearing the old ones, so whoever else holds the
// loader's Refs still sees their contents.
void ClearRegistries() { registries = {}; }

// An id not seen before starts from 0, so its first record gets 1. With a highest of 4, a record
// without a number gets 5, and one that brings 9 keeps it and raises the highest to 9. Stored
// records must therefore come before new ones, or a number given out here could turn up again.
void SetMapObjectOnlyId(MapObjectGameData& data) {
  int& highest = onlyIdDict[data.Id()];
  if (data.onlyID < 1) data.onlyID = highest + 1;
  highest = std::max(highest, data.onlyID);
}

void ClearOnlyIdDict() { onlyIdDict.clear(); }

std::vector<Point>& GroundEmptyList() { return curLoad->GroundEmptyList; }
std::vector<Point>& DeadLandGridList() { return curLoad->DeathGridList; }
std::vector<Point>& LockGridList() { return curLoad->LockGridList; }
std::vector<Point>& PurificationList() { return curLoad->PurificationGridList; }

void SetEmptyGridList(bool isAdd, const Ref<MapGrid>& grid) {
  // During clearing nothing is kept in step.
  if (clearingMap || !grid->land) return;
  if (GameMgr::GetGameState() == GameState::ChapterScene && ChapterModel::State() > ChapterState::Pause) return;

  const Point point = grid->GetPoint();
  if (grid->IsLand()) {
    const bool changed = isAdd ? AddOnce(GroundEmptyList(), point) : std::erase(GroundEmptyList(), point) > 0;
    // For an occupied cell the entity must already be entered in the grid, since it decides
    // whether the cell counts as water. A freed cell is never water.
    SetWater(!isAdd && IsWater(grid->entity), point);
    if (changed) return;
  }
  // Reached when the list did not change or the cell is not land. Freeing a cell twice is accepted
  // quietly; occupying one that was not listed as empty is logged, except during loading.
  if (!isAdd && !loadingMap) {
    Debug::LogErrorFormat("此point{0}不存在于任何空格列表 ，是一个遗漏格，请叫Varnel检查逻辑", point.ToString());
  }
}

void RecycleMonsterEntity(Loan<MapObject> object, bool isClear) { RecycleFrom(*registries.monsters, object, isClear); }

void RecycleTrphyBallEntity(Loan<MapObject> object, bool isClear) {
  RecycleFrom(*registries.trophyBalls, object, isClear);
}

void RecycleStoredFloatingEntity(Loan<MapObject> object, bool isClear) {
  RecycleFrom(*registries.storedFloating, object, isClear);
}

void RecycleDoNotSaveEntity(Loan<MapObject> object, bool isClear) {
  RecycleFrom(registries.doNotSave, object, isClear);
}

void RecycleDecorateEntityByName(Loan<MapObject> object) { RecycleEntityToNamePool(object); }

int BaseCampMonsterPower() { return baseCampLoad ? baseCampLoad->MonsterPower() : 0; }

}  // namespace MapMgr
