#include "server/defence/defence.h"

#include "battle/defence_field.h"
#include "server/camp/camp.h"
#include "server/feature.h"
#include "tables/object_ids.h"

namespace Defence {
namespace {

/// Regrowing scenery, which stands under its own id.
constexpr int kDefenceScenery = 4803;

uint32_t KeyOf(const data::Coordinate& at) { return Camp::CellKey(at.x(), at.y()); }

/// The keep has no level 0.
uint32_t BaseIdOf(int kind) { return ::ObjectIdOf(kind, kind == ObjectKind::kBaseCamp ? 1 : 0); }

data::DefensiveGridData& CellAt(const User& user, const data::Coordinate& at) {
  const auto cell = user.Defence().mutable_gridmap()->find(KeyOf(at));
  Require(cell != user.Defence().mutable_gridmap()->end(), network::StatusGridStateError);
  return *cell->second.mutable_griddata();
}

/// The ground of one cell of the map that every defence map is laid over.
struct Ground {
  bool land = false;
  bool cured = false;  ///< Open and healthy without a seal.
  int seal = 0;        ///< The step that opens it; 0 for none.
};

/// The template's ground, column by column; a cell that it does not list is sea.
struct Land {
  int width = 0;
  int height = 0;
  std::vector<Ground> cells;

  const Ground* At(const data::Coordinate& at) const {
    if (std::cmp_greater_equal(at.x(), width) || std::cmp_greater_equal(at.y(), height)) return nullptr;
    return &cells[static_cast<std::size_t>(at.x()) * height + at.y()];
  }
};

const Land& TemplateLand() {
  static const Land land = [] {
    const MapDataCache map = DefenceField::ReadTemplate().value_or(MapDataCache{});
    Land read{.width = std::max(map.width, 0), .height = std::max(map.height, 0)};
    read.cells.resize(static_cast<std::size_t>(read.width) * read.height);
    for (const MapGridGameData& cell : map.dataList) {
      if (cell.x < 0 || cell.y < 0 || cell.x >= read.width || cell.y >= read.height) continue;
      read.cells[static_cast<std::size_t>(cell.x) * read.height + cell.y] =
          Ground{.land = cell.ld >= 1, .cured = cell.lk < 1 && cell.rot < 1, .seal = cell.lk};
    }
    return read;
  }();
  return land;
}

/// Where the game lets an object stand: land within the map that is open and healthy, as the map shows it once the
/// record is laid over the template. The sea, a sealed step and dead land take nothing.
bool IsOpenLand(const User& user, const data::Coordinate& at) {
  const Ground* ground = TemplateLand().At(at);
  if (!ground || !ground->land) return false;
  const bool unsealed = ground->seal >= 1 && std::cmp_less_equal(ground->seal, user.Defence().unlockfoggyid());
  return unsealed || ground->cured;
}

std::set<uint32_t> CoveredCells(const User& user) {
  std::set<uint32_t> covered;
  for (const auto& [key, cell] : user.Defence().gridmap()) {
    if (cell.griddata().baseid() == 0) continue;
    for (const auto& at : Camp::FootprintOf(cell.griddata().baseid(), cell.coordinate())) covered.insert(KeyOf(at));
  }
  return covered;
}

}  // namespace

int CapacityOf(int objectId) {
  const auto mine = TableDataMgr::TryGetSingleTimeEventTableData(objectId);
  return mine ? static_cast<int>(mine->outputCount->max) : 0;
}

int StandingObstacles(const User& user) {
  return static_cast<int>(std::ranges::count_if(user.Defence().gridmap(), [&](const auto& entry) {
    const data::DefensiveGridInfo& cell = entry.second;
    return cell.griddata().baseid() != 0 &&
           KindOfObject(static_cast<int>(cell.griddata().baseid())) == ObjectKind::RUIN_NON_DEFENSIVE_BUILDING &&
           IsOpenLand(user, cell.coordinate());
  }));
}

data::DefensiveGridData& ObjectAt(const User& user, const data::Coordinate& at) {
  data::DefensiveGridData& object = CellAt(user, at);
  Require(object.baseid() != 0, network::StatusSourceObjError);
  return object;
}

int ObjectIdOf(const data::DefensiveData& map, const data::DefensiveGridData& object) {
  // A defence object's kind is its object type.
  const int baseId = static_cast<int>(object.baseid());
  const int kind = KindOfObject(baseId);
  const auto mapping = map.buildingmapping().find(object.baseid());
  const bool isMapped = mapping != map.buildingmapping().end();
  const int level = isMapped ? static_cast<int>(mapping->second.currentlevel()) : 0;
  // The keep goes by its level alone, built or not; at level 0 it is its site.
  if (kind == ObjectKind::kBaseCamp) return isMapped ? ::ObjectIdOf(kind, level) : baseId;
  if (!object.repaired()) return baseId;
  if (isMapped) return baseId + level;
  const bool keepsItsId = kind == ObjectKind::ISWALLLINK_TYPE_X || kind == ObjectKind::ISWALLLINK_TYPE_Y ||
                          kind == ObjectKind::RUIN_NON_DEFENSIVE_BUILDING || kind == kDefenceScenery;
  // Any other object that stands built follows its ruin.
  return keepsItsId ? baseId : baseId + 1;
}

int ObjectIdOf(const User& user, const data::DefensiveGridData& object) { return ObjectIdOf(user.Defence(), object); }

data::DefensiveGridData Lift(const User& user, const data::Coordinate& at) {
  return std::exchange(ObjectAt(user, at), {});
}

void Put(const User& user, const data::Coordinate& at, const data::DefensiveGridData& object) {
  const std::set<uint32_t> covered = CoveredCells(user);
  for (const data::Coordinate& under : Camp::FootprintOf(object.baseid(), at)) {
    Require(
        IsOpenLand(user, under) && user.Defence().gridmap().contains(KeyOf(under)) && !covered.contains(KeyOf(under)),
        network::StatusDestObjError);
  }
  CellAt(user, at) = object;
  user.Defence().set_only_id(std::max(user.Defence().only_id(), object.onlyid()));
}

int LevelOf(const User& user, int kind) {
  const auto& levels = user.Defence().buildingmapping();
  return levels.contains(BaseIdOf(kind)) ? levels.at(BaseIdOf(kind)).currentlevel() : 0;
}

void SetLevel(const User& user, int kind, int level) {
  data::BuildingMappingData& mapping = (*user.Defence().mutable_buildingmapping())[BaseIdOf(kind)];
  mapping.set_currentlevel(level);
  mapping.set_mappinglevel(level);
}

std::optional<int> GrantedLevel(const User& user, int kind) {
  const auto& codex = user.GameFieldToRead(data::GameData::kSignFieldNumber).sign().signdata();
  std::optional<int> granted;
  for (const auto& row : TableDataMgr::GetAllMapObjectTableData()) {
    if (KindOfObject(row->mappingObject) != kind) continue;
    // A discovery also stands for all that is below it in its chain.
    const bool isReached = std::ranges::any_of(TableDataMgr::GetSingleItemTypeTableData(row->objectType)->itemList,
                                               [&](int id) { return id >= row->id && codex.contains(id); });
    granted = std::max(granted.value_or(0), isReached ? LevelOfObject(row->mappingObject) : 0);
  }
  return granted;
}

void OpenNextArea(const User& user) {
  data::DefensiveData& defence = user.Defence();
  const auto area = TableDataMgr::TryGetSingleDefensiveUnlockTableData(defence.unlockfoggyid() + 1);
  Require(area, network::StatusIdError);
  defence.set_unlockfoggyid(area->id);
  for (const data::Coordinate& at : Camp::CellsOf(area->area)) {
    (*defence.mutable_gridmap())[KeyOf(at)] = Camp::DefenceSeed().gridmap().at(KeyOf(at));
  }
}

void StartCharge(const User& user, data::DefensiveGridData& object) {
  const auto mine = TableDataMgr::TryGetSingleTimeEventTableData(ObjectIdOf(user, object));
  if (!mine) return;
  object.set_starttime(ServerTime::NowMs() + mine->chargeTime * int64_t{1000});
  object.set_losses(CapacityOf(mine->id));
}

void FinishDueResearch(const User& user) {
  const auto& research = user.DefenceFieldToRead(data::DefensiveData::kResearchUpgradeFieldNumber).researchupgrade();
  if (research.upgradetime() <= ServerTime::Now()) FinishResearch(user);
}

void FinishResearch(const User& user) {
  // Most look only to find nothing to finish.
  const data::ResearchUpgrade& research =
      user.DefenceFieldToRead(data::DefensiveData::kResearchUpgradeFieldNumber).researchupgrade();
  if (research.id() == 0 || research.finish()) return;
  const auto step = TableDataMgr::GetSingleResearchUpgradeTableData(research.id());
  const int growth = CapacityOf(step->targetId) - CapacityOf(step->id);
  for (auto& [key, cell] : *user.Defence().mutable_gridmap()) {
    data::DefensiveGridData& object = *cell.mutable_griddata();
    if (ObjectIdOf(user, object) == step->id) object.set_losses(object.losses() + growth);
  }
  SetLevel(user, KindOfObject(step->id), LevelOfObject(step->targetId));
  user.Defence().mutable_researchupgrade()->set_finish(true);
}

}  // namespace Defence
