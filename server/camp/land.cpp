// The camp's land, the discoveries that it yields, and the maps that a new account starts from.

#include "platform/files.h"
#include "platform/folders.h"
#include "server/camp/camp.h"
#include "server/feature.h"
#include "server/tasks/progress.h"

namespace Camp {
namespace {

bool IsInCodex(int objectId) {
  const auto kind = TableDataMgr::TryGetSingleItemTypeTableData(RowOf(objectId).objectType);
  return kind && kind->handbookType != 0 && std::ranges::count(kind->itemList, objectId) > 0;
}

/// False when it has no place in the codex, or is there already.
bool Enter(const User& user, int objectId, bool revealed) {
  auto& entries = *user.GameField<&data::GameData::mutable_sign>().mutable_signdata();
  return IsInCodex(objectId) && entries.insert({static_cast<uint32_t>(objectId), revealed}).second;
}

template <class Record>
Record ReadSeed(const std::string& map) {
  return Schema::Parse<Record>(Files::Read(Folders::Assets() / "Seed" / (map + "_server"))).value();
}

}  // namespace

void Cure(const User& user, const data::Coordinate& at) {
  data::GridInfo& cell = CellAt(user, at);
  if (cell.state() != data::GridStateUnlockAndCured) {
    TaskProgress::Count(user, TaskType::Purification_DeadLand);
    TaskProgress::Count(user, TaskType::Have_Purification_Land);
  }
  cell.set_state(data::GridStateUnlockAndCured);
  cell.clear_deadlevel();
  cell.clear_curevalue();

  // An object of several cells wakes with the last of them.
  const data::GridInfo* anchor = AnchorOver(user, at);
  if (!anchor) return;
  const int id = anchor->entity().id();
  const auto isCured = [&user](const auto& under) {
    return CellAt(user, under).state() == data::GridStateUnlockAndCured;
  };
  if (!std::ranges::all_of(FootprintOf(id, anchor->coordinate()), isCured)) return;
  Discover(user, id);
  // It wakes with all its taps and spawns, as the client sets them without a word.
  data::MapObjectData& object = *CellAt(user, anchor->coordinate()).mutable_entity();
  if (const auto tap = TableDataMgr::TryGetSingleTapEventTableData(id); tap && tap->clickTimes)
    object.set_lefttapcount(MostOf(tap->clickTimes));
  if (const auto spawn = TableDataMgr::TryGetSingleSpawnEventTableData(id))
    object.set_leftspawncount(spawn->spawnCount);
}

void OpenArea(const User& user, int areaId) {
  const auto area = TableDataMgr::TryGetSingleMapUnlockTableData(areaId);
  Require(area, network::StatusIdNotExist);
  for (const data::Coordinate& at : CellsOf(area->area)) {
    data::GridInfo& cell = CellAt(user, at);
    if (cell.state() != data::GridStateLocked) continue;
    cell.clear_lockid();
    if (cell.deadlevel() > 0)
      cell.set_state(data::GridStateUnlockAndDead);
    else
      Cure(user, at);
  }
}

void Discover(const User& user, int objectId) {
  if (Enter(user, objectId, false)) user.Add(data::VariableExp, RowOf(objectId).handBookExp);
  // Whatever comes to the camp, or wakes on it, is what the tasks of getting and having count.
  TaskProgress::Count(user, TaskType::Get_Item, objectId);
  TaskProgress::Count(user, TaskType::Have_Item, objectId);
}

void MarkKnown(const User& user, int objectId) { Enter(user, objectId, true); }

const data::CampData& CampSeed() {
  static const auto seed = ReadSeed<data::CampData>("Base_Camp");
  return seed;
}

const data::DefensiveData& DefenceSeed() {
  static const auto seed = ReadSeed<data::DefensiveData>("Defensive_Camp");
  return seed;
}

data::DefensiveData FightSeed(const std::string& map) { return ReadSeed<data::DefensiveData>(map); }

}  // namespace Camp
