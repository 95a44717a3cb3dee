/*
 * Works out which cells around defence buildings carry a lawn and which are closed to attackers,
 * and shows the latter as outlines. Both lists are built from `LandAround`, the cured land under a
 * building and one cell beyond. The lawn list is adjusted as single buildings come and go, whereas
 * the closed cells are collected afresh by `ShowAllTerrain` and must be up to date before they are
 * outlined. The fire after an attack is handled here too, with the last battle shown kept in the
 * player's profile.
 */
#include "game/defence/defence_terrain.h"

#include "framework/player_profile.h"
#include "game/defence/defence_lists.h"
#include "game/effects/battle_ignore_outline.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/pvp/battle_model.h"
#include "game/tutorial/novice_guide_system.h"

namespace MapMgr {
namespace {

// Values of the column `specialTerrain`.
constexpr int kWaterTerrain = 1;
constexpr int kLawnTerrain = 2;

// A missing grid or one without land counts as not cured, so cells beyond the edge of the map drop
// out here.
bool IsCuredLand(Point point) {
  const Ref<MapGrid> grid = GetMapGrid(point);
  return grid && grid->land && grid->State() == MapGridState::UnlockAndCured;
}

/// The cured land under the object, and one cell around it.
std::vector<Point> LandAround(const MapObject& object) {
  std::vector<Point> cells;
  // Takes the 3 by 3 block around each cell of the footprint and merges the overlaps. A 2 by 2
  // building visits 36 cells and ends with at most 16.
  for (const Point own : FootprintOf(object)) {
    for (const Point cell : FootprintAt(own.DownLeft(), {3, 3})) {
      if (IsCuredLand(cell)) AppendOnce(cells, cell);
    }
  }
  return cells;
}

int TerrainOf(const Loan<MapObject>& object) { return object ? object->Data()->basicTableData->specialTerrain : 0; }

void SetLawn(Point cell, bool isLawn) {
  if (isLawn) {
    AppendOnce(towerLandObjectIgnoreList, cell);
  } else {
    std::erase(towerLandObjectIgnoreList, cell);
  }
}

}  // namespace

bool KeepsAttackersAway(const MapObject& object) {
  const MapObjectGameData& data = *object.Data();
  return object.IsPurified() && data.CombatUnitType() != CombatUnitEnum::Trap &&
         !data.IsOfType(ObjectKind::RUIN_NON_DEFENSIVE_BUILDING) && !data.IsRuins();
}

void ShowTowerLandObjectTerrain(Loan<MapObject> object) {
  if (TerrainOf(object) != kLawnTerrain) return;
  for (const Point cell : LandAround(*object)) {
    if (GetMapGrid(cell)->data->land->Id() == static_cast<int>(LandType::Water)) continue;
    // A cell that holds an object with water terrain loses its lawn, even if it had one from a
    // neighbour.
    SetLawn(cell, TerrainOf(GetEntity(cell)) != kWaterTerrain);
  }
}

void HideTowerLandObjectTerrain(Loan<MapObject> object) {
  if (clearingMap || object->Data()->IsFloatingObject()) return;
  // The object may still stand on the grid at this point, so its own cells are treated as empty.
  const auto otherOn = [&](Point cell) { return GetEntity(cell) == object ? nullptr : GetEntity(cell); };
  const auto holdsBuilding = [&](Point cell) {
    return IsCuredLand(cell) && otherOn(cell) && otherOn(cell)->Data()->IsGrassLandObject();
  };
  for (const Point cell : LandAround(*object)) {
    // A lawn cell is shared by the buildings around it. It stays if one of the nine cells around
    // and including it holds another lawn building, so removing one of two neighbours doesn't
    // strip the other.
    const bool covered = std::ranges::any_of(cell.Surrounded8AndSelfList(), holdsBuilding);
    SetLawn(cell, covered && TerrainOf(otherOn(cell)) != kWaterTerrain);
  }
}

/// The land around a building, on which attackers may not land.
void RecordingBattleIgnoreGrid(const MapObject& object) {
  for (const Point cell : LandAround(object)) AppendOnce(battleIgnoreGridList, cell);
}

void ShowAllTerrain() {
  towerLandObjectIgnoreList.clear();
  battleIgnoreGridList.clear();
  for (const Loan<MapObject>& object : ObjectsOf(GroundEntityMapObjectDict())) {
    if (KeepsAttackersAway(*object)) RecordingBattleIgnoreGrid(*object);
  }
}

void ShowBattleIgnoreGrid(float seconds) {
  // Old outlines go first, or a second call would lay another set over them.
  HideBattleIgnoreGrid();
  for (const Point cell : battleIgnoreGridList) {
    const Loan<BattleIgnoreOutline> outline = PoolMgr_BattleIgnoreOutline.Get();
    if (seconds != 0) outline->DelayHide(seconds);
    outline->ShowSelf(cell, battleIgnoreGridList);
    outline->GetNode().SetPosition(GetWorldPosByPoint(cell));
  }
}

void HideBattleIgnoreGrid() { PoolMgr_BattleIgnoreOutline.RecycleAll(); }

void PlayBattleIgnoreGridAnimation() { PoolMgr_BattleIgnoreOutline.PlayFlashingAnimation(); }

void ShowBeAttackedFire() {
  // Returning here leaves the profile untouched, so an attack from before that step can still be
  // shown later.
  if (!NoviceGuideSystem::IsCompleted(NoviceGuideSection::RepairTower)) return;
  const auto attack = BattleModel::GetTheMostRecentDefensiveRecord();
  if (!attack) return;
  const std::int64_t shown = PlayerProfile::LoadBeAttackTipData();
  const std::int64_t finished = attack->serverData.finishtimestamp();
  // With 100 stored and a battle that ended at 160, the buildings burn and 160 is stored. At the
  // next look 160 is not less than 160, and nothing burns.
  if (shown < finished) {
    for (const Loan<MapObject>& building : towerLandObjectEntityList.All()) {
      if (!building->Data()->IsRuins()) building->ShowBeAttackedFire();
    }
  }
  // The end of the battle shown, and not the time of the look: a raid left by its attacker is settled minutes after
  // its battle ended, and its record, which comes after a look in between, still burns.
  PlayerProfile::SaveBeAttackTipData(std::max(shown, finished));
}

}  // namespace MapMgr
