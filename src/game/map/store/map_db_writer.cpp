/*
 * Queues changed rows in the stores of the current game state and passes them to the writer thread
 * in batches. The three queueing functions and SaveEntityRowNow go through SavingStores and so do
 * nothing while both switches are off. UpdateGridMapTimeData checks the game state alone, so it
 * also hands rows over when no switch is on. Rows wait in their queues until a hand-over finds the
 * writer idle and running.
 */
#include "game/map/store/map_db_writer.h"

#include "base/debug.h"
#include "engine/scene/time.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/base_camp_model.h"
#include "game/map/store/map_stores.h"
#include "game/map/view/map_object.h"

namespace MapMgr {
namespace {

constexpr float kSecondsBetweenWrites = 1.5f;

// Seconds since the last attempt at a hand-over, whether or not that attempt wrote anything.
float timingUpdateValue = 0;

MapStores* StoresOfThisState() {
  if (GameMgr::GetGameState() == GameState::MainScene) return &BaseCampModel::Stores();
  if (GameMgr::GetGameState() == GameState::ChapterScene) return ChapterModel::Stores().Get();
  return nullptr;
}

// A deletion needs the two keys alone and never looks into `data`, which may then be empty; a
// replacement dereferences it.
void Queue(HelperBase& store, bool isDelete, int id, int onlyId, const Ref<MapObjectGameData>& data) {
  store.UpdateBatchDict(isDelete, isDelete ? store.GetDeleteItem(id, onlyId) : store.GetReplaceItem(id, onlyId, *data));
}

}  // namespace

MapStores* SavingStores() { return baseCampDBCanTiming || chapterDBCanTiming ? StoresOfThisState() : nullptr; }

void UpdateLocalMonsterDBValue(bool isDelete, int id, int onlyId, const Ref<MapObjectGameData>& data) {
  if (MapStores* stores = SavingStores()) Queue(stores->monster, isDelete, id, onlyId, data);
}

void UpdateLocalTrophyBallDBValue(bool isDelete, int id, int onlyId, const Ref<MapObjectGameData>& data) {
  if (MapStores* stores = SavingStores()) Queue(stores->trophyBall, isDelete, id, onlyId, data);
}

void UpdateLocalStoredFloatingDBValue(bool isDelete, int id, int onlyId, const Ref<MapObjectGameData>& data) {
  if (MapStores* stores = SavingStores()) Queue(stores->storedFloating, isDelete, id, onlyId, data);
}

void SaveEntityRowNow(const MapObject& object) {
  MapStores* stores = SavingStores();
  if (!stores) return;
  const Point anchor = object.StaticPos();
  stores->map.UpdateGridMapBatchDict(stores->map.WriteDBData(true, anchor.x, anchor.y, *GetMapGrid(anchor)));
  stores->map.TimingGridMapDB();
}

void TimingUpdateDB() {
  timingUpdateValue += Time::Delta();
  if (timingUpdateValue <= kSecondsBetweenWrites) return;
  // Starts again from zero and drops the excess. With frames of 0.5 s the fourth one hands over,
  // at 2.0, because 1.5 does not yet exceed the limit.
  timingUpdateValue = 0;
  UpdateGridMapTimeData();
}

void UpdateGridMapTimeData() {
  MapStores* stores = StoresOfThisState();
  if (!stores) return;
  // Comes before the check for queued rows, so that a running timer is saved even if nothing else
  // on the map has changed.
  stores->map.UpdateGridMapTimerData();
  if (!stores->HasQueuedRows() || MapTableWriter::IsBusy()) return;
  // The rows stay queued for the next hand-over.
  if (!MapTableWriter::Start()) return Debug::LogError("线程开启失败!");
  MapTableWriter::Post(stores->TakeQueuedRows());
}

}  // namespace MapMgr
