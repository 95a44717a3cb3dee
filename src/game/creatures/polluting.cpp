/*
 * Sends an enemy to a cured cell, holds it there for a set time and then turns the cell dead. The
 * functions are steps of the status machine: StartPollute parks the chosen cell in one shared
 * variable, the next status files it in a map under its enemy, and leaving that status erases the
 * entry. The walk parks its cell again as it ends, so its quit handler has to run before the
 * polluting status is entered, with no other enemy's switch in between.
 */
#include "game/creatures/polluting.h"

#include "framework/timer_mgr.h"
#include "game/creatures/creature_util.h"
#include "game/creatures/status_machine.h"
#include "game/hud/bars/progress_bar.h"
#include "game/map/loading/map_grid.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace MapMgr {
namespace {

constexpr float kArrivalDistance = 0.3f;

// The claims: the cell each enemy is walking to or working on. GetOneMapGridToPollute leaves these
// cells out, so an entry that outlived its enemy would bar the cell from being picked.
OrderedMap<Loan<MapObject>, Ref<MapGrid>> enemy_gridDic;
/// Handed from the start, and from the walk, to the next status.
Ref<MapGrid> currentPolluteMapGrid;

void PolluteTimerEndHandler(const Loan<MapObject>& enemy) {
  // Read before the switch to Idle, because leaving the polluting status erases the entry. The
  // state is tested again, since the cell may have changed while the timer ran.
  const Ref<MapGrid> cell = enemy_gridDic.ValueOr(enemy);
  if (cell && cell->State() == MapGridState::UnlockAndCured) {
    cell->GridStateChangeToDead(enemy->Data()->chapterEnemyTableData->deadLandId);
  }
  if (enemy) SwitchStatus(enemy, StatusName::Idle);
}

}  // namespace

Ref<MapGrid> GetOneMapGridToPollute() {
  const std::vector<Ref<MapGrid>> chosen = enemy_gridDic.Values();
  std::vector<Ref<MapGrid>> canPolluteMapGrids;
  for (const Point point : PurificationList()) {
    if (const Ref<MapGrid> cell = GetMapGrid(point); !Contains(chosen, cell)) canPolluteMapGrids.push_back(cell);
  }
  return PickTarget(canPolluteMapGrids);
}

void StartPollute(Loan<MapObject> enemy, Ref<MapGrid> mapGrid) {
  currentPolluteMapGrid = std::move(mapGrid);
  SwitchStatus(enemy, StatusName::MoveToPollute);
}

void MoveToPolluteStatusEnter(Loan<MapObject> enemy) { enemy_gridDic[enemy] = currentPolluteMapGrid; }

void MoveToPolluteStatusUpdate(Loan<MapObject> enemy) {
  const Ref<MapGrid> cell = enemy_gridDic.ValueOr(enemy);
  // StartPollute accepts an empty cell. The enemy then has an empty claim and goes idle at its
  // first update.
  if (!cell) return SwitchStatus(enemy, StatusName::Idle);
  const Vec3 target = GetWorldPosByPoint(cell->GetPoint());
  if (DistanceTo(*enemy, target) < kArrivalDistance) return SwitchStatus(enemy, StatusName::Polluting);
  enemy->MoveToPolluteStatusUpdate(target);
}

void MoveToPolluteStatusQuit(Loan<MapObject> enemy) {
  // Hands the cell on to PolluteStatusEnter. If the walk ends for another reason the cell is
  // parked as well, but its claim is gone and others may choose it.
  currentPolluteMapGrid = enemy_gridDic.ValueOr(enemy);
  enemy_gridDic.erase(enemy);
}

void PolluteStatusEnter(Loan<MapObject> enemy) {
  enemy_gridDic[enemy] = currentPolluteMapGrid;
  MapObjectGameData& data = *enemy->Data();
  const int seconds = data.chapterEnemyTableData->polluteTime;
  data.polluteTimer =
      TimerMgr::StartOneTimerWithSecond(seconds, Guarded(enemy, [enemy] { PolluteTimerEndHandler(enemy); }), true);
  // The shared cell is used without a test here. The walk switches to polluting just when it has a
  // cell, so this status must be entered by way of the walk.
  enemy->PolluteStatusEnter(GetWorldPosByPoint(currentPolluteMapGrid->GetPoint()));
  enemy->polluteBar = PoolMgr::GetOnePolluteBar();
  ShowWorkBar(*enemy->polluteBar, *enemy, data.polluteTimer, seconds);
}

void PolluteStatusQuit(Loan<MapObject> enemy) {
  // Closing the timer is what spares the cell when the enemy is interrupted, as the cell dies in
  // the timer's handler alone.
  TimerMgr::CloseIfOpen(enemy->Data()->polluteTimer);
  enemy->ClearPolluteVariable();
  enemy_gridDic.erase(enemy);
}

void PolluteInterrupted_Remove(Loan<MapObject> enemy) { PolluteStatusQuit(enemy); }

void ClearPolluteRelated() {
  enemy_gridDic.clear();
  currentPolluteMapGrid = nullptr;
}

}  // namespace MapMgr
