// The two maps of a new account, and the opening and healing of the camp's land.

#include "server/camp/camp.h"
#include "server/feature.h"
#include "tables/object_ids.h"

namespace {

constexpr int kSoldArea = 2;

/// What stands on healthy land from the start is no discovery.
void SeedCamp(User& user) {
  user.Camp().MergeFrom(Camp::CampSeed());
  for (const auto& [key, cell] : Camp::CampSeed().griddata().grid()) {
    if (cell.state() == data::GridStateUnlockAndCured && cell.entity().id()) Camp::MarkKnown(user, cell.entity().id());
  }
}

/// The client takes the seal off every cell that is listed, so those of the locked steps are not.
void SeedDefence(User& user) {
  data::DefensiveData& defence = user.Defence();
  defence.MergeFrom(Camp::DefenceSeed());
  defence.mutable_starreward();
  defence.mutable_freematch();
  for (const auto& step : TableDataMgr::GetAllDefensiveUnlockTableData()) {
    for (const data::Coordinate& cell : Camp::CellsOf(step->area)) {
      defence.mutable_gridmap()->erase(Camp::CellKey(cell.x(), cell.y()));
    }
  }
}

/// The client does the same without a message.
void GrowDen(User& user) {
  const int den = TableDataMgr::GetSingleRoleLevelTableData(user.Level())->monsterNestLevel;
  for (auto& [key, cell] : *user.CampField<&data::CampData::mutable_griddata>().mutable_grid()) {
    if (KindOfObject(cell.entity().id()) == ObjectKind::ObjectType_BiologicalNest) cell.mutable_entity()->set_id(den);
  }
}

void UnlockTerrain(User& user, const network::UnlockTerrainEvent& event) {
  const auto area = TableDataMgr::TryGetSingleMapUnlockTableData(event.id());
  Require(area && area->type != kSoldArea, network::StatusIdError);
  Require(user.Level() >= area->gamerLevel, network::StatusLevelError);
  // Any purchase opens the islets early, and so does the debug menu.
  const bool hasPaid = user.Record<data::UserPurchaseData>().totalrecharge() > 0;
  Require(user.Level() >= area->freeUnlockLevel || hasPaid || IsDeveloperServer(), network::StatusLevelError);
  Camp::OpenArea(user, area->id);
}

void CureTerrain(User& user, const network::CureTerrainEvent& event) {
  data::GridInfo& cell = Camp::CellAt(user, event.coordinate().coordinate());
  const auto deadLand = TableDataMgr::TryGetSingleDeadLandTableData(cell.deadlevel());
  Require(cell.state() == data::GridStateUnlockAndDead && deadLand, network::StatusCureTerrainError);
  cell.set_curevalue(cell.curevalue() + event.curevalue());
  if (event.state() != data::GridStateUnlockAndCured) return;

  if (event.deletetime().timestamp() || event.deletetime().onlinetime()) {
    *Camp::ObjectAt(user, event.coordinate()).mutable_deletetime() = event.deletetime();
  }
  Camp::Cure(user, cell.coordinate());
  user.Add(data::VariableExp, deadLand->exp);
}

}  // namespace

SERVER_FEATURE(CampLand) {
  OnNewUser(SeedCamp);
  OnNewUser(SeedDefence);
  OnLevelUp(GrowDen);
  OnCommand(cmd::UnlockTerrain, UnlockTerrain);
  OnCommand(cmd::CureTerrain, CureTerrain);
}
