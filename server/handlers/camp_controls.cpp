// The controls with which a test lays out a camp. None of them pays experience, so the account keeps its level.

#include "server/camp/camp.h"
#include "server/feature.h"
#include "tables/seeds/map_seeds.h"

namespace {

auto& CellsOf(const User& user) { return *user.CampField<&data::CampData::mutable_griddata>().mutable_grid(); }

data::Coordinate CellOf(const Json& arguments) {
  return Camp::CoordinateOf(arguments["x"].AsInt(), arguments["y"].AsInt());
}

// A large object is stored in its anchor cell only, so the lookup starts from whichever cell it
// covers. Where nothing stands, nothing is marked.
void KnowObjectOver(const User& user, const data::Coordinate& at) {
  if (const data::GridInfo* anchor = Camp::AnchorOver(user, at)) Camp::MarkKnown(user, anchor->entity().id());
}

void OpenArea(const User& user, int areaId) {
  const auto area = TableDataMgr::TryGetSingleMapUnlockTableData(areaId);
  Require(area, network::StatusIdNotExist);
  for (const data::Coordinate& at : Camp::CellsOf(area->area)) {
    // Objects that touch only cells with a dead level stay unknown here; HealLand marks them when
    // it cures their land.
    if (Camp::CellAt(user, at).deadlevel() == 0) KnowObjectOver(user, at);
  }
  Camp::OpenArea(user, areaId);
}

/// An area opens as a whole. Refuses the sea.
data::GridInfo& OpenCell(const User& user, const data::Coordinate& at) {
  data::GridInfo& cell = Camp::CellAt(user, at);
  // The cell is held by reference, so the check below sees the state that opening the area has
  // left. A cell that is still locked then, or that belongs to no area, is refused.
  if (cell.lockid() != 0) OpenArea(user, cell.lockid());
  Require(cell.state() != data::GridStateLocked, network::StatusGridStateError);
  return cell;
}

// Opens, empties and cures every cell that the new object will cover, then puts it there. An id of
// 0 stops after the first part and so clears just the one cell.
void Place(User& user, const Json& arguments) {
  const uint32_t id = arguments["id"].AsInt();
  const data::Coordinate anchor = CellOf(arguments);
  for (const data::Coordinate& at : id == 0 ? std::vector{anchor} : Camp::FootprintOf(id, anchor)) {
    OpenCell(user, at);
    // The whole object goes, even when only a part of it lies under the new one.
    if (data::GridInfo* taken = Camp::AnchorOver(user, at)) taken->clear_entity();
    Camp::Cure(user, at);
  }
  if (id == 0) return;

  Require(!Camp::RowOf(id).detachGrid, network::StatusAddObjectError);
  data::MapObjectData object;
  // The new number is one above the highest in use for this id: with 1 and 4 in the camp it is 5,
  // and with none it is 1.
  for (const auto& [key, cell] : CellsOf(user)) {
    if (cell.entity().id() == id) object.set_onlyid(std::max(object.onlyid(), cell.entity().onlyid()));
  }
  object.set_id(id);
  object.set_onlyid(object.onlyid() + 1);
  MapSeeds::SetStartingState(object, id);
  Camp::Put(user, anchor, object);
  Camp::MarkKnown(user, id);
}

void AddMonsters(User& user, const Json& arguments) {
  const int id = arguments["id"].AsInt();
  Camp::MarkKnown(user, id);
  const auto& kind = (*user.GameField<&data::GameData::mutable_monster>().mutable_list())[id].list();
  // Takes the lowest free numbers, and a taken one does not use up the count: with 1 and 3 taken,
  // a count of 2 adds 2 and 4.
  for (int left = arguments["count"].AsInt(), onlyId = 1; left > 0; ++onlyId) {
    if (kind.contains(onlyId)) continue;
    data::SingleMonster monster = Camp::NewMonster(id, onlyId);
    const int rested = TableDataMgr::GetSingleMonsterTableData(id)->monsterStrength;
    // An explicit 0 is kept; only a missing "ap" gives the full strength of the row.
    monster.mutable_attribute()->set_ap(arguments.Contains("ap") ? arguments["ap"].AsInt() : rested);
    Camp::AddMonster(user, monster);
    --left;
  }
}

/// What the player cannot be rid of stays, except for the obstacles.
void ClearCamp(User& user, const Json&) {
  for (auto& [key, cell] : CellsOf(user)) {
    const int id = cell.entity().id();
    // Skipping id 0 also keeps empty cells from the row lookup below. Objects on locked or dead
    // land stay.
    if (id == 0 || cell.state() != data::GridStateUnlockAndCured) continue;
    const MapObjectTableData& row = Camp::RowOf(id);
    if (row.canSale || row.canDelete || TableDataMgr::TryGetSingleMergeEventTableData(id) ||
        TableDataMgr::TryGetSingleDestructEventTableData(id)) {
      cell.clear_entity();
    }
  }
}

// Whatever stands on the cell stays there. The level needs a row in the dead land table, or
// CureTerrain refuses the cell.
void KillLand(User& user, const Json& arguments) {
  data::GridInfo& cell = OpenCell(user, CellOf(arguments));
  cell.set_state(data::GridStateUnlockAndDead);
  cell.set_deadlevel(arguments["level"].AsInt());
  // CureTerrain adds to this value, so progress from an earlier cure would otherwise count towards
  // the new one.
  cell.clear_curevalue();
}

void HealLand(User& user, const Json&) {
  for (const auto& [key, cell] : CellsOf(user)) {
    if (cell.state() != data::GridStateUnlockAndDead) continue;
    KnowObjectOver(user, cell.coordinate());
    Camp::Cure(user, cell.coordinate());
  }
}

}  // namespace

SERVER_FEATURE(CampControls) {
  // Elsewhere none of these controls is registered.
  if (!IsDeveloperServer()) return;
  OnUserControl("place", Place);
  OnUserControl("monsters", AddMonsters);
  OnUserControl("clear-camp", ClearCamp);
  OnUserControl("dead-land", KillLand);
  OnUserControl("heal-land", HealLand);
  OnUserControl("open-area", [](User& user, const Json& arguments) { OpenArea(user, arguments["id"].AsInt()); });
  OnUserControl("discover", [](User& user, const Json& arguments) {
    for (const Json& id : arguments["ids"].AsArray()) Camp::MarkKnown(user, id.AsInt());
  });
}
