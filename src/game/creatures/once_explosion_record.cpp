/*
 * Carries out one explosion from the locking of the bomb to its recycling. The constructor takes
 * the bomb off its cells and notes it in a list shared by all records; StartBombForBomb then plays
 * its animation, whose end starts a blast box on each cell. Each box reports back to heal its
 * cell, and a timed wait recycles the bomb. The shared list tells CanSetOff what has gone off
 * already, and lets a map being cleared recycle bombs early.
 */
#include "game/creatures/once_explosion_record.h"

#include "game/animation/anim_mgr.h"
#include "game/creatures/creature_util.h"
#include "game/effects/bomb_box.h"
#include "game/map/loading/map_grid.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/object_pools.h"
#include "game/map/merge/pausing_statuses.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace {

/// The longest that a cell waits for its blast.
constexpr float kLatestBlastSeconds = 0.9f;

/// Off their cells, but still in sight.
std::vector<Loan<MapObject>> spentExplosives;

// Only cells that are unlocked but still dead are healed; others in the blast are left alone. With
// 30 still needed, a damage of 50 heals 30 and a damage of 20 heals 20.
void Event_BombResponseHandler(Point point, int damage) {
  const Ref<MapGrid> grid = MapMgr::GetMapGrid(point);
  if (!grid || grid->State() != MapGridState::UnlockButDead) return;
  MapGridData& cell = *grid->data;
  // Capped at the need, as the sum of great damages would overflow.
  const int need = cell.RemainderPurificationValue();
  // kWhatIsNeeded is negative, so it has to be caught before the minimum, which would otherwise
  // lower the cell's value.
  const int healing = damage == OnceExplosionRecord::kWhatIsNeeded ? need : std::min(damage, need);
  cell.SetCurPurificationValue(cell.CurPurificationValue() + healing);
}

void Recycle(const Loan<MapObject>& explosive) {
  // Taken off the list before the null check, so an entry is dropped even if its object is gone.
  std::erase(spentExplosives, explosive);
  if (!explosive) return;
  if (MapMgr::statusMachineSwitch) MapMgr::ReturnToIdle(explosive);
  MapMgr::TakeOutMapGridEntityRecycle(explosive);
}

}  // namespace

// The work on the bomb is done here, not at the start of the animation. Copies of the record do
// not repeat it, so the bomb is listed once.
OnceExplosionRecord::OnceExplosionRecord(std::vector<Point> explosionPointList, int damage, Loan<MapObject> bombObject)
    : explosionPointList_(std::move(explosionPointList)), damage_(damage), bombObject_(bombObject) {
  if (!bombObject) return;
  MapMgr::EnsureStatus(bombObject, StatusName::Lock);
  MapMgr::TakeOutGridEntityByMapObject(bombObject);
  spentExplosives.push_back(bombObject);
}

void OnceExplosionRecord::StartBombForBomb() const {
  // Without a bomb there is no first animation, and the blasts begin at once.
  if (!bombObject_) return StartExplosionAnimation();
  const Action Event_BombOverHandler = Guarded(bombObject_, [record = *this] { record.StartExplosionAnimation(); });
  if (bombObject_->Data()->IsBomb()) return bombObject_->StartExplosionForBomb(Event_BombOverHandler);
  bombObject_->StartExplosionForHoleWaterCannon(Event_BombOverHandler);
}

bool OnceExplosionRecord::CanSetOff(const Loan<MapObject>& object) {
  return object && object->Data() && object->CurrentStatus != StatusName::Merge &&
         !MapMgr::Contains(spentExplosives, object);
}

void OnceExplosionRecord::RecycleSpentExplosives() {
  // The shared list is emptied before the walk, so the erase inside Recycle cannot disturb the
  // loop.
  std::ranges::for_each(std::exchange(spentExplosives, {}), Recycle);
}

void OnceExplosionRecord::StartExplosionAnimation() const {
  float blastSeconds = 0;
  for (const Point point : explosionPointList_) {
    const Loan<BombBox> box = PoolMgr_BombBox.Get();
    box->GetNode().SetPosition(MapMgr::GetWorldPosByPoint(point));
    // Overwritten on each pass, so the last box's length sets the wait below.
    blastSeconds = box->PlayBombBoxAnimation(point);
    box->Event_BombResponse.Add([damage = damage_](Point cell) { Event_BombResponseHandler(cell, damage); });
  }
  // A last blast of 0.6 seconds gives a wait of 1.5 seconds before the bomb is recycled.
  if (bombObject_) AnimMgr::TweenWait(blastSeconds + kLatestBlastSeconds, [bomb = bombObject_] { Recycle(bomb); });
}
