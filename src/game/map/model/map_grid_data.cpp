/*
 * Keeps the layers of one map cell and its way from dead to cured land. InitGridData loads a state
 * silently, while SetState reports a change to the subscriber; SetCurPurificationValue calls
 * SetState once the need is met.
 */
#include "game/map/model/map_grid_data.h"

#include "base/debug.h"
#include "game/map/model/game_data_factory.h"

MapGridData::MapGridData(Point point)
    : point(point),
      sea(MapMgr::GetNullGameData()),
      sand(MapMgr::GetNullGameData()),
      land(MapMgr::GetNullGameData()),
      entity(MapMgr::GetNullGameData()),
      sealLock(MapMgr::GetNullGameData()) {}

void MapGridData::InitGridData(MapGridState state, int purificationValue, int rot) {
  if (state == MapGridState::UnlockButDead && rot == 0) Debug::LogError(Format("错误了{0}", point));
  curPurificationValue_ = purificationValue;
  state_ = state;
  deadLandTableData = rot != 0 ? TableDataMgr::GetSingleDeadLandTableData(rot) : nullptr;
}

void MapGridData::SetState(MapGridState state) {
  const MapGridState oldState = std::exchange(state_, state);
  // Dropped before the subscriber is called, which thus finds no dead land on a cured cell.
  if (state == MapGridState::UnlockAndCured) deadLandTableData = nullptr;
  if (state == oldState) {
    Debug::LogError("出现错误：格子状态未发生变更，并触发了事件");
    return;
  }
  // A copy, since the subscriber may give up its slot.
  if (const auto subscriber = Event_GameRuningMapGridStatusChanged) subscriber(point, oldState, state);
}

void MapGridData::SetCurPurificationValue(int value) {
  Debug::Log(Format("{0} 位置 净化值增至了 {1}", point, value));
  curPurificationValue_ = value;
  // With a need of 10, a value of 4 is just stored, while 12 cures the cell and the surplus 2 is
  // lost.
  if (!deadLandTableData || value < deadLandTableData->pureNeed) return;
  curPurificationValue_ = 0;
  SetState(MapGridState::UnlockAndCured);
}

int MapGridData::RemainderPurificationValue() const {
  return deadLandTableData ? deadLandTableData->pureNeed - curPurificationValue_ : 0;
}
