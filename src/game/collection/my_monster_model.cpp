/*
 * Keeps track of the collectable monsters in the camp by kind and family, with their number, their
 * total power and the red dots for merging. `InitData` builds the kinds from the tables when the
 * local data is loaded. A finished camp load then fills them with the monsters on the map, and the
 * add and remove events keep them up to date from there. The families and the flat list share the
 * same kind objects, so a monster added to a kind shows in both. The map handlers change nothing
 * outside the main scene.
 */
#include "game/collection/my_monster_model.h"

#include <ranges>

#include "base/debug.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_queries.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "storage/cache_rows.h"
#include "tables/table_data_mgr.h"

int MyMonsterData::Id() const { return objectData->id; }

int MyMonsterData::MergeSize() const {
  const auto operable = std::ssize(canOperateList);
  // Too few operable monsters, or a kind without a row in the merge table, gives 0. A count
  // between the two sizes gives the small one.
  if (operable < kSmallMergeSize || !TableDataMgr::TryGetSingleMergeEventTableData(Id())) return 0;
  return operable < kBigMergeSize ? kSmallMergeSize : kBigMergeSize;
}

int MyMonsterTypeData::SortValue() const { return objectData->rarity; }

namespace MyMonsterModel {
namespace {

/// From a family's first kind to the one on its tab.
constexpr int kPortraitStep = 3;

OrderedMap<int, MonsterKinds> allMonsterDic;
std::vector<Ref<MyMonsterTypeData>> objectTypeList;
std::vector<Ref<MyMonsterTypeData>> chooseObjectTypeList;
// The kinds of `allMonsterDic` in one row, family after family. The searches by id and the steps
// to the next or last owned kind go through it.
MonsterKinds allMonsterDataList;
int monsterCount = 0;
int monsterPower = 0;

bool InBaseCamp() { return GameMgr::GetGameState() == GameState::MainScene; }
bool IsOwned(const Ref<MyMonsterData>& kind) { return kind->Count() > 0; }
int PowerOf(const Loan<MapObject>& monster) { return monster->Data()->monsterTableData->monsterPower; }

void Clear() {
  allMonsterDic.clear();
  objectTypeList.clear();
  chooseObjectTypeList.clear();
  allMonsterDataList.clear();
}

void InitData() {
  Clear();
  for (const auto& row : CollectableRows()) {
    // The first row met of a family stands for it in `objectTypeList`. The monster row for its tab
    // is found by id alone: a family that starts at 5001 takes 5004, so its ids have to follow one
    // another.
    if (!allMonsterDic.contains(row->objectType)) {
      objectTypeList.push_back(MakeRef<MyMonsterTypeData>(
          row->objectType, row, TableDataMgr::GetSingleMonsterTableData(row->id + kPortraitStep)));
    }
    allMonsterDic[row->objectType].push_back(MakeRef<MyMonsterData>(row));
  }
  for (const auto& [type, kinds] : allMonsterDic) std::ranges::copy(kinds, std::back_inserter(allMonsterDataList));
}

void CheckRedDot() {
  for (const Ref<MyMonsterTypeData>& type : objectTypeList) {
    type->redCount = 0;
    for (const Ref<MyMonsterData>& kind : allMonsterDic.at(type->objectType)) {
      kind->GetCanOperateList();
      // Adds the monsters, not the kind: one that can merge five and has 6 operable monsters adds
      // 6, and one that cannot adds nothing.
      if (kind->CanFiveMerge()) type->redCount += std::ssize(kind->canOperateList);
    }
  }
  Event_RedDotCountChange.Raise(GetTypeRedDotCount(0));
}

/// Reads the camp's monsters into the kinds.
void GetAllMonster() {
  // The lists are emptied first, or a second load of the camp would hold its monsters twice.
  for (const Ref<MyMonsterData>& kind : allMonsterDataList) kind->monsterList.clear();
  for (const Loan<MapObject>& monster : ObjectsOf(MapMgr::GetAllMonster())) {
    ++monsterCount;
    if (const Ref<MyMonsterData> kind = GetDesignatedIDMonster(monster->Data()->Id())) {
      kind->monsterList.push_back(monster);
      monsterPower += PowerOf(monster);
    }
  }
  for (const Ref<MyMonsterData>& kind : allMonsterDataList) kind->GetCanOperateList();
  // Has to follow the filling, since it drops the families of which nothing is owned.
  ChooseMonsterType();
}

void OnMapLoadFinishHandler() {
  if (!InBaseCamp()) return;
  // `GetAllMonster` only adds to these totals, so each load starts them from zero.
  monsterCount = monsterPower = 0;
  GetAllMonster();
  CheckRedDot();
}

// `sign` is +1 or -1, so a monster of power 40 moves the total by 40 up or down. Its data is read
// on removal too and must still be there then. The list of chosen families is not rebuilt here;
// that takes a call of `ChooseMonsterType`.
void Count(const Loan<MapObject>& monster, int sign) {
  monsterCount += sign;
  monsterPower += sign * PowerOf(monster);
  CheckRedDot();
  Event_MonsterCountChange.Raise();
}

void Event_AddMonsterHandler(Loan<MapObject> monster) {
  if (!InBaseCamp()) return;
  Debug::Log(std::to_string(monster->Data()->basicTableData->objectType));
  // A monster whose id is not among the collectable kinds is passed over.
  if (const Ref<MyMonsterData> kind = GetDesignatedIDMonster(monster->Data()->Id())) {
    kind->monsterList.push_back(monster);
    kind->GetCanOperateList();
    Count(monster, +1);
  }
}

void Event_RemoveMonsterHandler(Loan<MapObject> monster) {
  const Ref<MyMonsterData> kind = GetDesignatedIDMonster(monster->Data()->Id());
  // Nothing erased means that the monster was not listed, so the totals are left alone and a
  // repeated removal is not subtracted twice.
  if (!InBaseCamp() || !kind || std::erase(kind->monsterList, monster) == 0) return;
  kind->GetCanOperateList();
  Count(monster, -1);
}

void Initialize() {
  MapMgr::Event_AddMonster.Add(&Event_AddMonsterHandler);
  MapMgr::Event_RemoveMonster.Add(&Event_RemoveMonsterHandler);
  MapMgr::OnMapLoadFinish.Add(&OnMapLoadFinishHandler);
}

void LoadGameDataFromLocal() {
  // The row only marks that this user has had a collection.
  if (SqliteMgr_MyMonster::LoadTable().empty()) SqliteMgr_MyMonster::ReplaceInto(MakeRef<MyMonster>());
  InitData();
}

void Logout() {
  Clear();
  Event_RedDotCountChange.Raise(0);
}

template <class Kinds>
Ref<const MapObjectTableData> OwnedAfter(Kinds&& kinds, int id) {
  // The test comes before the mark, so the kind with `id` is never its own result. With 1 and 3
  // owned but not 2, asking after 1 gives 3. An unknown id, or no owned kind behind it, gives an
  // empty reference.
  bool passed = false;
  for (const Ref<MyMonsterData>& kind : kinds) {
    if (passed && IsOwned(kind)) return kind->objectData;
    passed |= kind->Id() == id;
  }
  return {};
}

}  // namespace

std::vector<Ref<const MapObjectTableData>> CollectableRows() {
  std::vector<Ref<const MapObjectTableData>> rows;
  for (const auto& row : TableDataMgr::GetAllMapObjectTableData()) {
    // Rows of the monster group count only with both `detachGrid` and `putIn` set.
    if (row->detachGrid && row->group == static_cast<int>(MapobjectGroupEnum::Monster) && row->putIn)
      rows.push_back(row);
  }
  return rows;
}

const OrderedMap<int, MonsterKinds>& AllMonsterDic() { return allMonsterDic; }

void ChooseMonsterType() {
  chooseObjectTypeList = objectTypeList;
  std::erase_if(chooseObjectTypeList, [](const auto& type) { return GetMonsterRefresh(type->objectType).empty(); });
  // Rarest first; the stable sort leaves families of equal rarity in table order.
  std::ranges::stable_sort(chooseObjectTypeList, std::greater(), &MyMonsterTypeData::SortValue);
}

const std::vector<Ref<MyMonsterTypeData>>& ChooseObjectTypeList() { return chooseObjectTypeList; }

MonsterKinds GetMonsterRefresh(int objectType) {
  // A copy of the list, so erasing from it leaves the dictionary whole. The kinds in it are still
  // the shared ones.
  MonsterKinds kinds = allMonsterDic.ValueOr(objectType);
  std::erase_if(kinds, std::not_fn(IsOwned));
  return kinds;
}

MonsterKinds GetDesignatedLevelMonster(int level) {
  MonsterKinds kinds = allMonsterDataList;
  // Keeps the owned kinds up to and including `level`, not only those of that level.
  std::erase_if(kinds, [&](const auto& kind) { return !IsOwned(kind) || kind->objectData->level > level; });
  std::ranges::sort(kinds, std::greater(), [](const auto& kind) { return kind->objectData->rarity; });
  return kinds;
}

Ref<MyMonsterData> GetDesignatedIDMonster(int id) {
  const auto found = std::ranges::find(allMonsterDataList, id, &MyMonsterData::Id);
  return found == allMonsterDataList.end() ? nullptr : *found;
}

MergeAnimationData GetNextLevelCount(const MapObjectTableData& row) {
  MergeAnimationData animationData;
  const MonsterKinds family = allMonsterDic.ValueOr(row.objectType);
  auto found = std::ranges::find(family, row.id, &MyMonsterData::Id);
  if (found == family.end()) return animationData;
  animationData.mergeId = row.id;
  animationData.mergeCurrentCount = (*found)->Count();
  // The last kind of a family has nothing to merge into, so the target fields keep their defaults.
  // In a family 21, 22, 23, asking for 22 fills in 22 and 23, and asking for 23 fills in 23 alone.
  if (++found == family.end()) return animationData;
  animationData.mergeTagertId = (*found)->Id();
  animationData.mergeTagertCount = (*found)->Count();
  return animationData;
}

Ref<const MapObjectTableData> GetNextMonsterMsg(const MapObjectTableData& row) {
  return OwnedAfter(allMonsterDataList, row.id);
}

Ref<const MapObjectTableData> GetLastMonsterMsg(const MapObjectTableData& row) {
  // Going backwards, the first owned kind after the mark is the nearest one before `row` in the
  // list.
  return OwnedAfter(std::views::reverse(allMonsterDataList), row.id);
}

int MonsterCount() { return monsterCount; }
int MonsterPower() { return monsterPower; }

int GetTypeRedDotCount(int index) {
  // Only index 0 carries dots, as the sum over all families.
  if (index != 0) return 0;
  int total = 0;
  for (const Ref<MyMonsterTypeData>& type : objectTypeList) total += type->redCount;
  return total;
}

Ref<const MapObjectTableData> GetCanMergeMaxCountMonster() {
  // Takes the first kind in list order that can merge five, whatever the counts of those behind
  // it.
  const auto found = std::ranges::find_if(allMonsterDataList, &MyMonsterData::CanFiveMerge);
  return found == allMonsterDataList.end() ? nullptr : (*found)->objectData;
}

}  // namespace MyMonsterModel

void RegisterMyMonsterModel() {
  using namespace MyMonsterModel;
  ModelMgr::RegisterModel({.Initialize = Initialize, .LoadGameDataFromLocal = LoadGameDataFromLocal});
  ModelMgr::RegisterLogout({.Logout = Logout});
}
