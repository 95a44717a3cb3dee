/*
 * Maps a layer to the matching field of a live cell or of its data, and turns the cell's state
 * into the way its objects are displayed. All display calls end in Display, which pairs the state
 * with the cell's dead land row. The state itself is kept in the shared MapGridData, so changing
 * it shows nothing until one of the display methods is called.
 */
#include "game/map/loading/map_grid.h"

#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "tables/table_data_mgr.h"

namespace {

// One template serves both MapGrid and MapGridData, because they name their layers alike. It
// returns a reference, so callers can replace the object or record in place; None has no field to
// refer to and throws.
template <class Cell>
auto& OnLayer(Cell& cell, MapObjectTypeEnum layer) {
  switch (layer) {
    case MapObjectTypeEnum::Sea:
      return cell.sea;
    case MapObjectTypeEnum::Sand:
      return cell.sand;
    case MapObjectTypeEnum::Land:
      return cell.land;
    case MapObjectTypeEnum::Entity:
      return cell.entity;
    case MapObjectTypeEnum::Seallock:
      return cell.sealLock;
    case MapObjectTypeEnum::None:
      break;
  }
  throw std::invalid_argument("A cell has no such layer");
}

}  // namespace

Loan<MapObject>& MapGrid::ObjectOn(MapObjectTypeEnum layer) { return OnLayer(*this, layer); }

Ref<MapObjectGameData>& MapGrid::RecordOn(MapObjectTypeEnum layer) const { return OnLayer(*data, layer); }

bool MapGrid::CanMergeGrid() const {
  const bool mystery = data->deadLandTableData && data->deadLandTableData->mysteryLand == 1;
  return State() != MapGridState::Locked && !mystery;
}

bool MapGrid::IsLand() const { return land && land->Data() && land->Data()->Id() > 0; }

// The row is stored before the state, so the cell never turns dead with the row of an earlier
// level.
void MapGrid::GridStateChangeToDead(int deadLevel) {
  data->deadLandTableData = TableDataMgr::GetSingleDeadLandTableData(deadLevel);
  GridStateChange(MapGridState::UnlockButDead);
}

void MapGrid::RefreshLand() { Display(land, State()); }

void MapGrid::ShowGrid() { DisplayAs(State()); }

void MapGrid::DisplayAs(MapGridState state) {
  Display(land, state);
  Display(entity, state);
}

void MapGrid::Display(const Loan<MapObject>& object, MapGridState state) const {
  if (!object) return;
  const auto& deadLand = data->deadLandTableData;
  switch (state) {
    case MapGridState::UnlockAndCured:
      return object->DisplayAsUnLockAndCured();
    case MapGridState::UnlockButDead:
      return object->DisplayAsUnlockButDead(deadLand);
    case MapGridState::Locked:
      // A locked cell may already have a dead land row, which the object then needs for its look.
      return deadLand ? object->DisplayAsLockAndHaveDeadLand(deadLand) : object->DisplayAsLock();
    case MapGridState::None:
      return;
  }
}
