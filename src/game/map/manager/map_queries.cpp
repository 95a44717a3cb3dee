/*
 * Answers searches in two ways: by walking the cached cells of a loader, or by looking up ids in
 * the registries. The task queries pick their maps through TaskMap and, outside a chapter, add the
 * defence map, so they do not depend on which of the two is shown. Most results are fresh lists
 * that the caller may change, while GetBaseCampAllMonster and GetAllMonster hand out the live
 * collections.
 */
#include "game/map/manager/map_queries.h"

#include "base/debug.h"
#include "base/random.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/shown_map.h"
#include "game/map/model/base_camp_model.h"
#include "game/map/model/map_object_flag.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "tables/table_data_mgr.h"

namespace MapMgr {
namespace {

using Match = std::function<bool(const MapObjectGameData&)>;

/// The map whose creatures count for tasks.
const MapLoadBase& TaskMap() {
  // Every state other than a chapter falls back to the base camp, even when the defence map is on
  // screen.
  if (InChapter()) return *chapterLoad;
  return *baseCampLoad;
}

// Appends to the list and does not remove repeats: a matching object on four cells is added four
// times. Empty cells and objects that are not purified are passed over.
void CollectFromCells(const MapLoadBase& map, const Match& matches, MapObjectList& found) {
  for (const Ref<MapGrid>& cell : *map.cacheMapGrids) {
    if (cell && cell->entity && matches(*cell->entity->Data()) && cell->entity->IsPurified())
      found.push_back(cell->entity);
  }
}

// Filters a copy, so the registry behind it keeps all its objects.
MapObjectList Purified(const MapObjectsOfId& objects) {
  MapObjectList purified = objects.Values();
  std::erase_if(purified, [](const Loan<MapObject>& object) { return !object->IsPurified(); });
  return purified;
}

}  // namespace

MapObjectList GetMapObjectListByType_ByTask(int objectType) {
  MapObjectList found;
  for (const Ref<MapGrid>& cell : *fightDefMapLoad->cacheMapGrids) {
    // Counting an object only at its anchor keeps one that covers four cells from being found four
    // times.
    const bool isAnchor = cell && cell->entity && cell->entity->StaticPos() == cell->GetPoint();
    if (isAnchor && cell->State() == MapGridState::UnlockAndCured && cell->entity->Data()->IsOfType(objectType)) {
      found.push_back(cell->entity);
    }
  }
  return found;
}

MapObjectList GetMapObjectListByTag_ByTask(int tag) {
  const Match hasTag = [tag](const MapObjectGameData& data) {
    return std::ranges::count(data.basicTableData->targetTag, tag) > 0;
  };
  MapObjectList found;
  CollectFromCells(TaskMap(), hasTag, found);
  // Creatures are kept in their own dictionary and not looked for on cells. They are added without
  // the purified check that CollectFromCells makes.
  for (const Loan<MapObject>& monster : ObjectsOf(*TaskMap().monsterDict)) {
    if (hasTag(*monster->Data())) found.push_back(monster);
  }
  if (!InChapter()) CollectFromCells(*fightDefMapLoad, hasTag, found);
  return found;
}

MapObjectList GetMapObjectListForUnlockId_ByTask(int id) {
  // Kinds that are detached from the grid are looked up among the creatures of the task map alone,
  // so the defence map is not searched for them. The id must have a row in the table.
  if (TableDataMgr::GetSingleMapObjectTableData(id)->detachGrid) return TaskMap().monsterDict->ValueOr(id).Values();
  const Match hasId = [id](const MapObjectGameData& data) { return data.Id() == id; };
  MapObjectList found;
  CollectFromCells(TaskMap(), hasId, found);
  if (!InChapter()) CollectFromCells(*fightDefMapLoad, hasId, found);
  return found;
}

MapObjectList GetMapObjectListForUnlockId(int id) { return Purified(GetMapObjectListForId(id)); }

MapObjectList GetPurifiedMapObjectsByID(int id) { return Purified(GroundEntityMapObjectDict().ValueOr(id)); }

const GameDataDict& GetBaseCampAllMonster() { return BaseCampModel::MonsterDatasCache(); }

// Reads the base camp's loader directly, so that loader must exist, whatever the current map is.
const MapObjectDict& GetAllMonster() { return *baseCampLoad->monsterDict; }

// Gives null, with a log entry, when no creature of the base camp has both ids, so callers must
// check the result.
Loan<MapObject> GetMergeSenceMonsterByIdAndOnlyId(int id, int onlyId) {
  const Loan<MapObject> monster = FindIn(GetAllMonster(), id, onlyId);
  if (!monster) Debug::LogFormat("MapMgr不拥有此古兽id = {0}  onlyId ={1}", id, onlyId);
  return monster;
}

// Sleepers are struck from a copy, and one of the rest is picked at random. With three creatures
// of which two sleep, the third is certain; if all sleep the result is null, as there is nothing
// to pick from.
Loan<MapObject> GetRandRangeMonster() {
  MapObjectList awake = ObjectsOf(GetAllMonster());
  std::erase_if(awake, [](const Loan<MapObject>& monster) { return monster->CurrentStatus == StatusName::Sleeping; });
  return awake.empty() ? nullptr : Random::Pick(awake);
}

MapObjectsOfId GetMonstersById(int id) {
  // A missing id is only logged; the lookup below still runs and falls back to its default.
  if (!MonsterEntityMapObjectDict().contains(id)) Debug::Log("MapMgr不拥有此id的古兽");
  return MonsterEntityMapObjectDict().ValueOr(id);
}

// The label is parented before its position is set, because a local position is relative to the
// parent. A current loader is needed to supply that parent.
void InitMapObjectFlagDict(Point point, Vec3 position) {
  const Loan<MapObjectFlag> flag = PoolMgr_MapObjectFlag.Get();
  mapObjectFlagDict.Add(point, flag);
  flag->SetText(point.x, point.y);
  flag->GetNode().SetParent(curLoad->flagTransParent);
  flag->GetNode().SetLocalPosition(position);
  flag->SetActive(false);
}

}  // namespace MapMgr
