/*
 * Plays a won chapter's show as a routine in two passes over the map's cached cells: dead land is
 * cured cell by cell, then a random share of the bare cells receives a random growth. Every step
 * is followed by a wait and by a check that the win still stands, which otherwise ends the whole
 * show. A closing pause depends on how long the steps took.
 */
#include "game/chapters/win_celebration.h"

#include <cmath>

#include "base/debug.h"
#include "base/random.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/map/loading/map_grid.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_mgr.h"
#include "tables/table_data_mgr.h"

namespace {

using Cells = std::vector<Ref<MapGrid>>;

/// A show shorter than this is followed by the longer pause.
constexpr float kShortShowSeconds = 2;
constexpr float kLongPauseSeconds = 1;
constexpr float kShortPauseSeconds = 0.5f;
/// One in so many empty cells stays bare.
constexpr size_t kBareCellRatio = 3;

Cells CellsWhere(bool (*test)(const MapGrid&)) {
  Cells cells;
  for (const Ref<MapGrid>& cell : *MapMgr::chapterLoad->cacheMapGrids) {
    if (test(*cell)) cells.push_back(cell);
  }
  return cells;
}

bool IsCurable(const MapGrid& cell) {
  if (!cell.data->deadLandTableData) return false;
  return cell.State() == MapGridState::UnlockButDead;
}

bool IsBare(const MapGrid& cell) {
  if (cell.State() != MapGridState::UnlockAndCured) return false;
  if (!cell.land) {
    Debug::LogErrorFormat("致命错误: ---->>>> {0} 这块地是治愈状态，但是没有地面!!!", cell.GetPoint().ToString());
  }
  return cell.land && !cell.entity;
}

void Cure(MapGrid& cell) {
  if (cell.data->deadLandTableData && cell.State() == MapGridState::Locked) {
    Debug::LogErrorFormat("地图错误: {0} 位置的 地形是锁定的但是仍然有死地", cell.GetPoint().ToString());
  }
  if (IsCurable(cell)) cell.GridStateChange(MapGridState::UnlockAndCured);
}

void Grow(const MapGrid& cell, const std::string& growth) {
  const int id = TableDataMgr::RandomOneOutput_DifferentProbability(growth);
  // An id of 0 or less grows nothing, and so does an object that the map does not accept on this
  // cell.
  if (id > 0 && MapMgr::CheckItemCanPlacedSpecifyGrid(cell.GetPoint(), id)) {
    MapMgr::AddOneMapObject_Ground(cell.GetPoint(), id);
  }
}

/// So a phase lasts the square root of its number of steps.
float StepSeconds(size_t steps) { return 1 / std::sqrt(static_cast<float>(steps)); }

}  // namespace

bool IsCelebrating() {
  return GameMgr::GetGameState() == GameState::ChapterScene && ChapterModel::State() == ChapterState::Win;
}

Routine CelebrateWin(std::string growth) {
  float time = 0;
  const Cells dead = CellsWhere(IsCurable);
  for (const Ref<MapGrid>& cell : dead) {
    if (cell->State() == MapGridState::UnlockAndCured) continue;  // by a device that an earlier cell has set off
    Cure(*cell);
    // Sums the planned waits: 16 dead cells wait 0.25 s each, 4 s in all. Skipped cells add
    // nothing.
    time += StepSeconds(dead.size());
    co_await Wait::Seconds(StepSeconds(dead.size()));
    if (!IsCelebrating()) co_return;
  }

  // Gathered only after the curing, so that freshly cured cells can bloom too.
  Cells bare = growth.empty() ? Cells() : CellsWhere(IsBare);
  Random::Shuffle(bare);
  // The shuffle makes the dropped tail random. Ten cells lose 3 and keep 7; one or two cells lose
  // none.
  bare.resize(bare.size() - bare.size() / kBareCellRatio);
  for (const Ref<MapGrid>& cell : bare) {
    Grow(*cell, growth);
    time += StepSeconds(bare.size());
    co_await Wait::Seconds(StepSeconds(bare.size()));
    if (!IsCelebrating()) co_return;
  }
  // Three cured cells and no growth take about 1.7 s and get the long pause; four take 2 s and get
  // the short one.
  co_await Wait::Seconds(time < kShortShowSeconds ? kLongPauseSeconds : kShortPauseSeconds);
}
