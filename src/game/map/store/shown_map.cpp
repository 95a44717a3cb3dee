// The stores' side of saving: how the shown map becomes rows and cached records again.

#include "game/map/loading/map_grid_control_base.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/store/map_stores.h"
#include "game/map/view/map_object.h"

namespace {

// An absent object, or one without data, is stored as the null record and not as an empty
// reference.
Ref<MapObjectGameData> RecordOf(const Loan<MapObject>& shown) {
  return shown && shown->Data() ? shown->Data() : MapMgr::GetNullGameData();
}

// A large object occupies several cells, but it is stored with the cell whose own entity record is
// in the state Using.
bool AnchorsAnObject(const MapGrid& grid) {
  return grid.entity && grid.data->entity->dataUseState == MapObjectDataUseStateEnum::Using;
}

// These are the states that change with time alone. An object that can produce but has `produceID`
// 0 is making nothing and needs no repeated saving.
bool RunsATimer(const MapObjectGameData& entity) {
  return entity.ClickOutputCanRecharge() || (entity.CanProduce() && entity.produceID > 0) || entity.WeatherEffectTime();
}

/// Everything but the object.
void CopyGround(const MapGrid& grid, MapGridData& cell) {
  cell.land = RecordOf(grid.land);
  cell.sealLock = RecordOf(grid.sealLock);
  cell.InitGridData(grid.State(), grid.data->CurPurificationValue(), grid.data->GetRot());
}

}  // namespace

// Builds the row from a temporary cell and leaves the grid as it is. With `flag` false, or on a
// cell that an object merely covers, the row carries no object.
MapTable::Row GridMapHelper::WriteDBData(bool flag, int x, int y, const MapGrid& grid) const {
  MapGridData cell({x, y});
  CopyGround(grid, cell);
  if (flag && AnchorsAnObject(grid)) cell.entity = RecordOf(grid.entity);
  return RowOf(cell);
}

// Time that passes on a timer queues no row by itself, so these cells are queued again at each
// hand-over.
void GridMapHelper::UpdateGridMapTimerData() {
  for (const Ref<MapGrid>& grid : MapGridControlBase::GridObjects()) {
    // AnchorsAnObject also guarantees that `entity` is set before its data is read below.
    if (!grid || !AnchorsAnObject(*grid) || grid->State() != MapGridState::UnlockAndCured) continue;
    const auto [x, y] = grid->GetPoint();
    if (RunsATimer(*grid->entity->Data())) UpdateGridMapBatchDict(WriteDBData(true, x, y, *grid));
  }
}

void GridMapHelper::SetGridMapCache(const CellArray<Ref<MapGrid>>& grids) {
  for (const Ref<MapGrid>& grid : grids) {
    // A shown cell that the cache does not know is skipped, not added.
    const auto cell = grid ? GridMapDatasCache().ValueOr(grid->GetPoint()) : nullptr;
    if (!cell) continue;
    CopyGround(*grid, *cell);
    // The cached cell may be the grid's own live data or a separate record. For an object over
    // four cells, the anchor stores it; the other three become empty in separate records but stay
    // as they are when live.
    if (AnchorsAnObject(*grid)) {
      cell->entity = RecordOf(grid->entity);
    } else if (!grid->entity || cell != grid->data) {  // a live cell must stay occupied by its large object
      cell->entity = MapMgr::GetNullGameData();
    }
  }
  UpdateGridMapAllValues();
}

void HelperBase::DoSetDataToCache(const MapObjectDict& shown) {
  datasCache_.clear();
  for (const auto& [id, objects] : shown) {
    for (const auto& [onlyId, object] : objects) {
      if (!object) continue;
      // The place is read from the node now, so the record holds where the object stands at the
      // moment of saving.
      object->Data()->mapObjectPos = object->GetNode().LocalPosition();
      datasCache_[id].Add(onlyId, object->Data());
    }
  }
}

// The loader's grid and its three dictionaries must exist, as they are dereferenced unchecked.
void MapStores::Save(const MapLoadBase& loader) {
  map.SetGridMapCache(*loader.cacheMapGrids);
  monster.SetDataToCache(*loader.monsterDict);
  trophyBall.SetDataToCache(*loader.trophyBallDict);
  storedFloating.SetDataToCache(*loader.storedFloatingDict);
}
