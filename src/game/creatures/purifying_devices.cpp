/*
 * Cures dead land and clears boulders by means of cannons, spray cans, mushroom eggs and a tower.
 * Cannons and the tower pass their cells to OnceExplosionRecord, while cans and eggs change the
 * land directly through CureIfDead. One cure can set off further devices, so a can is taken off
 * the map before it sprays, and the can in witheringCan is passed over.
 */
#include "game/creatures/purifying_devices.h"

#include "game/app/game_mgr.h"
#include "game/creatures/blast_pattern.h"
#include "game/creatures/object_lists.h"
#include "game/creatures/once_explosion_record.h"
#include "game/map/land/purification.h"
#include "game/map/loading/map_grid.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace MapMgr {
namespace {

constexpr int BARREN_BOULDER = 6105;
constexpr int HOLY_WATER_CANNON_UP = 610401;
/// By the cannon's id.
constexpr Point kBeamDirections[] = {Point::kNorth, Point::kSouth, Point::kWest, Point::kEast};

/// Its own spray must not use it up.
Loan<MapObject> witheringCan;

Loan<MapObject> EntityOfType(Point cell, int objectType) {
  const Loan<MapObject> object = GetEntity(cell);
  return object && object->Data() && object->Data()->IsOfType(objectType) ? object : nullptr;
}

std::array<Point, 5> SprayedCells(Point cell) { return {cell.Left(), cell.Up(), cell.Right(), cell.Down(), cell}; }

void CureIfDead(Point cell) {
  // Just land that is unlocked and dead changes. Cells without a grid are skipped, so callers may
  // pass neighbours that lie beyond the map.
  const Ref<MapGrid> grid = GetMapGrid(cell);
  if (grid && grid->State() == MapGridState::UnlockButDead) grid->GridStateChange(MapGridState::UnlockAndCured);
}

/// One beam, up to the first stone or the edge of the map.
void HolyWaterCannonAddDerPoint(Point start, Point step, std::vector<Point>& beam) {
  // Neither the starting cell nor the cell with the stone is in the beam: with a stone three cells
  // away, two cells are added.
  for (Point cell = start + step; IsInBounds(cell) && !EntityOfType(cell, BARREN_BOULDER); cell = cell + step) {
    beam.push_back(cell);
  }
}

std::vector<Point> BeamOf(const MapObject& cannon) {
  // The last digits of the id choose the direction: 610403 gives index 2, which is west. An id
  // outside 610401 to 610404 gives an empty beam.
  const int index = cannon.Data()->Id() - HOLY_WATER_CANNON_UP;
  if (index < 0 || index >= std::ssize(kBeamDirections)) return {};
  std::vector<Point> beam;
  // Every cell of the cannon sends its own beam, so a cannon two cells deep along the beam lists
  // the cells ahead of it twice.
  for (const Point start : FootprintOf(cannon)) HolyWaterCannonAddDerPoint(start, kBeamDirections[index], beam);
  return beam;
}

/// The egg's cells and so many rings around them.
std::vector<Point> MushroomEggsPoint(const MapObject& egg, int radius) {
  // The range is one more than the rings wanted, so two rings ask for a range of 3.
  return BlastPattern().Add(FootprintOf(egg)).FindBombRangePoint(radius + 1).Cells();
}

/// Takes the stones off the cells, and cures those under them.
void MushroomEggsPurifyStone(const std::vector<Point>& cells) {
  for (const Point cell : cells) {
    // Bare dead land in reach stays dead, since a cell is cured here only when a stone was found
    // on it.
    if (const Loan<MapObject> stone = EntityOfType(cell, BARREN_BOULDER)) {
      RemoveGridEntityByMapObject(stone);
      CureIfDead(cell);
    }
  }
}

/// Does nothing for a can that the chain of an earlier one has used up.
void UseUp(const Loan<MapObject>& can) {
  if (!OnceExplosionRecord::CanSetOff(can) || can == witheringCan) return;
  // The footprint is read while the can still stands. It is then removed before the spraying, so
  // that a cure leading back to StartHolyWaterSprayCanOperation no longer finds it.
  const Footprint cells = FootprintOf(*can);
  RemoveGridEntityByMapObject(can);
  HolyWaterSprayCanPurifyGrid(cells);
}

}  // namespace

void StartHolyWaterCannonOperation(Loan<MapObject> cannon) {
  if (!OnceExplosionRecord::CanSetOff(cannon)) return;
  OnceExplosionRecord(BeamOf(*cannon), OnceExplosionRecord::kWhatIsNeeded, cannon).StartBombForBomb();
}

void HolyWaterCannonPurifyResponse(Point point) {
  StartHolyWaterCannonOperation(EntityOfType(point, ObjectKind::kHolyWaterCannon));
}

void StartHolyWaterSprayCanOperation(Point point) {
  // The cans are gathered before the first is used, since using one changes the map being
  // searched. AppendOnce keeps a can that covers several of the cells from being listed twice.
  MapObjectList cans;
  for (const Point cell : SprayedCells(point)) {
    if (const Loan<MapObject> can = EntityOfType(cell, ObjectKind::kHolyWaterSprayCan)) AppendOnce(cans, can);
  }
  std::ranges::for_each(cans, UseUp);
}

void HolyWaterSprayCanPurifyGrid(const std::vector<Point>& cells) {
  for (const Point cell : cells) std::ranges::for_each(SprayedCells(cell), CureIfDead);
}

void SprayBeforeWithering(const Loan<MapObject>& can) {
  // Set before the spraying, whose cures may come back to this very can. It stays set afterwards,
  // until another can withers.
  witheringCan = can;
  HolyWaterSprayCanPurifyGrid(FootprintOf(*can));
}

void InitHolyWaterSprayCan() {
  if (GameMgr::GetGameState() == GameState::MainScene) return;
  for (const Loan<MapObject>& can : holyWaterSprayCanEntityDict.Members()) {
    if (can && can->IsPurified()) UseUp(can);
  }
}

void MushroomEggsOperation(Loan<MapObject> egg, int radius) {
  // Worked out first, because the cells depend on where the egg stands.
  const std::vector<Point> cells = MushroomEggsPoint(*egg, radius);
  RemoveGridEntityByMapObject(egg);
  MushroomEggsPurifyStone(cells);
}

void HolyWaterTowerOutput(Loan<MapObject> tower) {
  if (!holyWaterTowerEntityDict.Contains(tower) || !tower->Data()->CanFreedHolyWater()) return;
  const Ref<MapGrid> target = FindDeadLandGrid(tower->StaticPos());
  // In the base camp the cure would be undone by the next login.
  if (!target || GameMgr::GetGameState() == GameState::MainScene) return;
  // The timer starts only once there is a cell to cure. A tower that finds no dead land does not
  // have to rest and can try again at the next call.
  tower->Data()->OpenHolyWaterTowerTimer();
  OnceExplosionRecord({target->GetPoint()}, OnceExplosionRecord::kWhatIsNeeded).StartBombForBomb();
}

}  // namespace MapMgr
